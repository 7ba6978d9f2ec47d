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

void MovingTextOverPicture(benchmark::State& state)
{
    const QTemporaryDir folder;
    TBitmap(TBitmap32(FullHD.width(), FullHD.height(), clBlue32)).SaveToFile(folder.filePath("sky.bmp"));

    TSlideShow show;
    TSlideShowObjectList& group = show.Objects.AddNew<TParallelSlideShowObject>().CreateCollection();
    auto& picture = group.AddNew<TPicSlideShowObject>();
    picture.SetFilename(folder.filePath("sky.bmp"));
    picture.SetDuration(ShowLength);
    auto& text = group.AddNew<TTextSlideShowObject>();
    text.SetText("Über den Dächern der Stadt geht die Sonne auf, und die Straßen füllen sich mit Leben.");
    text.SetDuration(ShowLength);
    text.CreateMoveable();
    text.GetMoveable()->AddKey(2000, {700'000, 800'000});

    TSteppedPlayer player(show);
    player.Pass();
    player.Pass();
    if (text.RectAffected().IsEmpty() || picture.RectAffected().IsEmpty())
        state.SkipWithError("The show does not play");
    for (auto _ : state)
        player.Pass();
}

const bool added = AddFigures({{"player pass: moving text over a still picture, 1080p", MovingTextOverPicture, 6,
                                "QPainter blend", PainterBlend1080p}});

}  // namespace

}  // namespace Lumora::Benchmarks
