#include "Benchmarks/Figure.h"
#include "Chore/Core/WinPaintBox32.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/RealTimeSlideShowPlayer.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Objects/Text/TextSlideShowObject.h"
#include "Platform/Runtime/Clock.h"

#include <QApplication>
#include <QTemporaryDir>

namespace Lumora::Benchmarks {

namespace {

constexpr QSize FullHD{1920, 1080};
constexpr int ShowLength = 100'000'000;

/// Plays pass by pass, a millisecond apart, into a paint box that is on the screen.
class TSteppedPlayer : public TRealTimeSlideShowPlayer {
public:
    explicit TSteppedPlayer(TSlideShow& show)
    {
        SetTickSource([this] { return m_now; });
        m_paintBox.resize(FullHD);
        m_paintBox.show();
        QApplication::processEvents();
        SetSlideShow(show, false);
        InitSlideShow(false, nullptr);
        StartSlideShow(0);
    }

    ~TSteppedPlayer() override
    {
        DeinitSlideShow();
        SetTickSource({});
    }

    TWinPaintBox32* GetPaintBox() override { return &m_paintBox; }

    void Pass()
    {
        ++m_now;
        MessageLoop(nullptr);
    }

private:
    TWinPaintBox32 m_paintBox;
    Int64 m_now = 0;
};

/// A picture that fills the screen and a text that moves over it, played pass by pass.
struct TMovingText {
    QTemporaryDir Folder;
    TSlideShow Show;
    std::unique_ptr<TSteppedPlayer> Player;
    bool Plays = false;

    TMovingText()
    {
        TBitmap(TBitmap32(FullHD.width(), FullHD.height(), clBlue32)).SaveToFile(Folder.filePath("sky.bmp"));
        TSlideShowObjectList& group = Show.Objects.AddNew<TParallelSlideShowObject>().CreateCollection();
        auto& picture = group.AddNew<TPicSlideShowObject>();
        picture.SetFilename(Folder.filePath("sky.bmp"));
        picture.SetDuration(ShowLength);
        auto& text = group.AddNew<TTextSlideShowObject>();
        text.SetText("Über den Dächern der Stadt geht die Sonne auf, und die Straßen füllen sich mit Leben.");
        text.SetDuration(ShowLength);
        text.CreateMoveable();
        text.GetMoveable()->AddKey(2000, {700'000, 800'000});

        Player = std::make_unique<TSteppedPlayer>(Show);
        Player->Pass();
        Player->Pass();
        Plays = !text.RectAffected().IsEmpty() && !picture.RectAffected().IsEmpty();
    }
};

/// Each pass copies whole frames, so its time follows the memory traffic of the machine, as the blend's does.
TPasses MovingTextAndBlend()
{
    const auto show = std::make_shared<TMovingText>();
    return {.Ours = [show] { show->Player->Pass(); },
            .Rival = PainterBlendPass(FullHD.width(), FullHD.height()),
            .Error = show->Plays ? QString() : "The show does not play"};
}

const bool added = AddFigures({{.Work = "player pass: moving text over a still picture, 1080p",
                                .Limit = 6,
                                .RivalName = "QPainter blend",
                                .Alternating = MovingTextAndBlend}});

}  // namespace

}  // namespace Lumora::Benchmarks
