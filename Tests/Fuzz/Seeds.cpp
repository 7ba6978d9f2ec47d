/*
 * Builds the sample inputs that the fuzz targets start from, as lists of byte arrays. Documents,
 * presets and clipboard data come from filling shows with the Scenes and passing them through the
 * program's own writers, while pictures are assembled byte by byte or with libpng, libtiff and the
 * image encoders. The scenes name media such as a.png without a folder, and MakeMedia writes files
 * of those names. Writers that need a file use fixed names in the stage's folder and are read back
 * at once, so one folder must not serve two callers at the same time. Content that looks random
 * comes from Noise with fixed seeds, which keeps it the same from run to run.
 */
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
#include "Tests/Support/PNGWriting.h"
#include "Tests/Support/Pictures.h"

#include <QMimeData>
#include <QtEndian>

#include <random>

#include <png.h>
#include <tiffio.h>

namespace Lumora::Testing::Seeds {

namespace {

// Add gives this length to its objects and AddKeys puts its last key here, so it must stay above
// 1500 for the keys to remain in ascending order.
constexpr int Duration = 2500;

// Asks the plugin registry at the time of the call, so a newly registered transition, action or
// variable joins the seeds without a change here. Nothing registered gives an empty list.
TClassList Registered(const TClass* base)
{
    TClassList classes;
    for (const auto& item : SlideShowGlobals::SlideShowPlugins->GetPlugins(base))
        classes.push_back(item->PluginClass());
    return classes;
}

// Goes through a file because the saved types write to a file name. The name is the same for each
// call and the next one overwrites it, which works because the bytes are read before returning,
// even for two calls within one initializer list.
template <typename T>
QByteArray SavedFile(const TFuzzStage& stage, const T& saved)
{
    const QString name = stage.Folder.Path("seed");
    Assert(saved.SaveToFile(name), "The seed was not saved");
    return ReadFileBytes(name);
}

// The patch of 3 by 4 pixels at (2, 1) covers columns 2 to 4 and rows 1 to 4, so a picture that is
// flipped or shifted differs from the right one.
QImage TinyImage()
{
    TBitmap32 bitmap(9, 7, Color32(200, 100, 50, 180));
    bitmap.Draw(2, 1, TBitmap32(3, 4, clWhite32));
    return bitmap.Image();
}

QByteArray JPEGWithMetadata()
{
    // Offset 2 is just behind the two bytes of the start marker, FFD8, with which a JPEG must
    // begin. The Exif, IPTC and comment segments therefore precede the encoder's own.
    return JPEGFile(16, 12).insert(2, ExifSegment() + IPTCSegment() + JPEGSegment("FFFE", "Kommentar"));
}

// Wraps a picture as the single chunk of a container held in memory: the name in its rotated form,
// one zero byte, then the picture's bytes as they are.
QByteArray Container(const QString& name, const QByteArray& picture)
{
    TMemoryStream memory;
    TQBFStream container(memory, ssStreamCreate);
    container.SetFormat(0x503);
    container.SetFileFormatVersion(0x101);
    container.WriteChunk(0x201, [&] {
        container.WriteString(EncryptBinaryStringRotation(name));
        container.WriteByte(0);
        // Written past the container straight into the stream below it, so the picture lands
        // behind the name and the zero byte only if the container has already passed those on.
        memory.WriteBytes(picture);
    });
    // Closed before the data is taken, so that whatever the container writes at its end is
    // included.
    container.Close();
    return memory.Data();
}

// Alternates between the two values: with 40 and 255 the curve has 255 at 300, 40 at 1000, 255 at
// 1500 and 40 at 2500, where the third key alone is of the edge type. Low and high must have the
// same type, or the template parameter cannot be deduced.
template <typename Curve, typename Value>
void AddKeys(Curve& curve, Value low, Value high)
{
    curve.AddKey(300, high);
    curve.AddKey(1000, low);
    curve.AddKey(1500, high, tvtEdge);
    curve.AddKey(Duration, low);
}

// Each Create call must come before the Get call that is dereferenced after it. Position and
// transparency get four keys, rotation and zoom a single one, so curves of both lengths are saved.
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

// Gives the object three events: start and finish with one fixed action each, and a timer that
// holds one action of each registered type.
void AddEvents(TPlayableSlideShowObject& object)
{
    TSlideShowObjectEventList& events = object.CreateUsedEvents();
    events.AddNew<TSlideShowObjectEventObjectStarted>().CreateActions().AddNew<TBeepAction>();
    events.AddNew<TSlideShowObjectEventObjectFinished>().CreateActions().AddNew<TPausePlayerAction>();
    TSlideShowObjectEventActionList& actions = events.AddNew<TSlideShowObjectEventTimer>().CreateActions();
    for (const TClass* type : Registered(TSlideShowObjectEventAction::Class())) {
        auto action = type->Create<TSlideShowObjectEventAction>();
        // Other actions keep the properties they are created with. The parameters contain a quoted
        // space, so splitting them at spaces alone would give a wrong result.
        if (auto* program = action->PropertiesAs<TExecuteProgramProperties>()) {
            program->Target = "a.png";
            program->Parameters = R"(-x "y z")";
        }
        // The list takes the action over here, so the properties have to be filled in before this
        // line.
        actions.Add(std::move(action));
    }
}

void SetZoomers(TComplexVectorTextEffect& effect)
{
    effect.Name = "Zoom";
    effect.BlendInEffect = std::make_unique<TSimpleZoomVectorTextEffect>();
    effect.BlendOutEffect = std::make_unique<TSimpleZoomVectorTextEffect>();
}

// The list owns the new object and the returned reference points into it, so it is valid only as
// long as the list keeps that object.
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

// The default text has a line break of two characters, letters beyond ASCII and the euro sign,
// which Latin-1 lacks, so a step that narrows the text to Latin-1 loses something visible.
template <typename Text>
Text& AddText(TSlideShowObjectList& list, TFontEffect effect, const QString& text = "Öl\r\nß €")
{
    auto& object = Add<Text>(list);
    object.SetText(text);
    object.SetFontEffect(effect);
    return object;
}

// The small size keeps the seed short. The cast to a reference throws std::bad_cast for an object
// without the thumbnail interface, so this suits only kinds that have it.
void AddThumbnail(TSlideShowObject& object)
{
    TSlideShowThumbnailInfo info;
    info.Init(object);
    info.ThumbnailProperties->Width = info.ThumbnailProperties->Height = 8;
    dynamic_cast<IThumbnail&>(object).CreateThumbnail(info);
}

// Takes the first name of each variable plugin and sets it between percent signs: names A and B
// give %A%%B%. A plugin without names adds just %%, since value(0) is then an empty string.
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
        // The first and last letters of this word lie outside Latin-1, so the keywords survive
        // only if they are stored as Unicode.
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
        // The effect has to exist before SetZoomers is given a reference to it.
        text.TextEffect = std::make_unique<TComplexVectorTextEffect>();
        SetZoomers(*text.TextEffect);
    },
    [](TSlideShowObjectList& list) {
        // The text refers to each registered variable by its first name, so this one object
        // exercises all of their plugins.
        auto& composite = AddText<TPicTextSoundCompositeSlideShowObject>(list, feNone, AllVariables());
        composite.SetFilename("a.jpg");
        composite.SetSoundFilename("a.wav");
        composite.DurationFromSound = false;
    },
    [](TSlideShowObjectList& list) {
        auto& sound = Add<TSoundSlideShowObject>(list);
        sound.SetSoundFilename("a.wav");
        // Creates the curve that the next line dereferences.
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
        // The tiles go into the merge object's own list, not into the show's, which makes this a
        // nested document.
        TSlideShowObjectList& tiles = Add<TMergeSlideShowObject>(list).CreateCollection();
        AddPicture<TPicSlideShowObject>(tiles);
        AddText<TSimpleTextSlideShowObject>(tiles, feNone);
    },
    [](TSlideShowObjectList& list) {
        // The brackets nest the objects: B and C lie in G, D in Q, and A, G and Q in P, with E
        // beside P. A separate collection with F follows at the top level.
        AddObjects(list, "P[A G(B C) Q[D]] E");
        for (const char* name : {"A", "B", "C", "D"})
            Named(list, name).SetDuration(700);
        // Casting to a reference makes the seed fail with an exception if G were not playable,
        // instead of leaving it without an offset.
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
        // The path is set before the scene fills the show, because scenes name their media without
        // a folder and some make thumbnails from them at once.
        show.SetFilename(stage.Folder.Path("show.qsx"));
        fill(show.Objects);
        seeds.push_back(write(show));
    }
    return seeds;
}

