#pragma once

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
        /// Decode a JPEG no larger than the picture's target on the screen needs.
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

/// The workers, started on first use. Shutting down waits for what they run and leaves queued work to its owners.
TWorkerPool& Pool();
void ShutDown();

}  // namespace Lumora::PicturePreparation
