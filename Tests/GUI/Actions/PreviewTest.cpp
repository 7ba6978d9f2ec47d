/*
 * Drives the preview windows for pictures and sounds and the function that opens them for a slide
 * show object. The picture tests share a fixture that shows a 100 x 50 red picture, then zoom,
 * scroll or grab pixels from its scroll box. The sound tests run a modal form, so their steps are
 * queued before Execute and run inside its event loop.
 */
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Sound/SlideShowSound.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "GUI/Actions/PreviewPictureForm.h"
#include "GUI/Actions/PreviewSlideShowObjectUnit.h"
#include "GUI/Actions/PreviewSoundForm.h"
#include "GUI/Controls/ScrollerWinPaintBox.h"
#include "MiscUnits/GUITools.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Codecs/JPEGImage.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Graphics/Bitmap.h"
#include "Tests/Support/MessageBoxes.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Sounds.h"
#include "Tests/Support/Testing.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolBar>

namespace Lumora::Testing {
namespace {

TPicture RedPicture(int width, int height)
{
    const TBitmap bitmap(TBitmap32(width, height, clRed32));
    TPicture picture;
    picture.Assign(&bitmap);
    return picture;
}

// Keeps its class through Picture.Assign, so a test can cast the picture's graphic back and read
// the count from there.
class TCountingJPEG : public TJPEGImage {
    LUMORA_CLASS(TCountingJPEG, TJPEGImage)
public:
    mutable int Decodings = 0;

    TBitmap ToBitmap() const override
    {
        ++Decodings;
        return Inherited::ToBitmap();
    }
};

/// A frame whose scroll box measures 400 x 300.
class PictureFrame : public testing::Test {
protected:
    PictureFrame()
    {
        Frame.resize(404, 304 + Frame.ToolBar->height());
        Frame.SetPicture(&Picture);
        Frame.show();
    }

