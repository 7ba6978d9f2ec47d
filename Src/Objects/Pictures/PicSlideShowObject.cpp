/*
 * Makes a picture-showing base the object of one picture file, from its name to the finished
 * bitmap in Picture. For playback, FillInitializationList announces a loading and a converting
 * step, and Initialize carries them out by ID: the picture comes from the worker that
 * BeginPreparation has started, or is loaded here into m_loaded. A preview goes the direct way,
 * loading, converting and scaling at once, and keeps m_loaded so that a new placement can be shown
 * from it. The file name governs the rest: each change of it passes through TakeFilename, which
 * drops whatever was made from the old file.
 */
#include "Objects/Pictures/PicSlideShowObject.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Media/PicFormatsUnit.h"
#include "Media/Thumbnail.h"
#include "Media/VideoImage.h"
#include "Objects/Base/PictureLoading.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Runtime/Files.h"

namespace Lumora {

// With constinit the value is there before any code runs at start-up, so an object made that early
// sees it too.
constinit bool PicSlideShowObject::LoadEXIFImmediately = true;

namespace {

// Loading on the main thread, and taking what a worker has made, which costs next to nothing. Each has measurements
// of its own, so that neither misleads the estimate of the other.
constexpr const char* LoadBenchmark = "LoadFile";
constexpr int LoadEstimate = 500;
constexpr const char* TakeBenchmark = "TakeFile";
constexpr int TakeEstimate = 10;
constexpr const char* ConvertBenchmark = "Pic2Bmp";
constexpr int ConvertEstimate = 50;

constexpr TResourceString _sNoFile{"Keine Datei zugeordnet"};
constexpr TResourceString _sFileNotFound{"Datei nicht gefunden (%s)"};

// The black text goes first, one pixel further right and down, and the white text over it, which
// keeps it readable on light and dark pictures.
void WriteErrorText(TBitmap32& bitmap, TPoint corner, const QString& text)
{
    TCanvas canvas(bitmap);
    QFont font = ToQFont({});
    font.setStyleStrategy(QFont::NoAntialias);
    canvas.setFont(font);
    canvas.translate(corner.X, corner.Y);
    canvas.setPen(Qt::black);
    canvas.TextOut(3, 3, text);
    canvas.setPen(Qt::white);
    canvas.TextOut(2, 2, text);
}

}  // namespace

template <typename Base>
QStringList TPictureFileObject<Base>::SupportedFileFormats() const
{
    return PicFormatsUnit::GetPicFormatExts(false);
}

template <typename Base>
QString TPictureFileObject<Base>::FileFilter() const
{
    return PicFormatsUnit::GetPicFormatsFilter(true, true);
}

template <typename Base>
QString TPictureFileObject<Base>::ObjectCaption() const
{
    return ExtractFileName(m_fileName);
}

template <typename Base>
QString TPictureFileObject<Base>::ObjectDescription() const
{
    // For a file that cannot be found only the label remains, as GetFilename is then empty;
    // ObjectCaption still shows the name.
    return TResourceString("Grafik: ").Text() + GetFilename();
}

/// Nothing that was made from the old file stays. False when the name is the same.
template <typename Base>
bool TPictureFileObject<Base>::TakeFilename(const QString& value)
{
    // The new name is stored in either case; exchange hands back the old one for the comparison.
    // Setting the same name again therefore costs no reload.
    if (std::exchange(m_fileName, value) == value)
        return false;
    // A worker that is still busy with the old file must go as well, or the loading step would
    // take its picture for the new one.
    m_preparation.reset();
    m_loaded.reset();
    this->FreePicture();
    return true;
}

template <typename Base>
void TPictureFileObject<Base>::SetFilename(const QString& value)
{
    // The name has to be in place before ReloadEXIF, which looks the file up by it.
    if (!TakeFilename(value))
        return;
    this->FreeThumbnail();
    m_exif.reset();
    // This status makes GetExif read the new file on demand when LoadEXIFImmediately is off.
    m_exifStatus = esNotLoaded;
    if (PicSlideShowObject::LoadEXIFImmediately)
        ReloadEXIF();
    this->Change({uimContentChanged, uimThumbnailChanged});
}

// The old name may be given as it is stored or as it resolves. The metadata stays like the
// thumbnail, because the content is still the same; the loaded picture goes nevertheless.
template <typename Base>
void TPictureFileObject<Base>::ChangeFilename(const QString& oldName, const QString& newName)
{
    // An empty old name must not stand for every file that is missing.
    if (oldName == m_fileName || (!oldName.isEmpty() && oldName == GetFilename()))
        TakeFilename(newName);
}

template <typename Base>
QStringList TPictureFileObject<Base>::GetAllFilenames() const
{
    // The list has one entry in every case: the resolved name, or the stored one when the file is
    // missing, or an empty one when no file is assigned.
    const QString resolved = GetFilename();
    return {resolved.isEmpty() ? m_fileName : resolved};
}

template <typename Base>
TSlideShowObjectExif* TPictureFileObject<Base>::GetExif()
{
    // A failure is remembered as esFailed, so a picture without metadata is not read again at
    // every question. Only ReloadEXIF tries once more.
    if (m_exifStatus == esNotLoaded)
        ReloadEXIF();
    return m_exif.get();
}

template <typename Base>
bool TPictureFileObject<Base>::ReloadEXIF()
{
    m_exif = TSlideShowObjectExif::CreateExif(GetFilename());
    // Pointer and status are set together, since saving and loading rely on metadata being there
    // exactly with esOk.
    m_exifStatus = m_exif ? esOk : esFailed;
    return m_exifStatus == esOk;
}

template <typename Base>
TBenchmarkValue TPictureFileObject<Base>::LoadedSize() const
{
    // A picture from a worker leaves m_loaded empty, so its size yields the empty value.
    return m_loaded ? TPicSizeBenchmarkValue::CreateWithValue(m_loaded->Width(), m_loaded->Height())
                    : TBenchmarkValue();
}

template <typename Base>
void TPictureFileObject<Base>::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    Base::FillInitializationList(player, level);
    const TBenchmark& benchmark = player.Benchmark();
    auto& steps = *this->InitializationList();
    if (this->WantsSteps(level, LoadLevel)) {
        const auto fileSize = TFileSizeBenchmarkValue::CreateWithValue(GetFilename());
        // Both estimates are kept, as it may still change who does the loading. LoadingEstimate
        // chooses between them, and UpdateEstimates can do so again without asking the benchmark.
        m_loadEstimate = benchmark.GetDuration(LoadBenchmark, fileSize, LoadEstimate);
        m_takeEstimate = benchmark.GetDuration(TakeBenchmark, fileSize, TakeEstimate);
        steps.Add({LoadLevel, LoadingEstimate(), LoadLevel});
    }
    if (this->WantsSteps(level, ConvertLevel)) {
        // A picture that a worker has made is converted already.
        const int estimate = ConvertedAhead() ? PicturePreparation::DoneAheadEstimate
                                              : benchmark.GetDuration(ConvertBenchmark, LoadedSize(), ConvertEstimate);
        steps.Add({ConvertLevel, estimate, ConvertLevel});
    }
}

