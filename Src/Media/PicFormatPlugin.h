#pragma once

#include "Media/FileFormatPlugin.h"

class QWidget;

namespace Lumora {

class TBitmap;
class TExif;
class TGraphic;
class TPicture;
class TQBFStream;
class TStream;

/// A picture format.
class TPicFormatPlugin : public TFileFormatPlugin {
    LUMORA_CLASS(TPicFormatPlugin, TFileFormatPlugin)
public:
    TNotifyEvent OnProgress;

    void Progress();
};

/// Base of the plug-ins that read pictures.
class TPicFormatLoadPlugin : public TPicFormatPlugin {
    LUMORA_CLASS(TPicFormatLoadPlugin, TPicFormatPlugin)
};

/// Writes pictures in one format, and keeps the encoder's options. A descendant with options calls its own
/// SetDefaultOptions from its constructor.
class TPicFormatSavePlugin : public TPicFormatPlugin {
    LUMORA_CLASS(TPicFormatSavePlugin, TPicFormatPlugin)
public:
    /// Copies the options of a plug-in of the same class.
    void Assign(const TPlugin& source) override;
    virtual std::unique_ptr<TPicFormatSavePlugin> Clone() const;

    /// Whether the user closed it with OK; true at once when there is no options frame. The frame edits this
    /// plug-in directly, so cancelling undoes nothing.
    virtual bool ShowOptionsDialog(QWidget* owner, const TGraphic* sample);

    /// @name Saving
    /// An encoder may convert the bitmap it is given to the depth that it needs. Those with a file name never throw,
    /// and replace the file only when they succeed.
    /// @{
    virtual bool SavePicture(const QString& fileName, TPicture& picture);
    virtual bool SavePictureToStream(TStream& stream, TPicture& picture);
    virtual bool SaveGraphic(const QString& fileName, TGraphic& graphic);
    virtual bool SaveGraphicToStream(TStream& stream, TGraphic& graphic);
    virtual bool SaveBitmap(const QString& fileName, TBitmap& bitmap);
    /// The encoder. The base has none and fails.
    virtual bool SaveBitmapToStream(TStream& stream, TBitmap& bitmap);
    /// @}

    /// @name The options; their record has no frame of its own
    /// @{
    virtual bool SaveOptions(TQBFStream& stream) const;
    /// The size is that of the frame which the owner has put around the record.
    virtual bool LoadOptions(TQBFStream& stream, int size);
    virtual void SetDefaultOptions() {}
    /// @}

    /// @name Class functions
    /// @{
    QString Caption() const override { return SaveExt(); }
    /// The TGraphic that reads the format.
    virtual const TClass* GraphicClass() const { return nullptr; }
    virtual bool HasOptions() const { return false; }
    virtual bool HasOptionsFrame() const { return OptionsFrame() != nullptr; }
    /// The TPicFormatOptionsFrame given by class, or else the one registered under the given name.
    virtual const TClass* OptionsFrame() const;
    virtual const TClass* OptionsFrameClass() const { return nullptr; }
    virtual QString OptionsFrameClassName() const { return {}; }
    /// Throws EListError for a format without extensions.
    virtual QString SaveExt() const;
    /// The name with SaveExt as its extension.
    QString CorrectFileExt(const QString& fileName) const;
    /// @}
};

/// A save plug-in that can put a picture's metadata, which may be null, into the file.
class TEXIFPicFormatSavePlugin : public TPicFormatSavePlugin {
    LUMORA_CLASS(TEXIFPicFormatSavePlugin, TPicFormatSavePlugin)
public:
    virtual bool SaveEXIFGraphic(const QString& fileName, TGraphic& graphic, const TExif* exif);
    virtual bool SaveEXIFGraphicToStream(TStream& stream, TGraphic& graphic, const TExif* exif);
    /// Adds the metadata to a stream that holds the saved picture. The base cannot and fails.
    virtual bool WriteEXIFDataToStream(TStream& stream, const TExif& exif);
};

}  // namespace Lumora
