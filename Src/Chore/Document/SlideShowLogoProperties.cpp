/*
 * Keeps the user's logo file and the way the logo is shown, and resolves, renames and stores them.
 * The name is held as it was given and is resolved against the document at each request, so it
 * follows the document's location. Without a document the stored name is the answer.
 */
#include "Chore/Document/SlideShowLogoProperties.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/SlideShow.h"

namespace Lumora {

QString TSlideShowLogoProperties::GetFilename() const
{
    return SlideShow ? SlideShow->RelFilename(Filename) : Filename;
}

QStringList TSlideShowLogoProperties::GetAllFilenames() const
{
    // The stored name decides here, so the list is empty only when no logo was set.
    return Filename.isEmpty() ? QStringList() : QStringList{GetFilename()};
}

void TSlideShowLogoProperties::ChangeFilename(const QString& oldName, const QString& newName)
{
    // A name that is not found resolves to empty, which must not match an empty old name.
    const QString resolved = GetFilename();
    // The caller may know the file by either name: with "logo.png" stored and found as
    // "/shows/logo.png", both are replaced.
    if (oldName == Filename || (!resolved.isEmpty() && oldName == resolved))
        Filename = newName;
}

QString TSlideShowLogoProperties::PropertyEditorClassName() const
{
    return Inherited::PropertyEditorClassName() + CRLF + "TSlideShowPropertiesSlideShowLogoFrame";
}

bool TSlideShowLogoProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    if (!Inherited::SaveToQBFStream(stream))
        return false;
    return Succeeds([&] {
        stream.WriteEnum(LogoKind);
        stream.WriteString(Filename);
        stream.WriteInteger(Duration);
        stream.WriteBool(LogoEnabled);
        stream.WriteBool(NoWait);
    });
}

bool TSlideShowLogoProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    if (!Inherited::LoadFromQBFStream(stream))
        return false;
    return Succeeds([&] {
        // The reads follow the order of the writes in SaveToQBFStream, so a change to one needs
        // the same change in the other.
        LogoKind = stream.ReadEnum(lkUser, lkDefault);
        Filename = stream.ReadString();
        Duration = stream.ReadInteger();
        LogoEnabled = stream.ReadBool();
        NoWait = stream.ReadBool();
    });
}

}  // namespace Lumora