/// A photo has many more pixels than the screen, and decoding them all is most of the time that preparing takes.
template <typename Base>
TNeededSize TPictureFileObject<Base>::SizeForPlayback(TCustomSlideShowPlayer& player) const
{
    // Without a time limit the picture is decoded in full; an empty function asks for no
    // reduction.
    if (Base::Settings(player).QualityMode == ssqmNonRealtime)
        return {};
    // The function is called with the file's full size, which is known only once loading has
    // begun. It holds this, so it must not outlive the object.
    return [this, screen = Base::Frame(player).BoundsRect()](QSize full) {
        const TRect target = this->TargetRect(full.width(), full.height(), screen);
        return QSize(target.Width(), target.Height());
    };
}

// Calling this again does no harm: a preparation that exists is kept. Initialize relies on that
// and calls it in case nobody has done so before.
template <typename Base>
void TPictureFileObject<Base>::BeginPreparation(TCustomSlideShowPlayer& player)
{
    // A picture that a preview has loaded is converted from that, and one that is there stays. A video's frame is
    // grabbed on the main thread, as for its thumbnail.
    if (m_preparation || m_loaded || this->Picture || !CanCreateThumbnailThreadSave())
        return;
    // Reduce follows the same rule as SizeForPlayback, so worker and main thread agree on when a
    // picture may be decoded smaller.
    const TSlideShowProperties& settings = Base::Settings(player);
    TPicturePreparation::TRequest request{
        .Picture = {.FileName = m_fileName, .DocumentName = this->DocumentName()},
        .ScreenRect = Base::Frame(player).BoundsRect(),
        .Fit = this->Fit(player),
        .Reduce = settings.QualityMode != ssqmNonRealtime,
        .Opaque = this->BlendMode() == bmOpaque,
        .Scale = this->ScalesAhead(),
    };
    m_preparation = std::make_unique<TPicturePreparation>(std::move(request));
}

