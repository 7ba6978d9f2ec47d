/*
 * Implements the common part of the save plug-ins, so that a format needs little more than
 * SaveBitmapToStream. Pictures are reduced to their graphic, and graphics to a bitmap, before that
 * method gets them. The variants that take a file name wrap the stream variants in ReplaceFile.
 * Options travel through SaveOptions and LoadOptions, which Assign also uses to copy them.
 */
#include "Media/PicFormatPlugin.h"

#include "Chore/Core/QBFStream.h"
#include "Media/PicFormatOptions.h"
#include "MiscUnits/BitmapTools.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/Files.h"

#include <QApplication>

namespace Lumora {

namespace {

// Commit is reached only after write returns true; on false or an exception the stream is
// destroyed without it.
bool ReplaceFile(const QString& fileName, const std::function<bool(TStream&)>& write)
{
    return Succeeds([&] {
        TFileStream file(fileName, fmReplace);
        if (!write(file))
            return false;
        file.Commit();
        return true;
    });
}

}  // namespace

void TPicFormatPlugin::Progress()
{
    if (OnProgress)
        OnProgress(this);
}

void TPicFormatSavePlugin::Assign(const TPlugin& source)
{
    Inherited::Assign(source);
    // Copies the options by writing and rereading them, so a descendant that overrides both
    // methods needs no Assign of its own. The record must go back to 0 first, as writing leaves it
    // at the end.
    if (const auto* other = dynamic_cast<const TPicFormatSavePlugin*>(&source)) {
        TMemoryStream memory;
        TQBFStream record(memory, ssSimpleStream);
        other->SaveOptions(record);
        record.Seek(0);
        LoadOptions(record, int(memory.Size()));
    }
}

std::unique_ptr<TPicFormatSavePlugin> TPicFormatSavePlugin::Clone() const
{
    // Creates the object's runtime class, so a descendant is cloned as itself.
    auto copy = ClassType()->Create<TPicFormatSavePlugin>();
    copy->Assign(*this);
    return copy;
}

bool TPicFormatSavePlugin::ShowOptionsDialog(QWidget*, const TGraphic* sample)
{
    const TClass* frameClass = OptionsFrame();
    // A plug-in without a frame has nothing to ask, which counts as agreement.
    if (!frameClass)
        return true;
    auto frame = frameClass->Create<TPicFormatOptionsFrame>();
    frame->SetGraphic(sample);
    // Comes after SetGraphic, because a descendant fills its controls here and may want the
    // sample. The frame gets this plug-in itself, not a copy, so TJPEGOptionsFrame changes it
    // while the dialog is still open.
    frame->SetPicFormatPlugin(this);

    TPicFormatOptionsDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(Description());
    dialog.ShowFrame(std::move(frame));
    return dialog.exec() == QDialog::Accepted;
}

bool TPicFormatSavePlugin::SavePicture(const QString& fileName, TPicture& picture)
{
    return picture.Graphic() && SaveGraphic(fileName, *picture.Graphic());
}

bool TPicFormatSavePlugin::SavePictureToStream(TStream& stream, TPicture& picture)
{
    return picture.Graphic() && SaveGraphicToStream(stream, *picture.Graphic());
}

bool TPicFormatSavePlugin::SaveGraphic(const QString& fileName, TGraphic& graphic)
{
    return ReplaceFile(fileName, [&](TStream& file) { return SaveGraphicToStream(file, graphic); });
}

bool TPicFormatSavePlugin::SaveGraphicToStream(TStream& stream, TGraphic& graphic)
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(&graphic))
        return SaveBitmapToStream(stream, *bitmap);
    Progress();
    std::optional<TBitmap> converted = BitmapTools::GraphicToBMP(&graphic);
    Progress();
    // A graphic that can't be converted yields no bitmap, and the save fails.
    return converted && SaveBitmapToStream(stream, *converted);
}

bool TPicFormatSavePlugin::SaveBitmap(const QString& fileName, TBitmap& bitmap)
{
    return ReplaceFile(fileName, [&](TStream& file) {
        Progress();
        const bool saved = SaveBitmapToStream(file, bitmap);
        Progress();
        return saved;
    });
}

bool TPicFormatSavePlugin::SaveBitmapToStream(TStream&, TBitmap&)
{
    // Without an override every bitmap save fails, and ReplaceFile then commits nothing.
    return false;
}

bool TPicFormatSavePlugin::SaveOptions(TQBFStream&) const
{
    return true;
}

bool TPicFormatSavePlugin::LoadOptions(TQBFStream&, int)
{
    return true;
}

const TClass* TPicFormatSavePlugin::OptionsFrame() const
{
    const TClass* frameClass = OptionsFrameClass();
    // A class given directly wins over one looked up by name, which must be registered by then.
    return frameClass ? frameClass : GetClass(OptionsFrameClassName(), TPicFormatOptionsFrame::Class());
}

QString TPicFormatSavePlugin::SaveExt() const
{
    const QStringList extensions = FileExt();
    // An empty list is caught here, before first() would read from it.
    CheckIndex(0, extensions.size());
    return extensions.first();
}

QString TPicFormatSavePlugin::CorrectFileExt(const QString& fileName) const
{
    const QString extension = SaveExt();
    // The extension is listed without its dot: with "jpg", "photo.bmp" becomes "photo.jpg".
    return extension.isEmpty() ? fileName : ChangeFileExt(fileName, u'.' + extension);
}

bool TEXIFPicFormatSavePlugin::SaveEXIFGraphic(const QString& fileName, TGraphic& graphic, const TExif* exif)
{
    return ReplaceFile(fileName, [&](TStream& file) { return SaveEXIFGraphicToStream(file, graphic, exif); });
}

bool TEXIFPicFormatSavePlugin::SaveEXIFGraphicToStream(TStream& stream, TGraphic& graphic, const TExif* exif)
{
    // The picture goes first, so WriteEXIFDataToStream finds it already in the stream. A null exif
    // saves the picture alone; if writing the EXIF data fails, the whole save does.
    return SaveGraphicToStream(stream, graphic) && (!exif || WriteEXIFDataToStream(stream, *exif));
}

bool TEXIFPicFormatSavePlugin::WriteEXIFDataToStream(TStream&, const TExif&)
{
    return false;
}

}  // namespace Lumora