// Adds one song with all its times set and one with nothing but a file name, a Windows path with
// letters outside Latin-1.
void AddSongs(TMusicPlayList& list)
{
    TMusicPlayListItem& song = list.Add("a.wav");
    song.Length = song.EndTime = 400;
    // The song plays from 100 to 400, which leaves 100 at full volume between a fade of 100 at
    // each end. Longer fades would overlap.
    song.StartTime = song.FadeInTime = song.FadeOutTime = song.PauseBefore = song.PauseAfter = 100;
    song.CreateVolumes();
    AddKeys(*song.Volumes, 40, 255);
    list.Add("C:\\Musik\\Łódź.mp3");
}

void FillSettings(const TFuzzStage& stage, TSlideShow& show)
{
    TMusicPlayList& songs = show.MusicProperties.PlayList;
    AddSongs(songs);
    // The full path lets the thumbnail be made from the real file. The next line then replaces it
    // by the bare name, so that the seed does not carry the path of a temporary folder.
    songs.Add(stage.Folder.Path("a.wav")).CreateThumbnail();
    songs.GetItem(songs.Count() - 1).Filename = "a.wav";
    show.MusicProperties.SyncWithShow = true;
    // Taking the last one needs at least one registered transition, as back() of an empty list is
    // undefined.
    show.SlideShowProperties.ExcludedTransitions = {Registered(TTransitionPlugin::Class()).back()};
    show.InfoProperties.Title = "Titel";
    show.InfoProperties.Thumbnail = JPEGFile(4, 3);
    show.LogoProperties.LogoKind = lkUser;
    show.LogoProperties.Filename = "a.png";
}

// Copies the show's objects into a preset with its own list, so the show is left as it is. The
// default path is created after the objects are in place, and the preset is then saved like other
// files.
QByteArray PresetBytes(const TFuzzStage& stage, const TSlideShow& show)
{
    TToolBoxPreset preset{.Filename = "a.qox", .Title = "Titel", .Description = "Text", .Author = "Autor"};
    preset.Objects = std::make_unique<TSlideShowObjectList>();
    preset.Objects->Assign(show.Objects);
    preset.CreateDefaultPathToFilenameObjects();
    return SavedFile(stage, preset);
}

/// The same noise in every run, so that no two pixels of a box are alike.
QByteArray Noise(qsizetype size, unsigned seed)
{
    // The standard fixes this engine's sequence, so the bytes are equal on all platforms. Seeds 0
    // and 1 give the same bytes, because the engine replaces a zero state by one.
    std::minstd_rand random(seed);
    QByteArray bytes(size, 0);
    for (char& byte : bytes)
        byte = char(random() >> 8);
    return bytes;
}

// Four bytes a pixel leave no padding between rows, so one copy fills the picture: 13 by 11 pixels
// take 572 bytes of noise with seed 143. The conversion comes last, since other formats may have
// padding or fixed alpha.
QImage NoiseImage(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    const QByteArray noise = Noise(image.sizeInBytes(), unsigned(width * height));
    std::memcpy(image.bits(), noise.constData(), std::size_t(noise.size()));
    return image.convertToFormat(format);
}

