#include "Objects/Base/PicturePreparation.h"

#include "MiscUnits/GR32_Tools.h"
#include "Platform/Runtime/MemoryBudget.h"

#include <mutex>

namespace Lumora {

namespace {

constinit std::mutex PoolLock;
/// Shared with each Submit while it runs, so that a shutdown meanwhile does not pull the pool away beneath it.
constinit std::shared_ptr<TWorkerPool> ThePool;

}  // namespace

TPicturePreparation::TPicturePreparation(TRequest request)
    : m_outcome(std::make_unique<std::optional<TPreparedPicture>>())
{
    m_job = PicturePreparation::Pool()->Submit([request = std::move(request), outcome = m_outcome.get()] {
        try {
            *outcome = PicturePreparation::Prepare(request);
        } catch (...) {
            outcome->reset();
        }
    });
}

TPicturePreparation::~TPicturePreparation() = default;

std::optional<TPreparedPicture> TPicturePreparation::Take()
{
    m_job.Wait();
    return std::exchange(*m_outcome, std::nullopt);
}

}  // namespace Lumora

namespace Lumora::PicturePreparation {

TPreparedPicture Prepare(const TPicturePreparation::TRequest& request)
{
    TPictureRequest picture = request.Picture;
    // A picture whose format can be decoded smaller (JPEG, PNG, ...) is decoded only as finely as its target on the
    // screen needs, so a 24-megapixel photo costs neither its full decode nor a share of the budget of full-size
    // decodes. It is fitted by its size in the file, as it would be at that size.
    if (request.Reduce) {
        picture.NeededSize = [fit = request.Fit, screen = request.ScreenRect](QSize full) {
            const TRect target = fit.TargetRect(full.width(), full.height(), screen);
            return QSize(target.Width(), target.Height());
        };
    }
    // The picture at its full size is gone when this ends, unless it is handed over unscaled.
    const FullSizeDecodes::TScope decoding;
    TPreparedPicture prepared;
    {
        // The decoded picture goes as soon as it is converted, so that a worker holds one at a time.
        const TPicture loaded = PictureLoading::LoadPicture(picture);
        prepared.Bitmap = GR32_Tools::PicToBitmap32(loaded);
        if (const TGraphic* graphic = loaded.Graphic();
            graphic && graphic->FullSize() != QSize(graphic->Width(), graphic->Height()))
            prepared.FullSize = graphic->FullSize();
    }
    if (request.Opaque)
        prepared.Bitmap.ResetAlpha();
    if (request.Scale) {
        prepared.Bitmap = request.Fit.Fitted(prepared.Bitmap, request.ScreenRect, true, prepared.FullSize);
        prepared.Scaled = true;
        prepared.CoversScreen = request.Fit.FillBorder;
    }
    return prepared;
}

std::shared_ptr<TWorkerPool> Pool()
{
    const std::scoped_lock locked(PoolLock);
    if (!ThePool)
        ThePool = std::make_shared<TWorkerPool>(TWorkerPool::DefaultThreadCount());
    return ThePool;
}

void ShutDown()
{
    std::shared_ptr<TWorkerPool> pool;
    {
        const std::scoped_lock locked(PoolLock);
        pool = std::move(ThePool);
    }
    // A caller that still holds the pool keeps it, but not its threads: they must not outlive the library.
    if (pool)
        pool->Join();
}

}  // namespace Lumora::PicturePreparation