template <typename Base>
int TPictureFileObject<Base>::LoadingEstimate() const
{
    // Worked out anew at each call, because the worker's state changes meanwhile. Both stored
    // estimates are 0 until FillInitializationList has run for the loading level.
    return PicturePreparation::StepEstimate(PicturePreparation::SourceOf(m_preparation.get()), m_loadEstimate,
                                            m_takeEstimate);
}

template <typename Base>
bool TPictureFileObject<Base>::ConvertedAhead() const
{
    // Loading here fills m_loaded before Picture, while a worker's result goes to Picture alone.
    // Code that takes such a result must leave m_loaded empty, or this test fails.
    return !m_loaded && this->Picture;
}

template <typename Base>
void TPictureFileObject<Base>::UpdateEstimates()
{
    // Once the list has moved on from the loading level, there is no loading step left to correct.
    if (auto* steps = this->InitializationList(); steps && steps->Level() == LoadLevel)
        steps->SetDuration(LoadLevel, LoadingEstimate());
}

template <typename Base>
bool TPictureFileObject<Base>::Initialize(TCustomSlideShowPlayer& player, int id)
{
    // The base sees every ID, but its result counts only for steps other than loading and
    // converting.
    const bool inherited = Base::Initialize(player, id);
    if (id == LoadLevel) {
        BeginPreparation(player);
        // A preview has loaded the file already. Returning before MeasureStep keeps this step,
        // which does nothing, out of the measurements.
        if (!m_preparation && m_loaded)
            return true;
        // Determined before the step runs, because the step gives up m_preparation and nothing
        // could be told from it afterwards.
        const auto source = PicturePreparation::SourceOf(m_preparation.get());
        const auto fileSize = TFileSizeBenchmarkValue::CreateWithValue(GetFilename());
        return PicturePreparation::MeasureStep(player.Benchmark(), source, LoadBenchmark, TakeBenchmark, fileSize, [&] {
            // Decoded only as finely as the target needs, so a 24-megapixel photo does not cost its full decode.
            if (!m_preparation)
                return this->LoadPic(m_fileName, m_loaded, nullptr, SizeForPlayback(player));
            std::optional<TPreparedPicture> prepared = m_preparation->Take();
            // Given up after a failure too, so that repeating the step can start a new worker.
            m_preparation.reset();
            // Set in both cases: a success also clears the error of an earlier attempt.
            this->SetLoadError(!prepared);
            if (prepared)
                this->TakePreparedPicture(std::move(*prepared));
            return prepared.has_value();
        });
    }
    if (id == ConvertLevel) {
        const auto source = ConvertedAhead() ? PicturePreparation::TStepSource::FinishedWorker
                                             : PicturePreparation::TStepSource::MainThread;
        // Converting has a single benchmark, so null stands where the loading step names
        // TakeBenchmark.
        return PicturePreparation::MeasureStep(player.Benchmark(), source, ConvertBenchmark, nullptr, LoadedSize(),
                                               [&] { return this->PicToBitmap32(m_loaded, this->Picture, true); });
    }
    return inherited;
}