// Writes four bytes and keeps the lowest ones, so size may be at most 4 and higher bytes are
// dropped: 0x1234 in two bytes becomes 34 12. A negative number cast to Cardinal keeps its bit
// pattern, -11 becoming F5 FF FF FF.
QByteArray LittleEndian(Cardinal value, int size)
{
    QByteArray bytes(4, 0);
    qToLittleEndian(value, bytes.data());
    return bytes.left(size);
}

// Colour type and depth must be a pair that PNG allows, for example a palette with at most 8 bits.
// Transparent means an alpha table for a palette and a single transparent colour for grey and RGB.
struct TPNGKind {
    int ColorType;
    int Depth;
    bool Transparent = false;
    bool Interlaced = false;
};

/// Noise in every sample, a palette of noise with as many entries as the depth allows, and with transparency the
/// first pixel's colour, or noise for a palette's alpha.
QByteArray PNGFile(const TPNGKind& kind, int width = 13, int height = 11)
{
    TPNGWriter writer(width, height, kind.Depth, kind.ColorType, kind.Interlaced);
    png_structp png = writer.Png;
    png_infop info = writer.Info;
    // Samples per pixel, indexed by PNG's colour type: grey 1, RGB 3, palette 1, grey with alpha
    // 2, RGBA 4. Types 1 and 5 do not exist, hence the zeros.
    const int channels = std::array{1, 0, 3, 1, 2, 0, 4}[kind.ColorType];
    // Rounds each row up to whole bytes: 13 pixels of 1 bit take 2 bytes, and 13 RGB pixels of 16
    // bits take 78.
    const qsizetype rowSize = (qsizetype(width) * channels * kind.Depth + 7) / 8;
    QByteArray pixels = Noise(rowSize * height, unsigned(kind.ColorType * 32 + kind.Depth));

    // Four bytes for each entry: the first three quarters become the colours and the last quarter
    // the alpha. With a depth of 2, that is 12 bytes for four colours and 4 for their alpha.
    const QByteArray paletteNoise = Noise(4 << kind.Depth, 3);
    std::vector<png_color> palette(std::size_t(1) << kind.Depth);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {Byte(paletteNoise[3 * i]), Byte(paletteNoise[3 * i + 1]), Byte(paletteNoise[3 * i + 2])};
    const auto* paletteAlpha = reinterpret_cast<png_const_bytep>(paletteNoise.constData() + 3 * palette.size());
    if (kind.ColorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (kind.Transparent)
            png_set_tRNS(png, info, paletteAlpha, int(palette.size()), nullptr);
    } else if (kind.Transparent) {
        // Reads one sample from the start of the first row, so that at least one pixel has the
        // transparent colour. Samples of 16 bits are big-endian; smaller ones fill a byte from its
        // highest bit. With a depth of 2, sample 1 starts at bit 2, is shifted right by 4 and
        // masked with 3. For grey, green and blue are read from the neighbouring pixels, so a row
        // needs three samples, but libpng uses the grey value alone.
        const auto sample = [&](int index) {
            if (kind.Depth == 16)
                return png_uint_16(qFromBigEndian<quint16>(pixels.constData() + 2 * index));
            const int bit = index * kind.Depth;
            return png_uint_16(Byte(pixels[bit / 8]) >> (8 - kind.Depth - bit % 8) & ((1 << kind.Depth) - 1));
        };
        png_color_16 color{.index = 0, .red = sample(0), .green = sample(1), .blue = sample(2), .gray = sample(0)};
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    // Palette and transparency have to be set by now, because this call writes the chunks that
    // precede the pixels.
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(reinterpret_cast<png_bytep>(pixels.data() + y * rowSize));
    // Takes all rows at once because libpng then makes the seven passes of an interlaced picture
    // itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return writer.File;
}

// The length counts the data alone, while the checksum covers the type as well. One byte of data
// thus gives a chunk of 4 + 4 + 1 + 4 = 13 bytes.
QByteArray PNGChunk(const char* type, const QByteArray& data)
{
    const QByteArray body = type + data;
    return BigEndian(Cardinal(data.size()), 4) + body + BigEndian(PNGChecksum(body), 4);
}

// Describes one TIFF for TIFFFile. The lists below initialize it by position or by name, and
// designated initializers must follow the order of declaration, so moving a field affects both.
struct TTIFFKind {
    int Photometric;
    int Samples;
    int Depth;
    int Compression = COMPRESSION_NONE;
    /// Tiles of this side, or strips of RowsPerStrip rows.
    int Tile = 0;
    // The alpha counts among Samples, so RGB with alpha has 4 and grey with alpha 2.
    bool Alpha = false;
    /// Alpha that the colours are multiplied with.
    bool Premultiplied = false;
    int Planar = PLANARCONFIG_CONTIG;
    int SampleFormat = SAMPLEFORMAT_UINT;
    int Predictor = PREDICTOR_NONE;
    // JPEG strips need a multiple of 8 rows, or of 16 when the colour differences are halved
    // vertically, so those kinds set their own value. Other subsampled strips need an even number
    // for their pairs of rows.
    int RowsPerStrip = 4;
    /// Colour differences at half the resolution in both directions.
    bool Subsampled = false;
    /// A small page after the first.
    bool SecondPage = false;
};

/// Noise, or for samples of floating point numbers noise between 0 and 1.
QByteArray SampleNoise(const TTIFFKind& kind, qsizetype size, unsigned seed)
{
    QByteArray noise = Noise(size, seed);
    if (kind.SampleFormat == SAMPLEFORMAT_IEEEFP) {
        // Replaces each group of four bytes by a float made from its first byte: 51 becomes 51 /
        // 255 = 0.2. Raw noise would also give infinities and values that are not numbers. Samples
        // must be 32 bits deep for the groups to match them.
        for (qsizetype i = 0; i + 4 <= size; i += 4) {
            const float value = float(Byte(noise[i])) / 255;
            std::memcpy(noise.data() + i, &value, 4);
        }
    }
    return noise;
}

// Sets the fields first, as the sizes that libtiff reports for tiles, strips and rows depend on
// them, then writes noise of those sizes. The default of 21 by 19 is no multiple of a tile or
// strip, so the last ones are only partly used.
QByteArray TIFFFile(const TFuzzStage& stage, const TTIFFKind& kind, int width = 21, int height = 19)
{
    const QString name = stage.Folder.Path("seed.tif");
    TIFF* tiff = TIFFOpen(QFile::encodeName(name).constData(), "w");
    Assert(tiff, "The seed was not saved");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.Depth);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kind.Samples);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, kind.SampleFormat);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.Photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, kind.Planar);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.Compression);
    // The predictor belongs to the codec, which libtiff attaches when the compression is set, so
    // this has to come after it. The same holds for the JPEG colour mode below.
    if (kind.Predictor != PREDICTOR_NONE)
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, kind.Predictor);
    if (kind.Photometric == PHOTOMETRIC_YCBCR)
        TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, kind.Subsampled ? 2 : 1, kind.Subsampled ? 2 : 1);
    // The codec library turns rows of RGB into colours and their differences itself.
    if (kind.Photometric == PHOTOMETRIC_YCBCR && kind.Compression == COMPRESSION_JPEG)
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    if (kind.Alpha) {
        const std::uint16_t extra = kind.Premultiplied ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<std::uint16_t> map;
    if (kind.Photometric == PHOTOMETRIC_PALETTE) {
        // One table each for red, green and blue, of 16-bit values, one after the other: at a
        // depth of 8 the map has 768 values and green starts at 256.
        map.resize(std::size_t(3) << kind.Depth);
        const QByteArray noise = Noise(qsizetype(map.size()) * 2, 5);
        std::memcpy(map.data(), noise.constData(), std::size_t(noise.size()));
        const std::size_t entries = map.size() / 3;
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + entries, map.data() + 2 * entries);
    }
    // Starts from a number made of the kind and grows by one for each tile, strip or row, so
    // neighbours differ. RGB with 3 samples of 8 bits starts at 238 and uses 239 first.
    unsigned seed = unsigned(kind.Photometric * 100 + kind.Samples * 10 + kind.Depth);
    // With separate planes each sample is written in a pass of its own, and the sizes from libtiff
    // then count one sample; otherwise a single pass holds all of them.
    const int planes = kind.Planar == PLANARCONFIG_SEPARATE ? kind.Samples : 1;
    if (kind.Tile) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kind.Tile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kind.Tile);
        for (int plane = 0; plane < planes; ++plane) {
            for (int y = 0; y < height; y += kind.Tile) {
                for (int x = 0; x < width; x += kind.Tile) {
                    // A tile at the edge is written at its full size too. At 21 by 19 with a side
                    // of 16, a plane has four tiles, starting at 0 and 16 in both directions.
                    QByteArray tile = SampleNoise(kind, TIFFTileSize(tiff), ++seed);
                    TIFFWriteTile(tiff, tile.data(), Cardinal(x), Cardinal(y), 0, std::uint16_t(plane));
                }
            }
        }
    } else if (kind.Subsampled && kind.Compression != COMPRESSION_JPEG) {
        // A strip's rows come in pairs, each pair's colour differences once.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kind.RowsPerStrip);
        // With 19 rows in strips of 4, the fifth strip starts at row 16 and has 3 rows left.
        // libtiff rounds its size up to whole pairs, so the odd row still gets its colour
        // differences.
        for (int top = 0; top < height; top += kind.RowsPerStrip) {
            QByteArray strip = Noise(TIFFVStripSize(tiff, Cardinal(std::min(kind.RowsPerStrip, height - top))), ++seed);
            TIFFWriteEncodedStrip(tiff, Cardinal(top / kind.RowsPerStrip), strip.data(), strip.size());
        }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kind.RowsPerStrip);
        // Finishes one plane before the next, as compressed scanlines have to be written in
        // sequence within their strips. Subsampled JPEG comes here as well, since its codec
        // accepts plain RGB rows.
        for (int plane = 0; plane < planes; ++plane) {
            for (int y = 0; y < height; ++y) {
                QByteArray row = SampleNoise(kind, TIFFScanlineSize(tiff), ++seed);
                TIFFWriteScanline(tiff, row.data(), Cardinal(y), std::uint16_t(plane));
            }
        }
    }
    if (kind.SecondPage) {
        // Completes the first page and starts another with default fields, so the size, depth and
        // layout have to be set again. The compression is not, and the second page is stored
        // without any.
        TIFFWriteDirectory(tiff);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 5);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 3);
        for (int y = 0; y < 3; ++y) {
            QByteArray row = Noise(5, ++seed);
            TIFFWriteScanline(tiff, row.data(), Cardinal(y), 0);
        }
    }
    // Closing writes what is still pending, including the directory, so the file can be read only
    // after this.
    TIFFClose(tiff);
    return ReadFileBytes(name);
}

