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
#include "Platform/Runtime/Random.h"
#include "Tests/Fuzz/Seeds.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/FramePlayer.h"
#include "Tests/Support/Pictures.h"

#include <QCoreApplication>
#include <QMimeData>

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
