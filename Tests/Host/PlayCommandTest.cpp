/*
 * Runs the program as a child process and judges its play command from outside: by pixels,
 * recorded sound, error output and exit status. Tests that need a picture on screen start it on a
 * virtual one, after building the show in a temporary folder; the table of exit statuses does
 * without and picks the Qt platform through the environment.
 */
#include "Chore/Document/EventActions.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Runtime/FileStream.h"
#include "Tests/Host/VirtualScreen.h"
#include "Tests/Support/Sounds.h"

namespace Lumora::Testing {
namespace {

using testing::HasSubstr;

// The image is saved in the folder but the object gets the bare name, so the show must be saved in
// the same folder for the picture to be found. The returned reference belongs to the show's list.
// EXPECT is used because gtest's fatal ASSERT works only in functions returning void.
TPicSlideShowObject& AddPicture(TSlideShow& show, const TTempFolder& folder, const QString& name, TColor32 color)
{
    EXPECT_TRUE(TBitmap32(160, 90, color).Image().save(folder.Path(name)));
    auto& picture = show.Objects.AddNew<TPicSlideShowObject>();
    picture.SetFilename(name);
    return picture;
}

TEST(PlayCommand, PlaysADocumentAndObeysTheKeys)
{
    // The show waits for the viewer at every picture, so nothing depends on the machine's speed.
    const TTempFolder folder;
    TSlideShow show;
    show.SlideShowProperties.AspectWidth = 16;
    show.SlideShowProperties.AspectHeight = 9;
    // An hour in milliseconds, far longer than the test waits, so that a change of picture comes
    // from a key.
    show.SlideShowProperties.DefaultDuration = 3'600'000;
    auto& started =
        AddPicture(show, folder, "red.png", clRed32).CreateUsedEvents().AddNew<TSlideShowObjectEventObjectStarted>();
    // The first picture pauses the show as soon as it starts.
    started.CreateActions().AddNew<TPausePlayerAction>();
    AddPicture(show, folder, "blue.png", clBlue32);
    // There is no such file. The show must go on without it, still exit with 0 and name it in the
    // error output.
    show.Objects.AddNew<TPicSlideShowObject>().SetFilename("fehlt.png");
    folder.Write("song.wav", ToneFile(1000));
    show.MusicProperties.PlayList.Add("song.wav");
    ASSERT_TRUE(show.SaveToFile(folder.Path("show.qsx")));

    TVirtualScreen screen;
    screen.Environment.insert("SDL_AUDIODRIVER", "disk");
    screen.Environment.insert("SDL_DISKAUDIOFILE", folder.Write("heard.raw"));
    TChildProcess program;
    screen.Start(program, ProgramFile(), {"play", folder.Path("show.qsx")});

    // At 16:9 a width of 800 gives a height of 450, which leaves bars of 75 rows above and below
    // on 600 rows. The picture thus covers rows 75 to 524, and rows 74 and 525 are black.
    ASSERT_TRUE(screen.Shows(0, 75, clRed32)) << program.readAllStandardError().constData();
    EXPECT_TRUE(screen.Shows(799, 524, clRed32));
    EXPECT_EQ(screen.Pixel(0, 74), clBlack32);
    EXPECT_EQ(screen.Pixel(799, 525), clBlack32);
    // Silence is written as zero bytes, so they are removed before counting.
    const auto musicWasHeard = [&] { return ReadFileBytes(folder.Path("heard.raw")).replace('\0', "").size() > 1000; };
    EXPECT_TRUE(QTest::qWaitFor(musicWasHeard, Patience));

    // Space ends the pause that the first picture's event began; the arrows then go forward and
    // back.
    screen.Press("space");
    screen.Press("Right");
    ASSERT_TRUE(screen.Shows(200, 200, clBlue32));
    screen.Press("Left");
    ASSERT_TRUE(screen.Shows(200, 200, clRed32));
    screen.Press("Escape");
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_THAT(program.readAllStandardError().toStdString(), HasSubstr("lumora: Datei nicht gefunden: fehlt.png\n"));
}

TEST(PlayCommand, EndsAfterTheLastFile)
{
    const TTempFolder folder;
    folder.Write("1.wav", ToneFile(100));
    const TVirtualScreen screen;
    TChildProcess program;
    screen.Start(program, ProgramFile(), {"play", folder.Path()});
    // No key is pressed: after a tone of a tenth of a second the program has to end by itself.
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(program.readAllStandardError(), "");
}

TEST(PlayCommand, SaysSoWhenADocumentHasNothingToPlay)
{
    // Such a show is over as soon as it starts, and would be repeated at once and for ever.
    const TTempFolder folder;
    TSlideShow empty;
    ASSERT_TRUE(empty.SaveToFile(folder.Path("empty.qsx")));
    TSlideShow disabled;
    AddPicture(disabled, folder, "red.png", clRed32).SetEnabled(false);
    auto& group = disabled.Objects.AddNew<TContainerSlideShowObject>();
    // This picture is itself enabled; only its group is not. Looking at single pictures without
    // their groups would find something to play.
    group.CreateCollection().AddNew<TPicSlideShowObject>().SetFilename("red.png");
    group.SetEnabled(false);
    ASSERT_TRUE(disabled.SaveToFile(folder.Path("disabled.qsx")));
    // Guards the premise: with another default, the show would end by itself and the case would
    // prove nothing.
    ASSERT_EQ(disabled.SlideShowProperties.SlideShowEnd, sseRepeat);
    // The music fades out at the end of the show, which it has none of.
    folder.Write("Musik.wav", ToneFile(1000));
    disabled.MusicProperties.PlayList.Add("Musik.wav");
    ASSERT_TRUE(disabled.MusicProperties.CanFadeOutMusic());
    // The same disabled show is saved again with music, so a play list alone does not count as
    // something to play.
    ASSERT_TRUE(disabled.SaveToFile(folder.Path("music.qsx")));

    const TVirtualScreen screen;
    for (const char* name : {"empty.qsx", "disabled.qsx", "music.qsx"}) {
        SCOPED_TRACE(name);
        TChildProcess program;
        screen.Start(program, ProgramFile(), {"play", folder.Path(name)});
        EXPECT_EQ(program.WaitForExit(), 1);
        EXPECT_EQ(program.readAllStandardError(), "lumora: Die Lumora enthält nichts, was abgespielt werden kann: "
                                                      + folder.Path(name).toUtf8() + "\n");
    }
}

TEST(PlayCommand, ExitStatusTellsWhatWentWrong)
{
    const TTempFolder folder;
    // The calls with status 2 run on xcb, where a proper call fails for want of a screen, so wrong
    // arguments must be noticed before a screen is needed. The offscreen platform needs none and
    // gets as far as the file. The line break in a file name must not split the message in two,
    // and the suffix counts in capitals too.
    const struct {
        QStringList Arguments;
        const char* Platform;
        int Status;
        const char* Message;
    } cases[] = {{{"--help"}, "xcb", 0, ""},
                 {{}, "xcb", 2, "Aufruf"},
                 {{"play"}, "xcb", 2, "Aufruf"},
                 {{"play", "a.qsx", "b.jpg"}, "xcb", 2, "Aufruf"},
                 {{"play", "a.qsx"}, "xcb", 1, "Bildschirm"},
                 {{"/gone.qsx"}, "offscreen", 1, "nicht gefunden"},
                 {{"play", "a\n.qsx"}, "offscreen", 1, "nicht gefunden"},
                 {{"play", folder.Write("b.QSX", "QBFM")}, "offscreen", 1, "beschädigt"},
                 {{"play", folder.Path()}, "offscreen", 1, "weder Bilder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.Arguments.join(u' ')));
        TChildProcess program;
        // Going through env sets the platform for the child alone.
        program.start("env", QStringList{QString("QT_QPA_PLATFORM=") + c.Platform, ProgramFile()} + c.Arguments);
        EXPECT_EQ(program.WaitForExit(), c.Status);
        const QByteArray errors = program.readAllStandardError();
        EXPECT_THAT(errors.toStdString(), HasSubstr(c.Message));
        // For 0 and 1 the status is also the number of lines expected: none on success, exactly
        // one on failure. The usage text for 2 may have any length.
        EXPECT_TRUE(c.Status == 2 || errors.count('\n') == c.Status) << errors.constData();
    }
}

}  // namespace
}  // namespace Lumora::Testing