/// Around rows or packed data, with the palette or the masks before them. A negative height stores the rows from the
/// top. The masks of red, green, blue and alpha, when given, make a header of the fourth version, which holds them.
QByteArray BMPFile(int width, int height, int depth, int compression, const QByteArray& table, const QByteArray& data,
                   const QByteArray& channelMasks = {})
{
    // The fourth version's header has 108 bytes: the 40 common ones, 16 for the masks and 52
    // zeros. channelMasks must therefore be empty or exactly 16 bytes long.
    const QByteArray extension = channelMasks.isEmpty() ? QByteArray() : channelMasks + QByteArray(108 - 40 - 16, 0);
    const int headerSize = 40 + int(extension.size());
    // The pixels follow the file header of 14 bytes, the picture's header and the table. A palette
    // of 256 entries puts them at 14 + 40 + 1024 = 1078, three masks at 66.
    const int offset = 14 + headerSize + int(table.size());
    return "BM" + LittleEndian(Cardinal(offset + data.size()), 4) + LittleEndian(0, 4) + LittleEndian(offset, 4)
           + LittleEndian(Cardinal(headerSize), 4) + LittleEndian(Cardinal(width), 4)
           + LittleEndian(Cardinal(height), 4) + LittleEndian(1, 2) + LittleEndian(Cardinal(depth), 2)
           + LittleEndian(Cardinal(compression), 4) + LittleEndian(Cardinal(data.size()), 4) + LittleEndian(2835, 4)
           + LittleEndian(2835, 4) + LittleEndian(0, 4) + LittleEndian(0, 4) + extension + table + data;
}