    // Declared before Frame and therefore destroyed after it, since the frame holds a pointer to
    // it; Box in turn needs a finished Frame.
    TPicture Picture = RedPicture(100, 50);
    TPreviewPictureFrame Frame;
    TScrollerWinPaintBox& Box = *Frame.ScrollBox;
};

TEST_F(PictureFrame, ZoomsOnlyFromStepToStep)
{
    // Each entry holds the starting zoom, then the results of zooming in and out. 1.5 is expected
    // back unchanged both ways, 16 goes no higher and MinZoom no lower. Up and down need not
    // mirror each other: 12 leads to 14 and to 11.
    for (const auto& [from, in, out] :
         {std::array{1., 2., .5}, {12., 14., 11.}, {1.5, 1.5, 1.5}, {16., 16., 15.}, {MinZoom, 1. / 15, MinZoom}}) {
        for (const auto& [action, expected] : {std::pair{Frame.ZoomInAction, in}, {Frame.ZoomOutAction, out}}) {
            Frame.SetZoom(from);
            action->trigger();
            EXPECT_EQ(Frame.Zoom(), expected) << from;
        }
    }
    EXPECT_FALSE(Frame.ZoomOutAction->isEnabled());
    Frame.SetPicture(nullptr);
    EXPECT_FALSE(Frame.ZoomInAction->isEnabled());
}

TEST_F(PictureFrame, CentresASmallPicture)
{
    const QImage image = Box.grab().toImage();
    EXPECT_EQ(image.size(), QSize(400, 300));
    // The margins are (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125, so red covers x 150 to 249
    // and y 125 to 174.
    EXPECT_EQ(image.pixel(150, 125), clRed32);
    EXPECT_EQ(image.pixel(249, 174), clRed32);
    EXPECT_NE(image.pixel(149, 125), clRed32);
    EXPECT_NE(image.pixel(150, 124), clRed32);
}

TEST_F(PictureFrame, DecodesOnceAndPaintsAtTheLargestZoom)
{
    TCountingJPEG jpeg;
    jpeg.Assign(TJPEGImage(JPEGFile(6000, 40)));
    Picture.Assign(&jpeg);
    Frame.SetPicture(&Picture);
    Frame.SetZoom(MaxZoom);
    // Both grabs have to paint, which would show as a second decoding if the bitmap were not kept
    // between them.
    for (const int position : {0, 90'000}) {
        Box.SetScrollBarPosition(position, 0);
        EXPECT_THAT(WinColor(Box.grab().toImage().pixel(100, 100)), IsAbout(clRed));
    }
    EXPECT_EQ(dynamic_cast<TCountingJPEG&>(*Picture.Graphic()).Decodings, 1);
}

TEST_F(PictureFrame, DraggingScrollsWithinThePicture)
{
    const auto dragTo = [&](int x) {
        QTest::mouseMove(&Box, {x, 10});
        return Box.HorzScrollBar->GetPosition();
    };
    Frame.SetZoom(10);
    QTest::mousePress(&Box, Qt::LeftButton, {}, {100, 10});
    // Each move counts from the previous pointer position, not from the press, and the result
    // stops at 0: 100 to 130 gives 30, 130 to 10 gives 30 - 120, hence 0, and 10 to 50 gives 40.
    // Inverted, 50 to 60 takes 10 off.
    EXPECT_EQ(dragTo(130), 30);
    EXPECT_EQ(dragTo(10), 0);
    EXPECT_EQ(dragTo(50), 40);
    Frame.ScrollXInvert = true;
    EXPECT_EQ(dragTo(60), 30);
    QTest::mouseRelease(&Box, Qt::LeftButton);

    Frame.UpdatePicture(&Picture);
    EXPECT_EQ(Box.HorzScrollBar->GetPosition(), 30);
    Frame.SetPicture(&Picture);
    EXPECT_EQ(Box.HorzScrollBar->GetPosition(), 0);
}

TEST_F(PictureFrame, TheWheelZoomsOnceASeriesHasLasted)
{
    TFakeClock clock;
    for (const double expected : {1, 1, 2, 2}) {
        for (int half = 0; half < 2; ++half) {
            // An angle of 120 is one notch in Qt, so the two halves make one. At clock 0 and 30
            // the zoom holds, at 60 it doubles, and the notch at 90 adds nothing.
            QWheelEvent turn({}, {}, {}, {0, -60}, {}, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&Box, &turn);
        }
        EXPECT_EQ(Frame.Zoom(), expected);
        clock.Advance(30);
    }
}

TEST(PictureForm, FitsThePictureIntoTheWorkArea)
{
    const TPicture large = RedPicture(3000, 2000);
    const TPicture small = RedPicture(200, 100);
    TPreviewPictureForm form;
    form.SetPicture(&large);
    EXPECT_EQ(form.geometry(), form.screen()->availableGeometry());
    form.SetPicture(&small);
    form.show();
    EXPECT_EQ(form.PreviewWindowPictureFrame->ScrollBox->ClientRect(), (TRect{0, 0, 200, 100}));
}

TEST(SoundForm, PlaysAtOnceAndObeysItsControls)
{
    const TTempFolder folder;
    TSoundStudio studio;
    TPreviewSoundForm form;
    form.SetFilename(folder.Write("a.wav", ToneFile(3000)));
    // Execute blocks until the form closes, so this is queued first; the close() at its end is
    // what lets Execute return.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_GT(studio.Record(100).Peak(), 0);
        EXPECT_EQ(form.PositionScrollBar->maximum(), 3000);
        form.PositionScrollBar->setValue(2000);
        form.PauseAction->trigger();
        EXPECT_TRUE(form.Sound().Paused() && form.PauseAction->isChecked() && !form.PlayAction->isChecked());
        // While paused, play goes on from about 2000; triggered again while playing, it starts
        // over from the beginning.
        form.PlayAction->trigger();
        EXPECT_NEAR(form.Sound().GetTime(), 2000, 100);
        form.PlayAction->trigger();
        EXPECT_LT(form.Sound().GetTime(), 100);
        // So the timer shows the position, which must not seek.
        GUITools::SetScrollBarPos(form.PositionScrollBar, 2500);
        EXPECT_LT(form.Sound().GetTime(), 100);
        form.StopAction->trigger();
        EXPECT_FALSE(form.Sound().Playing());
        form.close();
    });
    EXPECT_TRUE(form.Execute());
}

TEST(SoundForm, OpensWithoutAFileAndWithoutASoundSystem)
{
    {
        // The block ends the form's life before the last check: the sound system is up while the
        // form exists and down afterwards.
        TPreviewSoundForm form;
        QTimer::singleShot(0, &form, &QWidget::close);
        form.Execute();
        EXPECT_EQ(form.DurationLabel->text(), "Keine Längenangabe möglich");
        EXPECT_TRUE(SlideShowSoundSystem::SoundSystemInitialized());
    }
    EXPECT_FALSE(SlideShowSoundSystem::SoundSystemInitialized());
}

TEST(PreviewObject, TellsWhatStandsInTheWay)
{
    using PreviewSlideShowObjectUnit::PreviewSlideShowObject;
    const TTempFolder folder;
    const TMessageBoxRecorder boxes;
    TSlideShow show;
    const auto preview = [&](const QString& fileName) {
        auto& picture = show.Objects.AddNew<TPicSlideShowObject>();
        picture.SetFilename(fileName);
        return PreviewSlideShowObject(&picture);
    };
    // The result does not tell whether a preview appeared: a.txt and a.jpg give true in spite of
    // their messages, the missing file gives false.
    EXPECT_FALSE(preview("gone.jpg"));
    EXPECT_TRUE(preview(folder.Write("a.txt")));
    EXPECT_TRUE(preview(folder.Write("a.jpg")));
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre("Die Datei \"gone.jpg\" kann nicht gefunden werden.",
                                                    "Originalansicht bei diesem Objekt nicht möglich.",
                                                    "Fehler bei der Originalansicht!"));
    EXPECT_FALSE(PreviewSlideShowObject(&show.Objects.AddNew<TDummySlideShowObject>()));
    EXPECT_EQ(boxes.Shown.size(), 4);

    // With its quantisation tables turned into comments, only the decoder finds fault with the file.
    preview(folder.Write("b.jpg", JPEGFile(8, 8).replace(Hex("FF DB"), Hex("FF FE"))));
    // The fifth box has index 4. If it never came, value() returns an empty text and the test
    // fails without an out-of-range access.
    EXPECT_EQ(boxes.Texts().value(4), "Fehler bei der Originalansicht!");
}

}  // namespace
}  // namespace Lumora::Testing
