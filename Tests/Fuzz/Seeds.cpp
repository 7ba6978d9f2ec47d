#include "Tests/Fuzz/Seeds.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/Vector2D.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/EventActions.h"
#include "Chore/Document/FileDecrypter.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShowClipboard.h"
#include "Chore/Document/SlideShowInfoProperties.h"
#include "Chore/Document/SlideShowList.h"
#include "Chore/Document/SlideShowLogoProperties.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "Chore/Document/Variables.h"
#include "GUI/Docking/ViewManager.h"
#include "GUI/Views/SlideShowTransfer.h"
#include "MiscUnits/KCompress.h"
#include "Objects/Pictures/MergeSlideShowObject.h"
#include "Objects/Pictures/ParticleSlideShowObject.h"
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"
#include "Objects/Text/SimpleZoomVectorTextEffect.h"
#include "Objects/Text/TextSlideShowObject.h"
#include "Platform/Graphics/ImageFile.h"
#include "Platform/Runtime/FileStream.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Metadata.h"
#include "Tests/Support/Pictures.h"

#include <QMimeData>

namespace Lumora::Testing::Seeds {

namespace {

constexpr int Duration = 2500;

TClassList Registered(const TClass* base)
{
    TClassList classes;
    for (const auto& item : SlideShowGlobals::SlideShowPlugins->GetPlugins(base))
        classes.push_back(item->PluginClass());
    return classes;
}

template <typename T>
QByteArray SavedFile(const TFuzzStage& stage, const T& saved)
{
    const QString name = stage.Folder.Path("seed");
    Assert(saved.SaveToFile(name), "The seed was not saved");
    return ReadFileBytes(name);
}

QImage TinyImage()
{
    TBitmap32 bitmap(9, 7, Color32(200, 100, 50, 180));
    bitmap.Draw(2, 1, TBitmap32(3, 4, clWhite32));
    return bitmap.Image();
}

QByteArray JPEGWithMetadata()
{
    return JPEGFile(16, 12).insert(2, ExifSegment() + IPTCSegment() + JPEGSegment("FFFE", "Kommentar"));
}

QByteArray Container(const QString& name, const QByteArray& picture)
{
    TMemoryStream memory;
    TQBFStream container(memory, ssStreamCreate);
    container.SetFormat(0x503);
    container.SetFileFormatVersion(0x101);
    container.WriteChunk(0x201, [&] {
        container.WriteString(EncryptBinaryStringRotation(name));
        container.WriteByte(0);
        memory.WriteBytes(picture);
    });
    container.Close();
    return memory.Data();
}

template <typename Curve, typename Value>
void AddKeys(Curve& curve, Value low, Value high)
{
    curve.AddKey(300, high);
    curve.AddKey(1000, low);
    curve.AddKey(1500, high, tvtEdge);
    curve.AddKey(Duration, low);
}

void AddEnvelopes(TEnvelopes& object)
{
    object.CreateMoveable();
    AddKeys(*object.GetMoveable(), TVector2D{100'000, 200'000}, TVector2D{700'000, 600'000});
    object.CreateTransparency();
    AddKeys(*object.GetTransparency(), 40, 255);
    object.CreateRotateable();
    object.GetRotateable()->AddKey(500, 90);
    object.CreateZoomable();
    object.GetZoomable()->AddKey(500, 200);
}

void AddEvents(TPlayableSlideShowObject& object)
{
    TSlideShowObjectEventList& events = object.CreateUsedEvents();
    events.AddNew<TSlideShowObjectEventObjectStarted>().CreateActions().AddNew<TBeepAction>();
    events.AddNew<TSlideShowObjectEventObjectFinished>().CreateActions().AddNew<TPausePlayerAction>();
    TSlideShowObjectEventActionList& actions = events.AddNew<TSlideShowObjectEventTimer>().CreateActions();
    for (const TClass* type : Registered(TSlideShowObjectEventAction::Class())) {
        auto action = type->Create<TSlideShowObjectEventAction>();
        if (auto* program = action->PropertiesAs<TExecuteProgramProperties>()) {
            program->Target = "a.png";
            program->Parameters = R"(-x "y z")";
        }
        actions.Add(std::move(action));
    }
}

void SetZoomers(TComplexVectorTextEffect& effect)
{
    effect.Name = "Zoom";
    effect.BlendInEffect = std::make_unique<TSimpleZoomVectorTextEffect>();
    effect.BlendOutEffect = std::make_unique<TSimpleZoomVectorTextEffect>();
}

template <typename Object>
Object& Add(TSlideShowObjectList& list)
{
    auto& object = list.AddNew<Object>();
    object.SetDuration(Duration);
    return object;
}

template <typename Picture>
Picture& AddPicture(TSlideShowObjectList& list, const QString& file = "a.png")
{
    auto& picture = Add<Picture>(list);
    picture.SetFilename(file);
    picture.SetPlacement({0.1, 0.2, 0.8, 0.9});
    return picture;
}

template <typename Text>
Text& AddText(TSlideShowObjectList& list, TFontEffect effect, const QString& text = "Öl\r\nß €")
{
    auto& object = Add<Text>(list);
    object.SetText(text);
    object.SetFontEffect(effect);
    return object;
}

void AddThumbnail(TSlideShowObject& object)
{
    TSlideShowThumbnailInfo info;
    info.Init(object);
    info.ThumbnailProperties->Width = info.ThumbnailProperties->Height = 8;
    dynamic_cast<IThumbnail&>(object).CreateThumbnail(info);
}

QString AllVariables()
{
    QString text;
    for (const TClass* type : Registered(TVariablePlugin::Class()))
        text += '%' + SplitLines(type->Call(&TVariablePlugin::VariableNames)).value(0) + '%';
    return text;
}

/// Each fills a list with one kind of object.
constexpr void (*Scenes[])(TSlideShowObjectList&) = {
    [](TSlideShowObjectList& list) {
        auto& picture = AddPicture<TPicSlideShowObject>(list, "a.jpg");
        picture.SetKeywords("Łódź");
        picture.GetExif();
        AddThumbnail(picture);
    },
    [](TSlideShowObjectList& list) { AddPicture<TPicSlideShowObject>(list, EncryptBinaryStringRotation("?pack?32")); },
    [](TSlideShowObjectList& list) {
        auto& picture = AddPicture<TExtPicSlideShowObject>(list);
        picture.SetBlendMode(bmTransparent);
        picture.SetFillBorder(false);
        AddEnvelopes(picture);
    },
    [](TSlideShowObjectList& list) {
        AddText<TSimpleTextSlideShowObject>(list, fe3D).SetPlacement({0, 0.3, 1, 1});
    },
    [](TSlideShowObjectList& list) { AddEnvelopes(AddText<TTextSlideShowObject>(list, feShadow)); },
    [](TSlideShowObjectList& list) {
        auto& text = AddText<TTextSlideShowObject>(list, feBorder);
        text.TextEffect = std::make_unique<TComplexVectorTextEffect>();
        SetZoomers(*text.TextEffect);
    },
    [](TSlideShowObjectList& list) {
        auto& composite = AddText<TPicTextSoundCompositeSlideShowObject>(list, feNone, AllVariables());
        composite.SetFilename("a.jpg");
        composite.SetSoundFilename("a.wav");
        composite.DurationFromSound = false;
    },
    [](TSlideShowObjectList& list) {
        auto& sound = Add<TSoundSlideShowObject>(list);
        sound.SetSoundFilename("a.wav");
        sound.CreateVolumes();
        AddKeys(*sound.Volumes, 40, 255);
        AddThumbnail(sound);
    },
    [](TSlideShowObjectList& list) {
        auto& particles = Add<TParticleSlideShowObject>(list);
        particles.AddFilename("a.png");
        particles.AddFilename("a.jpg");
        particles.ParticleCount = 5;
        particles.ParticleSize = 0.1f;
        particles.CreateTransparency();
        AddKeys(*particles.GetTransparency(), 40, 255);
    },
    [](TSlideShowObjectList& list) {
        TSlideShowObjectList& tiles = Add<TMergeSlideShowObject>(list).CreateCollection();
        AddPicture<TPicSlideShowObject>(tiles);
        AddText<TSimpleTextSlideShowObject>(tiles, feNone);
    },
    [](TSlideShowObjectList& list) {
        AddObjects(list, "P[A G(B C) Q[D]] E");
        for (const char* name : {"A", "B", "C", "D"})
            Named(list, name).SetDuration(700);
        dynamic_cast<IPlayable&>(Named(list, "G")).SetOffsetTime(400);
        AddObjects(Add<TCollectionSlideShowObject>(list).CreateCollection(), "F");
    },
    [](TSlideShowObjectList& list) { AddEvents(Add<TDummySlideShowObject>(list)); },
};

/// What write makes of every scene, each in a show of its own.
TSeeds EachScene(const TFuzzStage& stage, const std::function<QByteArray(TSlideShow&)>& write)
{
    TSeeds seeds;
    for (const auto fill : Scenes) {
        TSlideShow show;
        show.SetFilename(stage.Folder.Path("show.qsx"));
        fill(show.Objects);
        seeds.push_back(write(show));
    }
    return seeds;
}

void AddSongs(TMusicPlayList& list)
{
    TMusicPlayListItem& song = list.Add("a.wav");
    song.Length = song.EndTime = 400;
    song.StartTime = song.FadeInTime = song.FadeOutTime = song.PauseBefore = song.PauseAfter = 100;
    song.CreateVolumes();
    AddKeys(*song.Volumes, 40, 255);
    list.Add("C:\\Musik\\Łódź.mp3");
}

void FillSettings(const TFuzzStage& stage, TSlideShow& show)
{
    TMusicPlayList& songs = show.MusicProperties.PlayList;
    AddSongs(songs);
    songs.Add(stage.Folder.Path("a.wav")).CreateThumbnail();
    songs.GetItem(songs.Count() - 1).Filename = "a.wav";
    show.MusicProperties.SyncWithShow = true;
    show.SlideShowProperties.ExcludedTransitions = {Registered(TTransitionPlugin::Class()).back()};
    show.InfoProperties.Title = "Titel";
    show.InfoProperties.Thumbnail = JPEGFile(4, 3);
    show.LogoProperties.LogoKind = lkUser;
    show.LogoProperties.Filename = "a.png";
}

QByteArray PresetBytes(const TFuzzStage& stage, const TSlideShow& show)
{
    TToolBoxPreset preset{.Filename = "a.qox", .Title = "Titel", .Description = "Text", .Author = "Autor"};
    preset.Objects = std::make_unique<TSlideShowObjectList>();
    preset.Objects->Assign(show.Objects);
    preset.CreateDefaultPathToFilenameObjects();
    return SavedFile(stage, preset);
}

}  // namespace

void MakeMedia(const TTempFolder& folder)
{
    folder.Write("a.png", EncodeImage(TinyImage(), "png"));
    folder.Write("a.jpg", JPEGWithMetadata());
    folder.Write("a.wav", ToneFile(500, 440, 8000));
    folder.Write("pack", Container("a.jpg", JPEGFile(8, 6)));
}

void AddProgramGroups(TPropertiesList& list)
{
    for (const auto& item : *SlideShowGlobals::ProgramProperties)
        list.AddProperties(item->KeyClass, item->Properties->ClassType(), item->Category);
}

TSeeds Documents(const TFuzzStage& stage)
{
    TSeeds seeds = EachScene(stage, SavedBytes);
    for (const TClass* transition : Registered(TTransitionPlugin::Class())) {
        TSlideShow show;
        AddPicture<TExtPicSlideShowObject>(show.Objects).SetTransition(transition->Create<TTransitionPlugin>());
        seeds.push_back(SavedBytes(show));
    }
    TSlideShow show;
    FillSettings(stage, show);
    Add<TSoundSlideShowObject>(show.Objects).SetSoundFilename("a.wav");
    seeds.push_back(SavedBytes(show));
    return seeds;
}

TSeeds ShowLists(const TFuzzStage&)
{
    TSlideShowList list;
    list.AddFiles({"a.qsx", "C:\\Shows\\Łódź.qsx"});
    AddObjects(list.SlideShow->Objects, "G(A)");
    return {SavedBytes(*list.SlideShow)};
}

TSeeds SongLists(const TFuzzStage& stage)
{
    TMusicPlayList list;
    AddSongs(list);
    return {SavedFile(stage, list)};
}

TSeeds M3ULists(const TFuzzStage& stage)
{
    TMusicPlayList list;
    AddSongs(list);
    const QString name = stage.Folder.Path("seed");
    list.SaveToM3U(name);
    return {ReadFileBytes(name), "#EXTM3U\n#EXTINF:1,Lied\n..\\x/A.WAV\r\n\\\\server\\K\xF6ln.mp3\n"};
}

TSeeds Presets(const TFuzzStage& stage)
{
    return EachScene(stage, [&](const TSlideShow& show) { return PresetBytes(stage, show); });
}

TSeeds TextEffects(const TFuzzStage& stage)
{
    TComplexVectorTextEffect effect;
    SetZoomers(effect);
    return {SavedFile(stage, effect)};
}

TSeeds Layouts(const TFuzzStage& stage)
{
    TViewManager manager;
    manager.resize(600, 400);
    const auto add = [&](const char* name, TDockControl* site, TAlign side) {
        auto* view = new TView(&manager);
        view->setObjectName(name);
        manager.Views.Add(view);
        view->ManualDock(site, nullptr, side);
        return view;
    };
    add("A", &manager, alRight);
    add("B", &manager, alRight)->SetSizeModes({vsmHeight});
    TView* lower = add("C", &manager, alBottom);
    TSeeds seeds{SavedFile(stage, manager)};

    add("D", lower, alClient);
    seeds.push_back(SavedFile(stage, manager));

    TView* floating = add("E", &manager, alLeft);
    floating->ManualFloat(Bounds(50, 60, 220, 180));
    add("F", floating, alRight);
    seeds.push_back(SavedFile(stage, manager));
    return seeds;
}

TSeeds Settings(const TFuzzStage& stage)
{
    TPropertiesList program;
    AddProgramGroups(program);
    TSlideShow show;
    FillSettings(stage, show);
    return {SavedFile(stage, program), SavedFile(stage, show.PropertiesList)};
}

TSeeds Payloads(const TFuzzStage& stage)
{
    TSeeds seeds = EachScene(stage, [](TSlideShow& show) {
        QMimeData data;
        SlideShowTransfer::PutObjects(data, show.Objects, &show);
        return data.data(SlideShowClipboard::CF_SlideShowObjectListFormatName);
    });

    TSlideShow show;
    AddObjects(show.Objects, "G(A)");
    QMimeData data;
    SlideShowTransfer::PutObjects(data, show.Objects, &show);
    SlideShowTransfer::PutExpandedObjects(data, show.Objects);
    for (const QString& format : data.formats())
        seeds.push_back(data.data(format));
    seeds.push_back(PresetBytes(stage, show));
    for (const char* name : {"C:\\a.jpg", "Łódź.jpg"})
        seeds.push_back(SlideShowClipboard::SetFilesToHGlobal({name, "b.jpg"}));
    return seeds;
}

TSeeds Containers(const TFuzzStage&)
{
    TSeeds seeds{
        Container("a.jpg", JPEGFile(32, 24)),
        Container("a.jpg", JPEGFile(32, 24, clRed32, {.Progressive = true})),
        Container("a.gif",
                  Hex("474946383961 0100 0100 80 00 00 000000 FFFFFF 2C 00000000 0100 0100 00 02 02 4401 00 3B")),
        Container("a.tga", Hex("00 00 0A 0000000000 00000000 0200 0200 20 28  82 102030FF 00 40506080")),
        Container("a.tga", Hex("00 01 01 0000020018 00000000 0200 0100 08 00  102030 405060  00 01")),
    };
    for (const char* format : {"bmp", "ico", "png", "tif"})
        seeds.push_back(Container(QString("a.") + format, EncodeImage(TinyImage(), format)));
    // Large enough for the needed size to let them be shrunk while they are read.
    for (const char* format : {"bmp", "png", "tif"})
        seeds.push_back(Container(QString("b.") + format, EncodeImage(TinyImage().scaled(36, 28), format)));
    return seeds;
}

TSeeds Metadata(const TFuzzStage&)
{
    return {JPEGWithMetadata(), Hex("FFD8") + ExifSegment() + Hex("FFDA"), Hex("FFD8") + IPTCSegment() + Hex("FFDA")};
}

TSeeds Compressed(const TFuzzStage&)
{
    TSeeds seeds;
    for (const QByteArray& plain : {QByteArray(), QByteArray(9000, 'a'), JPEGWithMetadata()}) {
        TMemoryStream source(plain);
        TMemoryStream packed;
        KCompress::LZKCompressFullStream(source, packed);
        seeds.push_back(packed.Data());
    }
    return seeds;
}

}  // namespace Lumora::Testing::Seeds
