// Builds a show with every kind of object, from pictures and sounds that it makes itself.
// Usage: sample-show FOLDER. Then: lumora play FOLDER/Beispiel.qsx

#include "Chore/Core/ApplicationName.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Lumora.h"
#include "Media.h"
#include "Objects/Pictures/MergeSlideShowObject.h"
#include "Objects/Pictures/ParticleSlideShowObject.h"
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"
#include "Objects/Text/SimpleZoomVectorTextEffect.h"
#include "Objects/Text/TextSlideShowObject.h"
#include "Objects/Transitions/BoxPatternTransitions.h"
#include "Objects/Transitions/MaskTransitions.h"
#include "Objects/Transitions/WipeTransitions.h"

#include <QDir>
#include <QGuiApplication>

#include <iostream>

using namespace Lumora;

namespace {

// The overrides are private, so the names are reached through the IApplicationInfo interface
// alone. The data folder is "Lumora" and not the program's own name.
class TExampleInfo : public IApplicationInfo {
    QString ProgramName() const override { return "Beispiel"; }
    QString ProgramDetail() const override { return {}; }
    QString AppDataFolderName() const override { return "Lumora"; }
    QString LogoFilename() const override { return {}; }
};

// Makes the object inside the list and returns a reference to it, so that a caller can go on
// setting it up in place. Left out, the offset is 0.
template <typename Object>
Object& Add(TSlideShowObjectList& list, int duration, int offset = 0)
{
    auto& object = list.AddNew<Object>();
    object.SetDuration(duration);
    object.SetOffsetTime(offset);
    return object;
}

// Returns the list inside the new group, not the group itself, so that whatever the caller adds to
// the result lands in the group.
template <typename Group>
TSlideShowObjectList& AddGroup(TSlideShowObjectList& list, const QString& name)
{
    auto& group = list.AddNew<Group>();
    group.Name = name;
    return group.CreateCollection();
}

// The transition comes first among the template arguments because a call must name it, while the
// picture class can be left out. The picture gets no offset.
template <typename Transition, typename Picture = TExtPicSlideShowObject>
Picture& AddPicture(TSlideShowObjectList& list, const QString& file, int duration)
{
    auto& picture = Add<Picture>(list, duration);
    picture.SetFilename(file);
    picture.SetTransition(std::make_unique<Transition>());
    return picture;
}

// Takes the common base TStyledText, so one function serves free lines, the caption of a picture
// and the text in the collage.
void SetText(TStyledText& object, const QString& text, int points)
{
    TFont font{.Name = "Arial", .Style = {fsBold}};
    font.SetSize(points);
    object.SetFont(font);
    object.SetText(text);
    object.SetAlignment(taCenter);
    object.SetBorderColor(Color32(16, 16, 48));
}

// The duration must be the one the object was given, as it cannot be read through ITransparency.
// It should exceed 1800, or the keys change places: 4500 gives keys at 0, 900, 3600 and 4500, but
// 1000 would put the third key at 100, before the second.
void FadeInAndOut(ITransparency& object, int duration)
{
    object.CreateTransparency();
    // The first entry spells out std::pair so that the element type can be deduced; the others are
    // converted to it.
    for (const auto& [time, alpha] : {std::pair{0, 0}, {900, 255}, {duration - 900, 255}, {duration, 0}})
        object.GetTransparency()->AddKey(time, alpha, tvtEdge);
}

// The box spans the full width from top down to the lower edge, in fractions of the whole: a top
// of 0.8 leaves the lowest fifth.
TTextSlideShowObject& AddLine(TSlideShowObjectList& list, const QString& text, int points, double top, int offset,
                              int duration)
{
    auto& line = Add<TTextSlideShowObject>(list, duration, offset);
    SetText(line, text, points);
    line.SetPlacement({0, top, 1, 1});
    return line;
}

// Both texts lie within the 8000 of the picture: the title runs from 1200 to 7700, the line below
// it from 2800 to 7300. Whoever changes one of these times should check the sums.
void AddOpening(TSlideShowObjectList& scene)
{
    AddPicture<TAlphablendingTransitionPlugin>(scene, "Morgen.jpg", 8000);
    auto& title = AddLine(scene, "Lumora", 80, 0.12, 1200, 6500);
    title.TextEffect = std::make_unique<TComplexVectorTextEffect>();
    title.TextEffect->BlendInEffect = std::make_unique<TSimpleZoomVectorTextEffect>();
    title.TextEffect->BlendOutEffect = std::make_unique<TSimpleZoomVectorTextEffect>();
    FadeInAndOut(AddLine(scene, "Bilder, Texte und Musik – in Bewegung", 20, 0.84, 2800, 4500), 4500);
}

void AddDay(TSlideShowObjectList& chapter)
{
    using TCaptioned = TPicTextSoundCompositeSlideShowObject;
    auto& noon = AddPicture<TBoxDropsTransitionPlugin, TCaptioned>(chapter, "Mittag.jpg", 5000);
    SetText(noon, "Ein Tag am See", 32);
    noon.SetTextPosition(tpDesigned);
    noon.SetTextPlacement({0, 0.82, 1, 1});
    noon.SetSoundFilename("Glocke.wav");
    // The length stays the 5000 given above, whatever the chime lasts.
    noon.DurationFromSound = noon.FadeMusic = false;
    AddPicture<TBoxTopLeftToBottomRightTransitionPlugin>(chapter, "Herbst.jpg", 4000);
    AddPicture<TBoxSwirlSmoothTransitionPlugin>(chapter, "Abend.jpg", 4000);
    Add<TDummySlideShowObject>(chapter, 1000).SetText("Pause");
}

// The collage is a single object of the show; its tiles and caption go into a collection of its
// own.
void AddCollage(TSlideShowObjectList& list)
{
    auto& collage = Add<TMergeSlideShowObject>(list, 5000);
    collage.SetFillColor(Color32(14, 16, 34));
    collage.SetTransition(std::make_unique<TBlindTransitionPlugin>());
    // The numbers are left, top, right and bottom. The large tile ends at 0.645 and the small ones
    // begin at 0.665; the lower small tile ends at 0.675, level with the large one. Each tile is
    // as wide as it is high in fractions, 0.605 or 0.295, and so keeps the show's 16:9.
    const std::pair<const char*, TDoubleRect> tiles[] = {{"Abend.jpg", {0.04, 0.07, 0.645, 0.675}},
                                                         {"Morgen.jpg", {0.665, 0.07, 0.96, 0.365}},
                                                         {"Mittag.jpg", {0.665, 0.38, 0.96, 0.675}}};
    for (const auto& [file, placement] : tiles) {
        // CreateCollection is called anew for each tile and again for the caption, which relies on
        // its returning the same list each time.
        auto& tile = collage.CreateCollection().AddNew<TPicSlideShowObject>();
        tile.SetFilename(file);
        tile.SetFillBorder(false);
        tile.SetPlacement(placement);
    }
    auto& caption = collage.CreateCollection().AddNew<TSimpleTextSlideShowObject>();
    SetText(caption, "Collagen", 44);
    caption.SetPlacement({0, 0.77, 1, 1});
}

// The moon and the snow start at 2500 and last 11500, so they end together with the picture at
// 14000. The text ends earlier, at 6500 + 6500 = 13000.
void AddNight(TSlideShowObjectList& scene)
{
    AddPicture<TBoxDownEffect4TransitionPlugin>(scene, "Nacht.jpg", 14000);

    auto& moon = Add<TExtPicSlideShowObject>(scene, 11500, 2500);
    moon.SetFilename("Mond.png");
    // Without a transition, the moon comes and goes by its fade alone.
    moon.FreeTransition();
    moon.SetFillBorder(false);
    moon.SetBlendMode(bmTransparent);
    // 0.3 of the width and 0.54 of the height make 4.8 by 4.86 at 16:9, so the box is almost
    // square.
    moon.SetPlacement({0.05, 0, 0.35, 0.54});
    moon.CreateMoveable();
    moon.GetMoveable()->AddKey(11500, {330'000, 160'000});
    FadeInAndOut(moon, 11500);

    auto& snow = Add<TParticleSlideShowObject>(scene, 11500, 2500);
    snow.AddFilename("Flocke.png");
    snow.ParticleCount = 500;
    snow.ParticleSize = 0.012f;
    snow.Angle = 1.45f;
    snow.Speed = 0.07f;
    snow.MoveAmplitude = 0.015f;
    snow.MoveFrequency = 0.25f;
    FadeInAndOut(snow, 11500);

    FadeInAndOut(AddLine(scene, "Gute Nacht", 44, 0.8, 6500, 6500), 6500);
    scene.AddNew<TSoundSlideShowObject>().SetSoundFilename("Glocke.wav");
}

// The media are written before an object names them, and the show gets its file name before it
// gets objects, since these carry bare names such as "Morgen.jpg". The folder must end with a
// slash.
void BuildShow(const QString& folder)
{
    SampleShow::MakePictures(folder);
    SampleShow::MakeSounds(folder);

    TSlideShow show;
    show.SetFilename(folder + "Beispiel.qsx");  // the media are found beside it
    show.SlideShowProperties.AspectWidth = 16;
    show.SlideShowProperties.AspectHeight = 9;
    show.SlideShowProperties.SlideShowEnd = sseQuit;
    show.MusicProperties.PlayList.Add("Musik.wav");

    AddOpening(AddGroup<TParallelSlideShowObject>(show.Objects, "Titel"));
    AddDay(AddGroup<TContainerSlideShowObject>(show.Objects, "Tag"));
    AddCollage(show.Objects);
    AddNight(AddGroup<TParallelSlideShowObject>(show.Objects, "Nacht"));

    // A failed save is reported only by the return value; the exception carries it to main, which
    // prints it and returns 1.
    if (!show.SaveToFile(show.FileName()))
        throw Exception("Die Datei kann nicht geschrieben werden: " + show.FileName());
}

}  // namespace

// The try block is the whole body, so the library scope and the application are already destroyed
// when the handler prints. Reaching the end of the body returns 0.
int main(int argc, char** argv)
try {
    // The count is tested first, so argv[1] is read only when it is there. An existing folder is
    // fine, as mkpath succeeds for it.
    if (argc != 2 || !QDir().mkpath(argv[1]))
        throw Exception("Aufruf: sample-show ORDNER");
    // File names are appended with a plain +, which is why the slash is added here.
    const QString folder = QDir(argv[1]).absolutePath() + '/';

    // Must be set before the application is constructed, which is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");  // nothing is shown
    const QGuiApplication application(argc, argv);
    ApplicationName::SetApplicationInfo(std::make_shared<TExampleInfo>());
    const TLibraryScope library;
    SlideShowSoundSystem::InitSoundSystem(false, true);  // without a device, to measure the sounds
    BuildShow(folder);
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