template <typename Base>
void TPictureFileObject<Base>::DeInit()
{
    // Name and metadata survive, so the object can be initialized again; only the picture must
    // then be loaded anew.
    Base::DeInit();
    m_loaded.reset();
    m_preparation.reset();
}

template <typename Base>
TStretchFilter TPictureFileObject<Base>::PreviewFilter() const
{
    const TSlideShow* show = this->FindOwnerSlideShow();
    return show ? show->SlideShowProperties.GetPreviewStretchFilter() : sfNearest;
}

template <typename Base>
bool TPictureFileObject<Base>::InitializePreview(TBitmap32& bitmap)
{
    // Each part needs the result of the one before, and the first failure ends the chain. Failing
    // to convert or scale gives false unless a load error is recorded as well.
    const bool ready = this->LoadPic(m_fileName, m_loaded) && this->PicToBitmap32(m_loaded, this->Picture, false)
                       && this->Scale(bitmap.BoundsRect(), PreviewFilter(), this->Picture, true);
    return ready || this->LoadError();
}

template <typename Base>
void TPictureFileObject<Base>::ForceUpdatePlacement(const TRect& screenRect)
{
    if (!m_loaded)
        return;
    // The target is worked out from the file's full size, not from the bitmap, which may have been
    // scaled before.
    const QSize fullSize = m_loaded->Graphic() ? m_loaded->Graphic()->FullSize() : QSize();
    const TRect target = this->TargetRect(fullSize.width(), fullSize.height(), screenRect);
    auto& picture = this->Picture;
    // Scaling a scaled bitmap again would lose detail. If Picture is 400 by 300 and the target has
    // grown to 800 by 600, it is first converted from m_loaded again.
    if (!picture || picture->Width() != target.Width() || picture->Height() != target.Height())
        this->PicToBitmap32(m_loaded, picture, false);
    this->Scale(screenRect, PreviewFilter(), picture, true);
}

template <typename Base>
void TPictureFileObject<Base>::DrawErrorPic(TBitmap32& bitmap)
{
    Base::DrawErrorPic(bitmap);
    // The bare file name remains as the reason when the file exists but could not be loaded.
    QString reason = ExtractFileName(m_fileName);
    if (m_fileName.isEmpty())
        reason = _sNoFile;
    else if (GetFilename().isEmpty())
        reason = Format(_sFileNotFound, reason);
    WriteErrorText(bitmap, RectTools::PlacementRectToRect(this->Placement(), bitmap.BoundsRect()).TopLeft(),
                   "? " + reason);
}

template <typename Base>
bool TPictureFileObject<Base>::CanCreateThumbnailThreadSave() const
{
    const QStringList videoMasks = TPicture::GraphicFileMask(TVideoImage::Class()).split(u';');
    // Only the extension decides, the file is not opened. With "*.avi" among the masks, "clip.AVI"
    // becomes "*.AVI" and matches, as case is ignored. BeginPreparation uses the same answer to
    // keep videos off the worker.
    return !videoMasks.contains(u'*' + ExtractFileExt(m_fileName), Qt::CaseInsensitive);
}

