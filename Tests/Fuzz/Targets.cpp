#include "Tests/Fuzz/Targets.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/FileDecrypter.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "Chore/Document/PreviewEditorInterfaces.h"
#include "Chore/Document/SlideShowClipboard.h"
#include "Chore/Document/SlideShowInfoProperties.h"
#include "Chore/Document/SlideShowList.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "Chore/Player/PlayerProperties.h"
#include "GUI/Docking/ViewManager.h"
#include "GUI/Views/SlideShowTransfer.h"
#include "GUI/Views/SlideShowTreeControlNodeInfo.h"
#include "Host/Host.h"
#include "Media/Exif.h"
#include "Media/Thumbnail.h"
#include "Media/ThumbnailInterface.h"
#include "MiscUnits/KCompress.h"
#include "Objects/Base/PictureLoading.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Objects/Text/TextSlideShowObject.h"
#include "Platform/Codecs/JPEGImage.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Fuzz/HeldMemory.h"
#include "Tests/Fuzz/Seeds.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/FramePlayer.h"
#include "Tests/Support/PNGWriting.h"
#include "Tests/Support/Pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QMimeData>
#include <QtEndian>

namespace Lumora::Testing {

using SlideShowGlobals::SlideShowPlugins;

namespace {

/// Whether the work ends without one of the library's own errors. Others, such as running out of memory, are faults.
bool Accepts(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// A document beside the stage's media.
struct TStagedShow : TSlideShow {
    explicit TStagedShow(const TFuzzStage& stage) { SetFilename(stage.Folder.Path("show.qsx")); }
};

void Play(TFuzzStage& stage, TSlideShow& show)
{
    SetRandSeed(1);
    TFramePlayer player;
    player.Begin(show);
    for (const int step : {1, 300, 700, 900, 700}) {
        player.Run(step, step);
        stage.Studio.Record(1);
    }
    player.JumpPrevious();
    player.Pass();
    player.JumpNext(false);
    player.Pass();
}

void Drag(IPreviewEditor& editor, TBitmap32& preview)
{
    TPreviewEditorInfo info{.X = 20,
                            .Y = 15,
                            .Buttons = Qt::LeftButton,
                            .FrameBitmap = &preview,
                            .DrawBitmap = &preview,
                            .FrameRect = preview.BoundsRect()};
    editor.GetBoundsRect(info);
    editor.GetMouseCursor(info);
    editor.MouseDown(info);
    info.X += 7;
    editor.MouseMove(info);
    editor.MouseUp(info);
    editor.AfterDrawObject(info);
}

/// Asks of every object what the views and the preview do.
void Present(TSlideShow& show)
{
    show.GetSlideshowLength();
    TSlideShowObjectRefList objects;
    objects.AddObjectsFlat(show.Objects);
    TBitmap32 preview(40, 30);
    for (TSlideShowObject* object : objects) {
        object->ObjectCaption();
        object->ObjectDescription();
        if (auto* thumbnail = dynamic_cast<IThumbnail*>(object)) {
            thumbnail->ThumbNail(16, 12);
            thumbnail->Thumbnail32(16, 12);
        }
        if (auto* visible = dynamic_cast<IVisible*>(object)) {
            visible->InitializePreview(preview);
            visible->Draw(preview, false);
            if (auto* editor = dynamic_cast<IPreviewEditor*>(object))
                Drag(*editor, preview);
            visible->DeInitPreview();
        }
    }
}

bool ReadDocument(TFuzzStage& stage, const QByteArray& input)
{
    TStagedShow show(stage);
    if (const TSlideShowLoadResult result = LoadBytes(show, input); result == sslrError || result == sslrOldVersion)
        return false;
    Play(stage, show);
    Present(show);
    SavedBytes(show);
    return true;
}

bool ReadShowList(TFuzzStage& stage, const QByteArray& input)
{
    TSlideShowList list;
    const QString file = stage.File(input);
    const bool loaded = list.SlideShow->LoadFromFile(file) == sslrOk;
    list.SlideShow->Objects.LoadFromFile(file);
    Present(*list.SlideShow->Clone());
    return loaded;
}

template <auto Load>
bool ReadSongs(TFuzzStage& stage, const QByteArray& input)
{
    TStagedShow show(stage);
    AddObjects(show.Objects, "A");
    TMusicPlayList& songs = show.MusicProperties.PlayList;
    const bool loaded = (songs.*Load)(stage.File(input));
    songs.GetSongStarts();
    songs.GetPlayLength();
    if (loaded)
        Play(stage, show);
    SavedBytes(show);
    return loaded;
}

bool ReadPreset(TFuzzStage& stage, const QByteArray& input)
{
    TToolBoxPreset preset;
    const bool loaded = preset.LoadFromFile(stage.File(input), true);
    preset.SetFilenameToFilenameObjects(stage.Folder.Path("a.png"));
    if (loaded && preset.Objects) {
        TStagedShow show(stage);
        show.Objects.InsertObjects(*preset.Objects, 0, true, true, false, false);
        Play(stage, show);
        Present(show);
    }
    return loaded;
}

bool ReadTextEffect(TFuzzStage& stage, const QByteArray& input)
{
    TComplexVectorTextEffect effect;
    if (!effect.LoadFromFile(stage.File(input)))
        return false;
    TStagedShow show(stage);
    auto& text = show.Objects.AddNew<TTextSlideShowObject>();
    text.SetText("Ab c");
    text.SetDuration(2500);
    text.TextEffect = effect.Clone();
    Play(stage, show);
    return true;
}

bool ReadLayout(TFuzzStage&, const QByteArray& input)
{
    TViewManager manager;
    manager.resize(300, 200);
    manager.show();
    manager.OnNeedView = [&](TObject*, const QString& className, const QString& name) {
        TView* view = TView::Class()->HasName(className) ? new TView(&manager) : nullptr;
        if (view)
            view->setObjectName(name);
        return view;
    };
    TMemoryStream layout(input);
    const bool loaded = manager.LoadFromStream(layout);
    Settle();
    manager.resize(200, 250);
    TMemoryStream saved;
    manager.SaveToStream(saved);
    manager.Clear();
    Settle();
    return loaded;
}

bool ReadSettings(TFuzzStage& stage, const QByteArray& input)
{
    TStagedShow show(stage);
    TPropertiesList& groups = show.PropertiesList;
    Seeds::AddProgramGroups(groups);
    const bool loaded = groups.LoadFromFile(stage.File(input), SlideShowFileFormat, SlideShowFileFormatVersion);
    for (const auto& item : groups)
        item->Properties->Clone();
    Accepts([&] { show.InfoProperties.GetThumbnail(); });

    TPicSlideShowObject picture;
    picture.SetOwner(&show.Objects);
    picture.SetFilename("a.jpg");
    TSlideShowThumbnailInfo request;
    request.Init(picture);
    picture.CreateThumbnail(request);

    TFramePlayer player;
    player.SetPlayerProperties(*groups.GetProperties<TStandardSlideShowPlayerProperties>());
    TPlayerWindowForm().InitPlayerWindow(player, show, player.PlayerProperties());
    AddObjects(show.Objects, "A B");
    player.Begin(show);
    player.Run(1000, 500);
    return loaded;
}

/// Another program offers the same bytes under each of our formats' names.
bool ReadPayload(TFuzzStage& stage, const QByteArray& input)
{
    using namespace SlideShowClipboard;
    QMimeData data;
    for (const QLatin1String format :
         {CF_SlideShowObjectListFormatName, CF_SlideShowObjectRefListFormatName, CF_ApplicationHandleFormatName,
          CF_SlideShowPointerFormatName, CF_TreeControlNodeInfoFormatName, CF_ToolBoxPresetFormatName})
        data.setData(format, input);

    TStagedShow show(stage);
    AddObjects(show.Objects, "G(A)");
    SlideShowTransfer::GetDropEffect(data, {}, &show);
    TSlideShowDrop drop{.SlideShow = &show, .Target = &Named(show.Objects, "A")};
    drop.OnGetToolBoxPreset = [](TToolBoxPreset& preset, auto&, int) { preset.SetFilenameToFilenameObjects("a.png"); };
    for (const TTransferFormats formats : {AllTransferFormats, TTransferFormats{tfToolBoxPreset}}) {
        drop.Formats = formats;
        Accepts([&] { drop.Execute(data); });
    }
    Present(show);
    show.UndoList.ExecuteUndoStep();

    TSlideShowObjectRefDataFormat references;
    references.GetData(&data);
    Accepts([&] { references.GetObjects(); });
    TSlideShowTreeControlNodeInfoDataFormat nodes;
    nodes.GetData(&data);
    Accepts([&] { nodes.GetNodeInfo(); });

    QStringList files;
    return GetFilesFromHGlobal(input, files) || Accepts([&] { nodes.GetQBFStream(); });
}

bool ReadContainer(TFuzzStage& stage, const QByteArray& input)
{
    const QString reference = QString("?%1?%2").arg(stage.File(input)).arg(TQBFHeader::StoredSize);
    const TPictureRequest request{.FileName = EncryptBinaryStringRotation(reference),
                                  .NeededSize = [](QSize) { return QSize(8, 6); }};
    return Accepts([&] { PictureLoading::LoadPicture(request); });
}

bool ReadMetadata(TFuzzStage& stage, const QByteArray& input)
{
    const auto exif = TExif::CreateExif(stage.File(input, "jpg"));
    if (!exif)
        return false;
    exif->GetComment();
    exif->GetDateString();
    exif->GetExifData();
    exif->GetExifDataLong();
    static const QByteArray picture = JPEGFile(1, 1);
    TMemoryStream source(picture);
    TMemoryStream dest;
    return exif->WriteEXIFToJPEGStream(source, dest, 70'000, 1);
}

QByteArray Filtered(const QByteArray& bytes, decltype(KCompress::LZKCompressFullStream) filter)
{
    TMemoryStream source(bytes);
    TMemoryStream dest;
    filter(source, dest, {});
    return dest.Data();
}

bool ReadCompressed(TFuzzStage&, const QByteArray& input)
{
    using namespace KCompress;
    Assert(Filtered(Filtered(input, LZKCompressFullStream), LZKDecompressFullStream) == input, "Packing lost data");
    return Accepts([&] { Filtered(input, LZKDecompressFullStream); });
}

/// The pixels of a picture no larger than this are compared between the full and the reduced decode; more would only
/// slow the fuzzer down, by a second for each megapixel.
constexpr Int64 MaxComparedPixels = 1 << 20;

bool Compared(QSize size)
{
    return Int64(size.width()) * size.height() <= MaxComparedPixels;
}

/// What a decode holds depends on the size that its file declares, so a larger picture is decoded too, up to the
/// library's limit and beyond; but only from a file that is far shorter than its pixels. Most decodes of such a file
/// end where its data does, and take about as long as a small picture's.
constexpr Int64 PixelsPerShortFileByte = 256;
/// The BMP reader gives every row that its file declares, with data or without, and its reduction adds up each of
/// their pixels, about a second's work for ten megapixels here. Its pictures are decoded up to a size at which each
/// of its faults of memory would still show.
constexpr Int64 MaxBMPPixels = 1 << 24;

bool Decoded(QSize size, qsizetype fileSize, const QString& extension)
{
    const Int64 pixels = Int64(size.width()) * size.height();
    return pixels <= MaxComparedPixels
           || (pixels >= fileSize * PixelsPerShortFileByte && (extension != "bmp" || pixels <= MaxBMPPixels));
}

/// Thrown by the needed-size callback to stop the decode of a picture that would take too long.
struct TNotDecoded {};

/// Whether the picture, as far as Qt's reader finds its size in the file's head, is decoded. Qt decodes GIFs and icons
/// and is never asked for a needed size, so a long one would be decoded before it could be stopped.
bool HeadDecoded(const QByteArray& file, const QString& extension)
{
    if (extension != "gif" && extension != "ico")
        return true;
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, extension.toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    return !size.isValid() || Decoded(size, file.size(), extension);
}

/// One decode of a picture: whether it was accepted, what it held, and what it counted against the budget.
struct TDecode {
    bool Accepted = false;
    THeld Held;
    Int64 Counted = 0;
};

TDecode Decode(const std::function<void()>& work)
{
    TMemoryBudget budget(MaxDecodeBytes);
    const FullSizeDecodes::TScope scope(budget);
    const THeldMemory memory;
    TDecode decode{.Accepted = Accepts(work)};
    decode.Held = memory.Peak();
    decode.Counted = budget.InUse();
    return decode;
}

/// What a decode may hold beyond what it counts: its rows, the libraries' state, what the first decodes load, and the
/// sanitizer's marks on what is freed, an eighth of it.
constexpr Int64 UncountedBytes = 32 << 20;

Int64 Allowed(Int64 counted)
{
    return counted + counted / 8 + UncountedBytes;
}

QString Megabytes(Int64 bytes)
{
    return QString("%1 MB").arg(bytes >> 20);
}

QString Described(const TDecode& decode)
{
    return QString("%1 (%2 resident, %3 allocated), %4 counted")
        .arg(Megabytes(decode.Held.Bytes()), Megabytes(decode.Held.Resident), Megabytes(decode.Held.Allocated),
             Megabytes(decode.Counted));
}

[[noreturn]] void Fault(const QString& text, std::source_location where = std::source_location::current())
{
    throw EAssertionFailed(text, where);
}

/// No decode holds more than the library allows any, a full decode holds no more than it counted, and a reduced one no
/// more than the full one of the same file.
void CheckHeld(const TDecode& reduced, const TDecode& full, std::optional<QSize> size)
{
    const QString picture = size ? QString("%1 x %2").arg(size->width()).arg(size->height()) : "of no size";
    for (const TDecode* decode : {&reduced, &full}) {
        if (decode->Held.Bytes() > Allowed(MaxDecodeBytes) || decode->Counted > MaxDecodeBytes)
            Fault(QString("A decode of a picture %1 held or counted more than any may: %2")
                      .arg(picture, Described(*decode)));
    }
    if (full.Held.Bytes() > Allowed(full.Counted))
        Fault(QString("The full decode of a picture %1 held more than it counted: %2").arg(picture, Described(full)));
    if (reduced.Held.Bytes() > Allowed(full.Held.Bytes()))
        Fault(QString("The reduced decode of a picture %1 held more than the full one: %2, where the full one held %3")
                  .arg(picture, Described(reduced), Described(full)));
}

/// A side of the needed size: nothing for 0, else the side divided by the divisor, rounded up, so that 1 asks for the
/// full size and larger ones for factors up to the side itself.
int NeededSide(int side, Byte divisor)
{
    return divisor == 0 ? 0 : (side + divisor - 1) / divisor;
}

QSize Shrunk(QSize size, int factor)
{
    return {(size.width() + factor - 1) / factor, (size.height() + factor - 1) / factor};
}

/// The factor that a decoder asked for the needed size shrinks by, found by trying each: the largest that still gives
/// no fewer than the needed pixels on either side, and no larger than the shorter side.
int ExpectedFactor(QSize size, QSize needed)
{
    int factor = 1;
    for (int tried = 2; tried <= std::min(size.width(), size.height()); ++tried) {
        const QSize shrunk = Shrunk(size, tried);
        if (shrunk.width() >= needed.width() && shrunk.height() >= needed.height())
            factor = tried;
    }
    return factor;
}

/// The pixels of the reduced decode are the averages of boxes of the full one's, colours weighted by their alpha and
/// rounded half up, as the decoders do; a box without alpha has no colour to compare.
void CheckBoxAverages(const TBitmap32& reduced, const TBitmap32& full, int factor)
{
    struct TSums {
        std::uint64_t Red = 0;
        std::uint64_t Green = 0;
        std::uint64_t Blue = 0;
        std::uint64_t Alpha = 0;
        std::uint64_t Count = 0;
    };
    std::vector<TSums> boxes(std::size_t(reduced.Width()));
    for (int y = 0; y < reduced.Height(); ++y) {
        std::ranges::fill(boxes, TSums{});
        for (int v = y * factor; v < std::min(full.Height(), (y + 1) * factor); ++v) {
            const TColor32* row = full.ConstScanLine(v);
            for (int u = 0; u < full.Width(); ++u) {
                TSums& box = boxes[std::size_t(u / factor)];
                const std::uint64_t weight = AlphaComponent(row[u]);
                box.Red += RedComponent(row[u]) * weight;
                box.Green += GreenComponent(row[u]) * weight;
                box.Blue += BlueComponent(row[u]) * weight;
                box.Alpha += weight;
                ++box.Count;
            }
        }
        const TColor32* row = reduced.ConstScanLine(y);
        for (int x = 0; x < reduced.Width(); ++x) {
            const TSums& box = boxes[std::size_t(x)];
            const auto channel = [&](int value) { return std::uint64_t(value); };
            Assert(channel(AlphaComponent(row[x])) == (box.Alpha + box.Count / 2) / box.Count,
                   "The reduced decode's alpha is not the average of the full one's");
            const auto average = [&](std::uint64_t sum) { return (sum + box.Alpha / 2) / box.Alpha; };
            Assert(box.Alpha == 0
                       || (channel(RedComponent(row[x])) == average(box.Red)
                           && channel(GreenComponent(row[x])) == average(box.Green)
                           && channel(BlueComponent(row[x])) == average(box.Blue)),
                   "The reduced decode's colour is not the average of the full one's");
        }
    }
}

/// The reduced decode is the full one shrunk by a whole factor: by none where the decoder did not ask for the needed
/// size, else by the one for it.
void CheckBoxReduction(const TGraphic& reduced, const TGraphic& full, std::optional<QSize> needed)
{
    const QSize size = SizeOf(full);
    const int factor = needed ? ExpectedFactor(size, *needed) : 1;
    Assert(SizeOf(reduced) == Shrunk(size, factor), "The reduced decode has another size than its factor gives");
    const TBitmap32 reducedPixels = reduced.ToBitmap32();
    const TBitmap32 fullPixels = full.ToBitmap32();
    // Pixels that are alike are their own averages, and a comparison of them is far quicker than the sums.
    if (factor > 1 || !reducedPixels.SamePixels(fullPixels))
        CheckBoxAverages(reducedPixels, fullPixels, factor);
}

/// Scaled decoding rounds the size up, by a half, a quarter or an eighth, and still gives the needed size. Its pixels
/// come from fewer coefficients and are clipped to their range at another scale, so they may differ from any average
/// of the full decode's by far, and only the size is compared.
void CheckScaledJPEG(const TGraphic& reduced, const TGraphic& full, QSize needed)
{
    const QSize size = SizeOf(full);
    Assert(std::ranges::any_of(std::array{1, 2, 4, 8},
                               [&](int factor) { return SizeOf(reduced) == Shrunk(size, factor); }),
           "The scaled JPEG decode has another size than a scale gives");
    Assert(reduced.Width() >= std::min(needed.width(), size.width())
               && reduced.Height() >= std::min(needed.height(), size.height()),
           "The scaled JPEG decode is smaller than needed");
}

/// The formats that TPicture reads from a stream, each under one of its extensions. A video's first frame comes from
/// the video library in the same way at any needed size, and is left out.
constexpr const char* PictureExtensions[] = {"bmp", "png", "gif", "tif", "tga", "ico", "jpg"};

/// Nearly every change that the fuzzer makes to a PNG's chunks would be refused for their checksums, which it cannot
/// find; so the checksums are put right before the file is read.
QByteArray WithPNGChecksums(QByteArray file)
{
    constexpr qsizetype Signature = 8;
    for (qsizetype at = Signature; at + 12 <= file.size();) {
        const qsizetype length = qFromBigEndian<quint32>(file.constData() + at);
        if (length > file.size() - at - 12)
            break;
        qToBigEndian(PNGChecksum(QByteArrayView(file).sliced(at + 4, length + 4)), file.data() + at + 8 + length);
        at += 12 + length;
    }
    return file;
}

/// The first two bytes divide the picture's width and height into the needed size; the rest is the file. A file is
/// loaded at its full size and at the needed one, and both must agree: in whether they accept it at all, in the size
/// in the file, in the pixels as far as the reduction allows, and in that neither holds more than it may.
template <std::size_t Format>
bool ReadPicture(TFuzzStage& stage, const QByteArray& input)
{
    const QString extension = PictureExtensions[Format];
    const QByteArray bytes = extension == "png" ? WithPNGChecksums(input.mid(2)) : input.mid(2);
    if (input.size() < 2 || !HeadDecoded(bytes, extension))
        return false;
    const QString file = stage.File(bytes, extension);
    const auto neededFor = [&](QSize size) {
        return QSize(NeededSide(size.width(), Byte(input[0])), NeededSide(size.height(), Byte(input[1])));
    };
    std::optional<QSize> told;
    TPicture reduced;
    TDecode reducedDecode;
    try {
        reducedDecode = Decode([&] {
            reduced.LoadFromFile(file, [&](QSize size) {
                told = size;
                if (!Decoded(size, bytes.size(), extension))
                    throw TNotDecoded();
                return neededFor(size);
            });
        });
    } catch (const TNotDecoded&) {
        return false;
    }
    // A decoder that is not asked for the needed size has read the whole picture already.
    if (reducedDecode.Accepted && !Decoded(reduced.Graphic()->FullSize(), bytes.size(), extension))
        return true;

    TPicture full;
    const TDecode fullDecode = Decode([&] { full.LoadFromFile(file); });
    CheckHeld(reducedDecode, fullDecode, fullDecode.Accepted ? std::optional(SizeOf(*full.Graphic())) : told);
    const bool reducedAccepts = reducedDecode.Accepted;
    const bool fullAccepts = fullDecode.Accepted;
    Assert(reducedAccepts == fullAccepts, "Only one of the full and the reduced decode accepts the picture");
    if (!reducedAccepts || !fullAccepts)
        return reducedAccepts || fullAccepts;

    const QSize size = SizeOf(*full.Graphic());
    Assert(full.Graphic()->FullSize() == size, "A full decode says another size in the file than it has");
    Assert(!told || *told == size, "The reduced decode asks for the needed size of another size than the full one");
    Assert(reduced.Graphic()->FullSize() == size, "The reduced decode says another size in the file than the full one");
    if (extension == "jpg")
        CheckScaledJPEG(*reduced.Graphic(), *full.Graphic(), neededFor(size));
    else if (Compared(size))
        CheckBoxReduction(*reduced.Graphic(), *full.Graphic(), told ? std::optional(neededFor(size)) : std::nullopt);
    return true;
}

/// The files of a format, each with a needed size before it: shrunk by 2 or 3, by up to the side, or not at all.
template <TSeeds (*Files)(const TFuzzStage&)>
TSeeds PictureSeeds(const TFuzzStage& stage)
{
    const char* const neededSizes[] = {"\x02\x03", "\x03\x02", "\x00\x00", "\x01\x01", "\x05\x04"};
    TSeeds seeds;
    for (const QByteArray& file : Files(stage))
        seeds.push_back(QByteArray(neededSizes[seeds.size() % std::size(neededSizes)], 2) + file);
    return seeds;
}

constexpr TFuzzTarget Targets[] = {
    {"document", ReadDocument, Seeds::Documents},
    {"show_list", ReadShowList, Seeds::ShowLists},
    {"song_list", ReadSongs<&TMusicPlayList::LoadFromFile>, Seeds::SongLists},
    {"m3u", ReadSongs<&TMusicPlayList::LoadFromM3U>, Seeds::M3ULists},
    {"preset", ReadPreset, Seeds::Presets},
    {"text_effect", ReadTextEffect, Seeds::TextEffects},
    {"layout", ReadLayout, Seeds::Layouts},
    {"settings", ReadSettings, Seeds::Settings},
    {"payload", ReadPayload, Seeds::Payloads},
    {"container", ReadContainer, Seeds::Containers},
    {"metadata", ReadMetadata, Seeds::Metadata},
    {"lzk", ReadCompressed, Seeds::Compressed},
    {"picture_bmp", ReadPicture<0>, PictureSeeds<Seeds::BMPPictures>},
    {"picture_png", ReadPicture<1>, PictureSeeds<Seeds::PNGPictures>},
    {"picture_gif", ReadPicture<2>, PictureSeeds<Seeds::GIFPictures>},
    {"picture_tif", ReadPicture<3>, PictureSeeds<Seeds::TIFFPictures>},
    {"picture_tga", ReadPicture<4>, PictureSeeds<Seeds::TargaPictures>},
    {"picture_ico", ReadPicture<5>, PictureSeeds<Seeds::IconPictures>},
    {"picture_jpg", ReadPicture<6>, PictureSeeds<Seeds::JPEGPictures>},
};

}  // namespace

TFuzzStage::TFuzzStage()
{
    SlideShowPlugins->RegisterPluginsAndClasses(HostClasses());
    Seeds::MakeMedia(Folder);
}

TFuzzStage::~TFuzzStage()
{
    SlideShowPlugins->UnregisterPlugins(HostClasses());
}

QString TFuzzStage::File(const QByteArray& bytes, const QString& extension) const
{
    QFile file(Folder.Path("input." + extension));
    file.remove();
    Assert(file.open(QFile::WriteOnly) && file.write(bytes) == bytes.size(), "The input was not written");
    return file.fileName();
}

std::span<const TFuzzTarget> FuzzTargets()
{
    return Targets;
}

}  // namespace Lumora::Testing
