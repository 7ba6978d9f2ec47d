/*
 * Times transitions and a particle pass on a 1920 x 1080 frame, to be set against a QPainter
 * blend. MeanFrame drives a TTransitionRun, which sets the transition up once and then draws
 * frames spread over its run. FindSlowest times the same kind of run to pick the class that
 * SlowestTransition measures, while the particles are stepped by a fake player.
 */
#include "Benchmarks/Figure.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/SlideShow.h"
#include "Objects/Pictures/ParticleSlideShowObject.h"
#include "Objects/Transitions/RandomTransition.h"
#include "Objects/Transitions/TransitionPluginList.h"
#include "Objects/Transitions/WipeTransitions.h"
#include "Tests/Support/FakePlayer.h"

#include <QDir>
#include <QElapsedTimer>

namespace Lumora::Benchmarks {

namespace {

/// Draws frames from all over a transition's run.
class TTransitionRun {
public:
    static constexpr int Frames = 16;

    explicit TTransitionRun(TTransitionPlugin& transition) : m_transition(transition)
    {
        transition.Init(m_frame.BoundsRect(), m_picture);
    }

    void DrawNextFrame()
    {
        // The middle of one of 16 equal slices, so neither the very start nor the end is drawn: a
        // Duration of 1600 gives 50, 150 and so on to 1550, then 50 again.
        const int time = m_transition.Duration * (2 * (m_next++ % Frames) + 1) / (2 * Frames);
        m_transition.InitDrawTransition(time, m_frame);
        m_transition.DrawTransition(time, m_frame);
    }

private:
    TTransitionPlugin& m_transition;
    TBitmap32 m_frame{1920, 1080, clBlack32};
    TBitmap32 m_picture{1920, 1080, clRed32};
    int m_next = 0;
};

void MeanFrame(benchmark::State& state, TTransitionPlugin& transition)
{
    TTransitionRun run(transition);
    // A batch counts as 16 iterations, so the time reported is that of a mean frame, and measuring
    // stops only after whole runs.
    while (state.KeepRunningBatch(TTransitionRun::Frames)) {
        for (int i = 0; i < TTransitionRun::Frames; ++i)
            run.DrawNextFrame();
    }
}

const TClass* FindSlowest()
{
    std::pair<qint64, const TClass*> slowest;
    for (const auto& transition : TTransitionPluginList(*SlideShowGlobals::SlideShowPlugins)) {
        if (Is<TRandomTransitionPlugin>(transition.get()))
            continue;
        TTransitionRun run(*transition);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 2 * TTransitionRun::Frames; ++i)
            run.DrawNextFrame();
        // Pairs compare by time first. Init ran in the constructor, before the timer started, and
        // does not count.
        slowest = std::max(slowest, {timer.nsecsElapsed(), transition->ClassType()});
    }
    return slowest.second;
}

void CrossFade(benchmark::State& state)
{
    TAlphablendingTransitionPlugin fade;
    MeanFrame(state, fade);
}

void SlowestTransition(benchmark::State& state)
{
    // Static, because the benchmark library may call this function several times while it settles
    // the number of iterations.
    static const TClass* const slowest = FindSlowest();
    const auto transition = slowest->Create<TTransitionPlugin>();
    MeanFrame(state, *transition);
    state.SetLabel(transition->Caption().toStdString());
}

void ParticlePass(benchmark::State& state)
{
    TSlideShow show;
    Testing::TFakePlayer player(&show, {1920, 1080});
    auto& snow = show.Objects.AddNew<TParticleSlideShowObject>();
    snow.Filenames = QDir::temp().filePath("flake.png");
    snow.ParticleCount = 200;
    TBitmap32(64, 64, SetAlpha(clWhite32, 180)).Image().save(snow.Filenames);
    snow.InitializeAll(player);
    if (!snow.Initialized())
        state.SkipWithError("not prepared");
    // After SkipWithError this loop runs no pass.
    for (auto _ : state) {
        player.Time += 16;
        snow.RestoreBackground(player);
        snow.Play(player, false);
    }
}

const bool added = AddFigures({
    {"cross-fade, 1080p", CrossFade, 1.5, "QPainter blend", PainterBlend1080p},
    {"slowest transition, 1080p", SlowestTransition, 8, "QPainter blend", PainterBlend1080p},
    {"200 particles, 1080p", ParticlePass, 8, "QPainter blend", PainterBlend1080p},
});

}  // namespace

}  // namespace Lumora::Benchmarks
