#pragma once

#include "Chore/Core/Benchmark.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "Objects/Base/BaseBitmapSlideShowObject.h"
#include "Objects/Base/PictureLoading.h"
#include "Platform/Runtime/WorkerPool.h"

namespace Lumora {

/// Reads, decodes and converts one picture for playback on a worker, and scales it to the screen when asked, from
/// the moment its object is taken into preparation. The worker sees only the copies in the request. Destroying the
/// preparation takes back work that has not begun and waits for work that runs.
class TPicturePreparation {
public:
    struct TRequest {
        TPictureRequest Picture;
        TRect ScreenRect;
        TPictureFit Fit;
        /// Decode the picture, where its format allows it, no larger than its target on the screen needs.
        bool Reduce = true;
        /// Give every pixel full alpha.
        bool Opaque = true;
        /// Fit the picture to the screen as well.
        bool Scale = true;
    };

    /// Hands the work to the pool.
    explicit TPicturePreparation(TRequest request);
    ~TPicturePreparation();

    /// Whether the picture is there to be taken, or has failed; never blocks.
    bool Finished() const { return m_job.Finished(); }
    /// The prepared picture, once: waits for it when it is not finished, and makes it on this thread when no worker
    /// has begun it. Empty when it could not be read or scaled.
    std::optional<TPreparedPicture> Take();

private:
    // Destroyed after the job, which may still write it.
    std::unique_ptr<std::optional<TPreparedPicture>> m_outcome;
    TWorkerJob m_job;
};

}  // namespace Lumora

namespace Lumora::PicturePreparation {

/// Makes the picture as the worker does; for any thread. Throws what loading or scaling throws.
TPreparedPicture Prepare(const TPicturePreparation::TRequest& request);

/// Where a preparation step that a worker may have done ahead gets its result.
enum class TStepSource {
    /// It does the work on the main thread.
    MainThread,
    /// It takes what a finished worker has made, or finds its work done: that costs next to nothing.
    FinishedWorker,
    /// It waits for a worker that has not finished, or does the work itself when none has begun.
    UnfinishedWorker,
};

/// What a step is expected to cost that finds its work done by a worker and measures nothing.
constexpr int DoneAheadEstimate = 1;

/// Of the step's job, or main-thread work when there is none.
template <typename Work>
TStepSource SourceOf(const Work* work)
{
    if (!work)
        return TStepSource::MainThread;
    return work->Finished() ? TStepSource::FinishedWorker : TStepSource::UnfinishedWorker;
}

/// The step's expected duration: that of the work, that of taking a worker's result, or beyond any budget while the
/// worker is at it, so that the step runs ahead of time only once the work is done.
inline int StepEstimate(TStepSource source, int workEstimate, int takeEstimate)
{
    switch (source) {
    case TStepSource::MainThread: return workEstimate;
    case TStepSource::FinishedWorker: return takeEstimate;
    case TStepSource::UnfinishedWorker: break;
    }
    return IPreparedAhead::PendingEstimate;
}

/// Runs the step and returns its result. Work on the main thread is measured under workName, a take of a finished
/// worker's result under takeName (not at all without one), so that a cheap take never tells the estimate of the
/// real work that it is cheap. A wait for a worker says nothing of what either costs and is not measured.
template <typename Step>
bool MeasureStep(TBenchmark& benchmark, TStepSource source, const char* workName, const char* takeName,
                 TBenchmarkValue size, Step&& step)
{
    if (source == TStepSource::MainThread)
        return benchmark.Measure(workName, std::move(size), std::forward<Step>(step));
    if (source == TStepSource::FinishedWorker && takeName)
        return benchmark.Measure(takeName, std::move(size), std::forward<Step>(step));
    return step();
}

/// The workers, started on first use. Shutting down waits for what they run and leaves queued work to its owners; a
/// caller that still holds the pool keeps it until it lets go, and the work it submits then runs when its handle waits.
std::shared_ptr<TWorkerPool> Pool();
void ShutDown();

}  // namespace Lumora::PicturePreparation
