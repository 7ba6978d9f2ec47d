/*
 * Builds a list of shows as a document whose entries each keep one file name, copied, saved and
 * loaded after the data of the base class.
 */
#include "Chore/Document/SlideShowList.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Platform/Runtime/Files.h"

namespace Lumora {

QString TSlideShowSlideShowObject::ObjectCaption() const
{
    return ExtractFileName(Filename);
}

bool TSlideShowSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] { stream.WriteString(Filename); });
}

bool TSlideShowSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] { Filename = stream.ReadString(); });
}

void TSlideShowSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    // A source of another class passes on its base fields only, and the present name stays.
    if (const auto* entry = dynamic_cast<const TSlideShowSlideShowObject*>(&source))
        Filename = entry->Filename;
}

bool TSlideShowList::AddFiles(const QStringList& files)
{
    // The entries are gathered in a list of their own and go over in one InsertObjects call
    // instead of one call per file.
    TSlideShowObjectList entries;
    for (const QString& file : files)
        entries.AddNew<TSlideShowSlideShowObject>().Filename = file;
    SlideShow->Objects.InsertObjects(entries, TSlideShowObjectList::AtEnd, true, true, false, false);
    return true;
}

void SlideShowList::StartUp()
{
    RegisterClass(TSlideShowSlideShowObject::Class());
}

void SlideShowList::ShutDown()
{
    UnregisterClass(TSlideShowSlideShowObject::Class());
}

}  // namespace Lumora