QByteArray BMPRows(int width, int height, int depth)
{
    // BMP rows are padded to multiples of 4 bytes: 13 pixels of 24 bits fill 39 bytes and take 40.
    // The absolute height allows for pictures that are stored from the top.
    const int stride = (width * depth + 31) / 32 * 4;
    return Noise(qsizetype(stride) * std::abs(height), unsigned(depth));
}

/// A GIF of four colours whose codes stay three bits wide: the table is cleared before every other pixel.
QByteArray GIFFile(int width, int height, bool interlaced, bool transparent)
{
    // The flags 81 announce a global table of four colours, for which the 12 bytes of noise
    // follow.
    QByteArray file = "GIF89a" + LittleEndian(Cardinal(width), 2) + LittleEndian(Cardinal(height), 2) + Hex("81 00 00")
                      + Noise(12, 9);
    // This extension has to precede the image it applies to. It makes colour 1 transparent.
    if (transparent)
        file += Hex("21F904 01 0000 01 00");
    // Interlacing sets only the flag. The pixels are noise, so their rows need no reordering. The
    // final 02 is the code size, which makes 4 the clear code, 5 the end code and the first codes
    // three bits wide.
    file += Hex("2C 0000 0000") + LittleEndian(Cardinal(width), 2) + LittleEndian(Cardinal(height), 2)
            + QByteArray(1, interlaced ? 0x40 : 0) + Hex("02");
    QByteArray codes;
    Cardinal bits = 0;
    int count = 0;
    // Packs codes from the lowest bit up and moves out each full byte. Codes 4, 3 and 4 give 4 +
    // 24 + 256 = 0x11C: the byte 1C goes out and one bit stays for the next code.
    const auto put = [&](int code) {
        bits |= Cardinal(code) << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            codes += char(bits & 0xFF);
    };
    const QByteArray pixels = Noise(qsizetype(width) * height, 4);
    for (qsizetype i = 0; i < pixels.size(); ++i) {
        // Without these clears the decoder's table would grow and its codes would become four bits
        // wide, while put writes three throughout.
        if (i % 2 == 0)
            put(4);
        put(Byte(pixels[i]) % 4);
    }
    put(5);
    // Writes the last, partly filled byte. At 13 by 11 there is none: 72 clears, 143 pixels and
    // the end code make 216 codes, exactly 81 bytes.
    if (count > 0)
        codes += char(bits);
    // A block's length is stored in one byte, so longer data is split after 255 bytes. The zero
    // that ends the blocks comes with the trailer 3B below.
    for (qsizetype start = 0; start < codes.size(); start += 255) {
        const QByteArray block = codes.mid(start, 255);
        file += char(block.size()) + block;
    }
    return file + Hex("00 3B");
}

// Makes the header of 18 bytes without a colour map, so it fits grey and true colour only; the
// seeds with a palette are spelled out in full. The caller chooses data that matches type, depth
// and size.
QByteArray TargaFile(int type, int depth, int descriptor, const QByteArray& data, int width = 13, int height = 11)
{
    return Hex("00 00") + QByteArray(1, char(type)) + Hex("0000000000 0000 0000") + LittleEndian(Cardinal(width), 2)
           + LittleEndian(Cardinal(height), 2) + QByteArray(1, char(depth)) + QByteArray(1, char(descriptor)) + data;
}

}  // namespace

// These names must stay in step with the scenes, which refer to them as text. The pack is a
// container, and the second scene mentions it in its rotated file name.
void MakeMedia(const TTempFolder& folder)
{
    folder.Write("a.png", EncodeImage(TinyImage(), "png"));
    folder.Write("a.jpg", JPEGWithMetadata());
    folder.Write("a.wav", ToneFile(500, 440, 8000));
    folder.Write("pack", Container("a.jpg", JPEGFile(8, 6)));
}

// Registers the program's own groups of settings in a list, each under its key class and category.
// Settings calls it before saving, since a new list has none of them.
void AddProgramGroups(TPropertiesList& list)
{
    for (const auto& item : *SlideShowGlobals::ProgramProperties)
        list.AddProperties(item->KeyClass, item->Properties->ClassType(), item->Category);
}

// One document for each scene, one for each registered transition on a picture, and a last one
// with music, logo and other settings filled in.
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

// Saves the show that the list carries inside it, with objects added, not the list object itself.
// One of its files has a bare name, the other a full Windows path.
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
    // The second list is written by hand to hold what the program's writer may not produce: mixed
    // line ends, both kinds of slash, an extension in capitals, a network path, and the byte F6,
    // which is a letter in Latin-1 but never valid in UTF-8.
    return {ReadFileBytes(name), "#EXTM3U\n#EXTINF:1,Lied\n..\\x/A.WAV\r\n\\\\server\\K\xF6ln.mp3\n"};
}

// Takes the same scenes as Documents, each saved as a preset instead of a show.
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

// Saves one manager three times while its layout grows, so the order of the steps decides what
// each seed holds. The views are children of the manager and go with it.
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

    // Docks into C instead of the manager, which nests one view within the place of another.
    add("D", lower, alClient);
    seeds.push_back(SavedFile(stage, manager));

    // The view is docked first and then floated, and F is docked to the floating one, so the last
    // seed has a second window with a layout of its own.
    TView* floating = add("E", &manager, alLeft);
    floating->ManualFloat(Bounds(50, 60, 220, 180));
    add("F", floating, alRight);
    seeds.push_back(SavedFile(stage, manager));
    return seeds;
}