template <typename Base>
bool TPictureFileObject<Base>::CreateThumbnail(const TThumbnailInfo& info)
{
    // Freed first, so that a failure leaves no thumbnail rather than an outdated one.
    this->GetThumbnailHelper()->FreeThumbnail();
    const TThumbnailProperties* settings = info.ThumbnailProperties.get();
    // A copy, so that loading for the thumbnail does not fill m_loaded, on which BeginPreparation
    // and ConvertedAhead base their decisions.
    std::optional<TPicture> picture = m_loaded;
    const bool stored =
        settings && Succeeds([&] {
            return this->LoadPic(m_fileName, picture, &info)
                   && this->Thumbnail()->SetBitmap(picture->Graphic()->ToBitmap(), *settings->SavePlugin,
                                                   settings->Width, settings->Height);
        });
    if (stored) {
        // IsThumbnailUpToDate compares with the same relative name, width and height. Whatever
        // changes here has to change there too, or every thumbnail counts as outdated.
        const QString name = SlideShowGlobals::RelFileName(m_fileName, PictureLoading::DocumentName(info));
        this->Thumbnail()->CreateCheckSum(name, settings->Width, settings->Height);
    }
    return stored;
}

template <typename Base>
bool TPictureFileObject<Base>::IsThumbnailUpToDate(const TThumbnailInfo& info) const
{
    const TThumbnailProperties* settings = info.ThumbnailProperties.get();
    if (!this->Thumbnail() || !settings)
        return false;
    const QString name = SlideShowGlobals::RelFileName(m_fileName, PictureLoading::DocumentName(info));
    return this->Thumbnail()->IsUpToDate(name, settings->Width, settings->Height);
}

template <typename Base>
void TPictureFileObject<Base>::DoAssign(const TSlideShowObject& source)
{
    Base::DoAssign(source);
    // The cast succeeds only for the same Base. From a picture object on the other base, just what
    // Base::DoAssign copies is taken over.
    const auto* other = dynamic_cast<const TPictureFileObject*>(&source);
    if (!other || other == this)
        return;
    // Not SetFilename, which could read the metadata from the file; it is copied from the source
    // instead, as a separate object.
    TakeFilename(other->m_fileName);
    m_exifStatus = other->m_exifStatus;
    m_exif = other->m_exif ? std::make_unique<TSlideShowObjectExif>() : nullptr;
    if (m_exif)
        m_exif->Assign(*other->m_exif);
}

template <typename Base>
bool TPictureFileObject<Base>::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    // LoadFromQBFStream reads in exactly this order. The status comes before the metadata because
    // it tells the reader whether a sub-chunk follows.
    return Base::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteString(m_fileName);
               stream.WriteEnum(m_exifStatus);
               return !m_exif || stream.WriteSubChunk([&] { return m_exif->SaveToQBFStream(stream); });
           });
}

template <typename Base>
bool TPictureFileObject<Base>::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Base::LoadFromQBFStream(stream) && Succeeds([&] {
               TakeFilename(stream.ReadString());
               m_exifStatus = stream.ReadEnum(esFailed, esNotLoaded);
               // With another status, metadata from before is dropped. A stored esNotLoaded stays,
               // so the first GetExif reads the file.
               m_exif = m_exifStatus == esOk ? std::make_unique<TSlideShowObjectExif>() : nullptr;
               return !m_exif || stream.ReadSubChunk([&] { return m_exif->LoadFromQBFStream(stream); });
           });
}

// The members are defined in this source file only, so a further base needs a line here and an
// extern one in the header; otherwise it does not link.
template class TPictureFileObject<TBaseBitmapSlideShowObject>;
template class TPictureFileObject<TBaseExtBitmapSlideShowObject>;

QString TExtPicSlideShowObject::Caption() const
{
    return TResourceString("Bild mit Effekten");
}

QString TExtPicSlideShowObject::Description() const
{
    return TResourceString("Eine beliebige Grafikdatei, der Effekte, wie animierte Transparenz oder Bewegungspfade "
                           "zugeordnet werden können.");
}

}  // namespace Lumora
