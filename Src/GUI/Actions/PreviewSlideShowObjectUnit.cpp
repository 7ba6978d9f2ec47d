/*
 * Finds the file behind an object and opens the modal window that suits its format. The name comes
 * from the object's IFilename interface, is resolved against the owning show, and then decides
 * between the picture and the sound window. The checks run in this order because each one relies
 * on the result of the one before.
 */
#include "GUI/Actions/PreviewSlideShowObjectUnit.h"

#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SupportedFileFormats.h"
#include "GUI/Actions/PreviewPictureForm.h"
#include "GUI/Actions/PreviewSoundForm.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <QApplication>

namespace Lumora::PreviewSlideShowObjectUnit {

namespace {

constexpr TResourceString _sNoFilename{
    "Die Originalansicht steht nur für Dateibasierte Objekt zur Verfügung. Dieses Objekt besitzt keinen Dateinamen."};
constexpr TResourceString _sFileNotFound{"Die Datei \"%s\" kann nicht gefunden werden."};
constexpr TResourceString _sNoViewer{"Originalansicht bei diesem Objekt nicht möglich."};
constexpr TResourceString _sPreviewFailed{"Fehler bei der Originalansicht!"};

/// Empty when there is no such file.
QString Resolve(const TSlideShowObject& object, const QString& name)
{
    if (const TSlideShow* show = object.FindOwnerSlideShow())
        return show->RelFilename(name);
    return FileExists(name) ? name : QString();
}

}  // namespace

bool PreviewSlideShowObject(const TSlideShowObject* object)
{
    // The cast gives null for a null object too, so below this check the object can be
    // dereferenced.
    const auto* files = dynamic_cast<const IFilename*>(object);
    if (!files) {
        MessageDlg(_sNoFilename, mtError);
        return false;
    }
    const QString name = files->GetFilename();
    const QString fileName = Resolve(*object, name);
    if (fileName.isEmpty()) {
        // Falls back to the raw name when the resolved one is empty, so that the message still
        // tells which file was meant.
        MessageDlg(Format(_sFileNotFound, name.isEmpty() ? files->GetRawFilename() : name), mtError);
        return false;
    }

    switch (SupportedFileFormats::GetFileFormatTypeFilename(fileName)) {
    case fftPicture: PreviewPicture(fileName); break;
    case fftSound: PreviewSound(fileName); break;
    default: MessageDlg(_sNoViewer, mtInformation);
    }
    return true;
}

void PreviewPicture(const QString& fileName)
{
    // Declared before the dialog and so destroyed after it, as the dialog is given only its
    // address.
    TPicture picture;
    TPicturePreviewDialog dialog;
    dialog.SetPicture(&picture);
    // Damage behind an intact header shows only when the window decodes the picture.
    if (!Succeeds([&] { picture.LoadFromFile(fileName); }) || !dialog.Execute())
        MessageDlg(_sPreviewFailed, mtError);
}

void PreviewSound(const QString& fileName)
{
    TPreviewSoundForm form(QApplication::activeWindow());
    // The name has to be set before Execute, which loads the sound from it.
    form.SetFilename(fileName);
    form.Execute();
}

}  // namespace Lumora::PreviewSlideShowObjectUnit