// One seed has the program's groups of settings, the other those of a show, both written through
// the same type of list.
TSeeds Settings(const TFuzzStage& stage)
{
    TPropertiesList program;
    AddProgramGroups(program);
    TSlideShow show;
    FillSettings(stage, show);
    return {SavedFile(stage, program), SavedFile(stage, show.PropertiesList)};
}

// The scenes supply data in the format for object lists. A small nested show then supplies each
// format that the transfer offers, and presets and lists of files complete the set.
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
    // Adds to the same data as the call before, so the loop over the formats sees what both of
    // them put there.
    SlideShowTransfer::PutExpandedObjects(data, show.Objects);
    for (const QString& format : data.formats())
        seeds.push_back(data.data(format));
    seeds.push_back(PresetBytes(stage, show));
    // One list is plain ASCII and the other has letters outside Latin-1, so both narrow and wide
    // names are read.
    for (const char* name : {"C:\\a.jpg", "Łódź.jpg"})
        seeds.push_back(SlideShowClipboard::SetFilesToHGlobal({name, "b.jpg"}));
    return seeds;
}

TSeeds Containers(const TFuzzStage&)
{
    // The smallest pictures are spelled out. The GIF has one pixel, coded as clear, 0 and end. The
    // first Targa has 2 by 2 pixels: 82 repeats one pixel three times and 00 gives the fourth. The
    // second has a palette of two colours and the pixels 0 and 1.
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
    // The last two have no picture at all: a start marker, one segment of metadata, and FFDA, the
    // marker at which compressed image data would begin.
    return {JPEGWithMetadata(), Hex("FFD8") + ExifSegment() + Hex("FFDA"), Hex("FFD8") + IPTCSegment() + Hex("FFDA")};
}

TSeeds Compressed(const TFuzzStage&)
{
    TSeeds seeds;
    // Covers nothing at all, one long repetition, and varied bytes that offer little to repeat.
    for (const QByteArray& plain : {QByteArray(), QByteArray(9000, 'a'), JPEGWithMetadata()}) {
        TMemoryStream source(plain);
        TMemoryStream packed;
        KCompress::LZKCompressFullStream(source, packed);
        seeds.push_back(packed.Data());
    }
    return seeds;
}

// The width of 13 makes rows need padding at most depths: 16 bits fill 26 of 28 bytes, 24 bits 39
// of 40. The seeds go from plain rows through masks and rows stored from the top to packed data
// and other headers.
TSeeds BMPPictures(const TFuzzStage&)
{
    const auto palette = [](int depth) { return Noise(4 << depth, 6); };
    const QByteArray masks565 = LittleEndian(0xF800, 4) + LittleEndian(0x07E0, 4) + LittleEndian(0x001F, 4);
    const QByteArray masks888 = LittleEndian(0xFF0000, 4) + LittleEndian(0xFF00, 4) + LittleEndian(0xFF, 4);
    TSeeds seeds;
    for (const int depth : {1, 4, 8})
        seeds.push_back(BMPFile(13, 11, depth, 0, palette(depth), BMPRows(13, 11, depth)));
    for (const int depth : {16, 24, 32})
        seeds.push_back(BMPFile(13, 11, depth, 0, {}, BMPRows(13, 11, depth)));
    seeds.push_back(BMPFile(13, 11, 16, 3, masks565, BMPRows(13, 11, 16)));
    seeds.push_back(BMPFile(13, 11, 32, 3, masks888, BMPRows(13, 11, 32)));
    seeds.push_back(BMPFile(13, -11, 24, 0, {}, BMPRows(13, 11, 24)));
    seeds.push_back(BMPFile(13, -11, 8, 0, palette(8), BMPRows(13, 11, 8)));

    // Runs, pixels given one by one, a jump to the right, and an end before the last rows.
    QByteArray rle8;
    for (int y = 0; y < 9; ++y) {
        // Each row comes to 13 pixels: a run of 4, then 5 single ones with a padding byte to make
        // their number even, then a run of 4. Row 4 instead has 4, a jump of 3 and a run of 6.
        // Only 9 of the 11 rows are given.
        rle8 += y == 4 ? Hex("04 11 0002 0300 06 12") : Hex("04") + char(y * 7) + Hex("0005 0A0B0C0D0E 00 04 C8");
        rle8 += Hex("0000");
    }
    seeds.push_back(BMPFile(13, 11, 8, 1, palette(8), rle8 + Hex("0001")));
    // Two pixels share a byte here. A row is a run of 6, five single pixels 3 to 7 padded to 4
    // bytes, and a run of 2 that alternates 8 and 9, again 13 in all. Multiplying by 17 repeats a
    // digit in both halves.
    QByteArray rle4;
    for (int y = 0; y < 11; ++y)
        rle4 += Hex("06") + char(y * 17) + Hex("0005 3456 7000 02 89 0000");
    seeds.push_back(BMPFile(13, 11, 4, 2, palette(4), rle4 + Hex("0001")));

    // Alpha in the bytes of our pixels, and in four bits of sixteen; a header of the oldest kind, with a palette of
    // three bytes an entry.
    const QByteArray masks8888 = masks888 + LittleEndian(0xFF000000, 4);
    seeds.push_back(BMPFile(13, 11, 32, 3, {}, BMPRows(13, 11, 32), masks8888));
    // This header has 12 bytes and 16-bit sizes, so BMPFile cannot make it. The pixels start at 14
    // + 12 + 768 = 794, and 11 rows of 16 bytes bring the file to 970.
    seeds.push_back("BM" + LittleEndian(14 + 12 + 3 * 256 + 16 * 11, 4) + LittleEndian(0, 4)
                    + LittleEndian(14 + 12 + 3 * 256, 4) + LittleEndian(12, 4) + LittleEndian(13, 2)
                    + LittleEndian(11, 2) + LittleEndian(1, 2) + LittleEndian(8, 2) + Noise(3 * 256, 7)
                    + BMPRows(13, 11, 8));
    const QByteArray masks4444 =
        LittleEndian(0x0F00, 4) + LittleEndian(0x00F0, 4) + LittleEndian(0x000F, 4) + LittleEndian(0xF000, 4);
    seeds.push_back(BMPFile(13, 11, 16, 3, {}, BMPRows(13, 11, 16), masks4444));
    return seeds;
}

