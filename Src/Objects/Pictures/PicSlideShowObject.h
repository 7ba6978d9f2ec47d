#pragma once

#include "Chore/Core/SlideShowInterfaces.h"
#include "Media/Exif.h"
#include "Objects/Base/BaseExtBitmapSlideShowObject.h"
#include "Objects/Base/PicturePreparation.h"

namespace Lumora {

namespace PicSlideShowObject {

/// Whether a picture reads its metadata as soon as it gets a file, rather than when somebody asks. True at first.
extern bool LoadEXIFImmediately;

}  // namespace PicSlideShowObject

/// Everything that makes a picture-showing base the object of one file: its name, loading, metadata and thumbnail.
template <typename Base>
class TPictureFileObject : public Base, public IEXIF, public IEncryptableFilename, public IPreparedAhead {
public:
    /// @name The levels, and the IDs, of the steps before scaling
    /// @{
    static constexpr int LoadLevel = 1;
    static constexpr int ConvertLevel = 2;
    /// @}

    QStringList SupportedFileFormats() const override;
    QString FileFilter() const override;
    QString ObjectCaption() const override;
    QString ObjectDescription() const override;

    /// Empty when the file cannot be found.
    QString GetFilename() const override { return this->RelFilename(m_fileName); }
    QString GetRawFilename() const override { return m_fileName; }
    void SetFilename(const QString& value) override;
    void AddFilename(const QString& name) override { SetFilename(name); }
    /// For a file that has moved: it tells nobody, and the thumbnail stays.
    void ChangeFilename(const QString& oldName, const QString& newName) override;
    QStringList GetAllFilenames() const override;
    QStringList GetAllRawFilenames() const override { return {m_fileName}; }
    QStringList GetEncryptableFilenames() const override { return {GetFilename()}; }
    int AcceptedFileCount() const override { return 1; }

    bool HasExif() override { return GetExif() != nullptr; }
    TSlideShowObjectExif* GetExif() override;
    bool ReloadEXIF() override;
    TExifStatus ExifStatus() const { return m_exifStatus; }

    /// Reading, decoding and scaling the picture run on a worker; the loading step takes the result.
    void BeginPreparation(TCustomSlideShowPlayer& player) override;
    bool PreparationUnderWay() const override { return m_preparation && !m_preparation->Finished(); }
    /// The estimate of the loading step follows the worker.
    void UpdateEstimates() override;
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    void DeInit() override;

    /// True also for a file that does not load; Draw then shows that.
    bool InitializePreview(TBitmap32& bitmap) override;
    bool PreviewInitialized() override { return this->Picture || this->LoadError(); }

    bool CanCreateThumbnailThreadSave() const override;
    bool CreateThumbnail(const TThumbnailInfo& info) override;
    bool IsThumbnailUpToDate(const TThumbnailInfo& info) const override;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    void DoAssign(const TSlideShowObject& source) override;
    void ForceUpdatePlacement(const TRect& screenRect) override;
    /// With the reason written on it.
    void DrawErrorPic(TBitmap32& bitmap) override;

private:
    bool TakeFilename(const QString& value);
    TBenchmarkValue LoadedSize() const;
    TNeededSize SizeForPlayback(TCustomSlideShowPlayer& player) const;
    int LoadingEstimate() const;
    /// Whether the picture came from a worker, which has converted it, rather than from a file loaded here.
    bool ConvertedAhead() const;
    TStretchFilter PreviewFilter() const;

    /// The file as it was loaded. A preview keeps it, to scale it anew while the placement is edited.
    std::optional<TPicture> m_loaded;
    /// From BeginPreparation until the loading step has taken its result.
    std::unique_ptr<TPicturePreparation> m_preparation;
    /// Of loading on the main thread, and of taking a worker's finished result.
    int m_loadEstimate = 0;
    int m_takeEstimate = 0;
    QString m_fileName;
    std::unique_ptr<TSlideShowObjectExif> m_exif;  // there exactly while the status is esOk
    TExifStatus m_exifStatus = esNotLoaded;
};

extern template class TPictureFileObject<TBaseBitmapSlideShowObject>;
extern template class TPictureFileObject<TBaseExtBitmapSlideShowObject>;

/// A still picture. The host registers the class.
class TPicSlideShowObject : public TPictureFileObject<TBaseBitmapSlideShowObject> {
    LUMORA_CLASS(TPicSlideShowObject, TPictureFileObject)
};

/// A picture with an entry transition, envelopes and a motion path. The host registers the class.
class TExtPicSlideShowObject : public TPictureFileObject<TBaseExtBitmapSlideShowObject> {
    LUMORA_CLASS(TExtPicSlideShowObject, TPictureFileObject)
public:
    QString Caption() const override;
    QString Description() const override;
    QString GetPropertyFrameClassName() const override { return "TExtPicSlideShowObjectPropertyFrame"; }
};

}  // namespace Lumora