TSeeds PNGPictures(const TFuzzStage&)
{
    const TPNGKind kinds[] = {
        {PNG_COLOR_TYPE_GRAY, 1},
        {PNG_COLOR_TYPE_GRAY, 2, true},
        {PNG_COLOR_TYPE_GRAY, 4},
        {PNG_COLOR_TYPE_GRAY, 8},
        {PNG_COLOR_TYPE_GRAY, 16, true},
        {PNG_COLOR_TYPE_RGB, 8},
        {PNG_COLOR_TYPE_RGB, 8, true},
        {PNG_COLOR_TYPE_RGB, 16},
        {PNG_COLOR_TYPE_RGB, 16, true},
        {PNG_COLOR_TYPE_PALETTE, 1},
        {PNG_COLOR_TYPE_PALETTE, 2, true},
        {PNG_COLOR_TYPE_PALETTE, 4},
        {PNG_COLOR_TYPE_PALETTE, 8, true},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {PNG_COLOR_TYPE_RGBA, 8},
        {PNG_COLOR_TYPE_RGBA, 16},
        {PNG_COLOR_TYPE_RGBA, 8, false, true},
        {PNG_COLOR_TYPE_PALETTE, 4, true, true},
    };
    TSeeds seeds;
    for (const TPNGKind& kind : kinds)
        seeds.push_back(PNGFile(kind));
    // Basis for the damaged files below. A chunk's type follows its length of 4 bytes, so 4 before
    // IEND is where that chunk starts, and 8 before it also drops the checksum of the preceding
    // chunk.
    const QByteArray file = PNGFile({PNG_COLOR_TYPE_RGBA, 8});
    // Cut after the last row, where only the end's checksum is missing.
    seeds.push_back(file.chopped(4));
    // A chunk that a reader must know, after the pixels.
    seeds.push_back(QByteArray(file).insert(file.indexOf("IEND") - 4, PNGChunk("ZZZZ", "?")));
    // Grey whose transparent value shows as black (4 bits, interlaced) or as its grey (1 bit); pictures cut after their
    // image data, where that chunk's checksum and the end are missing, interlaced and not; an interlaced one of 16 bits
    // with a transparent colour, and one so small that most of its passes are empty.
    const auto cut = [](const QByteArray& whole) { return whole.left(whole.indexOf("IEND") - 8); };
    seeds.push_back(PNGFile({PNG_COLOR_TYPE_GRAY, 4, true, true}));
    seeds.push_back(cut(PNGFile({PNG_COLOR_TYPE_RGBA, 8, false, true})));
    seeds.push_back(PNGFile({PNG_COLOR_TYPE_GRAY, 1, true}));
    seeds.push_back(cut(file));
    seeds.push_back(PNGFile({PNG_COLOR_TYPE_RGB, 16, true, true}));
    // With 3 by 3 pixels the second pass, which starts at the fifth column, and the third, which
    // starts at the fifth row, have no pixels.
    seeds.push_back(PNGFile({PNG_COLOR_TYPE_RGBA, 8, false, true}, 3, 3));
    return seeds;
}

TSeeds GIFPictures(const TFuzzStage&)
{
    // Covers a plain picture, one with a transparent colour and one that is interlaced as well,
    // followed by the smallest possible size of one pixel.
    return {GIFFile(13, 11, false, false), GIFFile(13, 11, false, true), GIFFile(13, 11, true, true),
            Hex("474946383961 0100 0100 80 00 00 000000 FFFFFF 2C 00000000 0100 0100 00 02 02 4401 00 3B")};
}

TSeeds TIFFPictures(const TFuzzStage& stage)
{
    // The values stand for photometric, samples, depth, compression, tile side and alpha, in that
    // order. Where fewer are given, the defaults make uncompressed strips of 4 rows.
    const TTIFFKind kinds[] = {
        {PHOTOMETRIC_RGB, 3, 8},
        {PHOTOMETRIC_RGB, 3, 8, COMPRESSION_LZW},
        {PHOTOMETRIC_RGB, 4, 8, COMPRESSION_LZW, 0, true},
        {PHOTOMETRIC_RGB, 3, 16},
        {PHOTOMETRIC_MINISBLACK, 1, 8},
        {PHOTOMETRIC_MINISWHITE, 1, 1, COMPRESSION_LZW},
        {PHOTOMETRIC_MINISBLACK, 2, 8, COMPRESSION_NONE, 0, true},
        {PHOTOMETRIC_PALETTE, 1, 8},
        {PHOTOMETRIC_PALETTE, 1, 4, COMPRESSION_LZW},
        {PHOTOMETRIC_RGB, 3, 8, COMPRESSION_NONE, 16},
        {PHOTOMETRIC_RGB, 4, 8, COMPRESSION_LZW, 16, true},
    };
    TSeeds seeds;
    for (const TTIFFKind& kind : kinds)
        seeds.push_back(TIFFFile(stage, kind));
    // Tiles that end where the picture does, and alpha that the colours are multiplied with.
    seeds.push_back(TIFFFile(stage, {PHOTOMETRIC_RGB, 4, 8, COMPRESSION_LZW, 16, true}, 32, 32));
    seeds.push_back(TIFFFile(stage, {PHOTOMETRIC_RGB, 4, 8, COMPRESSION_NONE, 0, true, true}));
    // The other codecs, with differences along the rows for one; planes apart in strips and tiles; colours and their
    // differences, subsampled or not, compressed by JPEG or not; CMYK; floating point, which Qt reads; and a page
    // after the first.
    const TTIFFKind more[] = {
        {.Photometric = PHOTOMETRIC_RGB, .Samples = 3, .Depth = 8, .Compression = COMPRESSION_JPEG, .RowsPerStrip = 8},
        {.Photometric = PHOTOMETRIC_MINISBLACK, .Samples = 1, .Depth = 8, .Compression = COMPRESSION_JPEG, .Tile = 16},
        {.Photometric = PHOTOMETRIC_RGB, .Samples = 3, .Depth = 8, .Compression = COMPRESSION_ADOBE_DEFLATE},
        {.Photometric = PHOTOMETRIC_RGB,
         .Samples = 4,
         .Depth = 16,
         .Compression = COMPRESSION_ADOBE_DEFLATE,
         .Alpha = true,
         .Predictor = PREDICTOR_HORIZONTAL},
        {.Photometric = PHOTOMETRIC_RGB, .Samples = 3, .Depth = 8, .Compression = COMPRESSION_PACKBITS},
        {.Photometric = PHOTOMETRIC_MINISWHITE, .Samples = 1, .Depth = 1, .Compression = COMPRESSION_CCITTFAX3},
        {.Photometric = PHOTOMETRIC_MINISWHITE, .Samples = 1, .Depth = 1, .Compression = COMPRESSION_CCITTFAX4},
        {.Photometric = PHOTOMETRIC_YCBCR,
         .Samples = 3,
         .Depth = 8,
         .Compression = COMPRESSION_JPEG,
         .RowsPerStrip = 16,
         .Subsampled = true},
        {.Photometric = PHOTOMETRIC_YCBCR,
         .Samples = 3,
         .Depth = 8,
         .Compression = COMPRESSION_LZW,
         .Subsampled = true},
        {.Photometric = PHOTOMETRIC_YCBCR, .Samples = 3, .Depth = 8},
        {.Photometric = PHOTOMETRIC_SEPARATED, .Samples = 4, .Depth = 8, .Compression = COMPRESSION_LZW},
        {.Photometric = PHOTOMETRIC_RGB,
         .Samples = 4,
         .Depth = 8,
         .Compression = COMPRESSION_LZW,
         .Alpha = true,
         .Planar = PLANARCONFIG_SEPARATE},
        {.Photometric = PHOTOMETRIC_MINISBLACK,
         .Samples = 2,
         .Depth = 16,
         .Compression = COMPRESSION_ADOBE_DEFLATE,
         .Alpha = true,
         .Planar = PLANARCONFIG_SEPARATE,
         .RowsPerStrip = 19},
        {.Photometric = PHOTOMETRIC_RGB,
         .Samples = 3,
         .Depth = 8,
         .Compression = COMPRESSION_LZW,
         .Tile = 16,
         .Planar = PLANARCONFIG_SEPARATE},
        {.Photometric = PHOTOMETRIC_RGB, .Samples = 3, .Depth = 32, .SampleFormat = SAMPLEFORMAT_IEEEFP},
        {.Photometric = PHOTOMETRIC_RGB, .Samples = 3, .Depth = 8, .Compression = COMPRESSION_LZW, .SecondPage = true},
    };
    for (const TTIFFKind& kind : more)
        seeds.push_back(TIFFFile(stage, kind));
    return seeds;
}

TSeeds TargaPictures(const TFuzzStage&)
{
    // Each row has a run and a group of single pixels: 84 repeats one pixel 5 times and 07
    // announces 8 pixels in 24 bytes, 13 together. No packet crosses the end of a row.
    QByteArray packed;
    for (int y = 0; y < 11; ++y)
        packed += Hex("84") + Noise(3, unsigned(y)) + Hex("07") + Noise(24, unsigned(y + 20));
    // Types 2 and 3 are plain true colour and grey, and 10 is packed true colour. In the
    // descriptor, 20 puts the top row first and the low digit counts the alpha bits, 8 in the
    // second seed.
    return {
        TargaFile(2, 24, 0, Noise(13 * 11 * 3, 1)),
        TargaFile(2, 32, 0x28, Noise(13 * 11 * 4, 2)),
        TargaFile(2, 16, 0x20, Noise(13 * 11 * 2, 3)),
        TargaFile(3, 8, 0, Noise(13 * 11, 4)),
        TargaFile(10, 24, 0x20, packed),
        Hex("00 00 0A 0000000000 00000000 0200 0200 20 28  82 102030FF 00 40506080"),
        Hex("00 01 01 0000020018 00000000 0200 0100 08 00  102030 405060  00 01"),
    };
}

TSeeds IconPictures(const TFuzzStage&)
{
    // One icon has noise in its alpha and an odd size; the other is opaque and square.
    return {EncodeImage(NoiseImage(13, 11, QImage::Format_ARGB32), "ico"),
            EncodeImage(NoiseImage(32, 32, QImage::Format_RGB32), "ico")};
}

TSeeds JPEGPictures(const TFuzzStage&)
{
    // The enlarged picture has sides that are no multiple of 8, 43 being 5 * 8 + 3 and 37 being 4
    // * 8 + 5, so the blocks at the right and bottom edges are only partly used.
    const QImage picture = NoiseImage(13, 11, QImage::Format_RGB32).scaled(43, 37);
    TSeeds seeds;
    for (const TJPEGOptions& options :
         {TJPEGOptions{}, TJPEGOptions{.Progressive = true}, TJPEGOptions{.ColorSpace = ioJPEG_GRAYLEV}}) {
        TMemoryStream file;
        EncodeJPEG(file, picture, options);
        seeds.push_back(file.Data());
    }
    return seeds;
}

}  // namespace Lumora::Testing::Seeds
