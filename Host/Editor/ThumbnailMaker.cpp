#include "Host/Editor/ThumbnailMaker.h"

#include "Chore/Document/SlideShowObjectList.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Media/ThumbnailInterface.h"

#include <QCoreApplication>
#include <QEvent>

namespace Lumora {

namespace {

/// The worker's word that its thumbnail is done. It carries nothing: all that the job made is read after the worker
/// has been joined.
const auto JobDone = QEvent::Type(QEvent::registerEventType());

}  // namespace

struct TThumbnailMaker::TJob {
    TGuardedPtr<TSlideShowObject> Original;
    TSlideShowThumbnailInfo Info;
    std::unique_ptr<TSlideShowObject> Copy;
    bool Succeeded = false;

    IThumbnail& Result() const { return dynamic_cast<IThumbnail&>(*Copy); }
    void Run()
    {
        Succeeded = Succeeds([this] { return Result().CreateThumbnail(Info); });
    }
};

TThumbnailMaker::TThumbnailMaker()
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, [this] { CatchAndReport([this] { StartNext(); }); });
}

TThumbnailMaker::~TThumbnailMaker() = default;

void TThumbnailMaker::Request(TSlideShowObject& object)
{
    if (Is<IThumbnail>(&object))
        m_waiting.emplace_back(&object);
    if (const TSlideShowObjectList* children = object.ChildList()) {
        for (TSlideShowObject* child : *children)
            Request(*child);
    }
    if (!m_next.isActive())
        m_next.start();
}

void TThumbnailMaker::SetPaused(bool paused)
{
    m_paused = paused;
    m_next.start();
}

/// Looks at one object only, so that a long queue leaves the window its turns.
void TThumbnailMaker::StartNext()
{
    if (m_job || m_paused || m_waiting.empty())
        return;
    auto job = std::make_unique<TJob>();
    job->Original = m_waiting.front();
    m_waiting.pop_front();
    m_next.start();

    const auto* source = dynamic_cast<IThumbnail*>(job->Original.get());
    if (!source || !source->HasThumbnail() || !job->Info.Init(*job->Original) || source->IsThumbnailUpToDate(job->Info))
        return;
    job->Copy = job->Original->CloneWithChildren();
    m_job = std::move(job);
    if (!source->CanCreateThumbnailThreadSave()) {
        m_job->Run();
        Finish();
        return;
    }
    m_job->Copy->SetOwner(nullptr);
    m_worker = std::jthread([this, &job = *m_job] {
        job.Run();
        QCoreApplication::postEvent(this, new QEvent(JobDone));
    });
}

void TThumbnailMaker::customEvent(QEvent*)
{
    // No other event of a user's type comes here.
    CatchAndReport([this] { Finish(); });
}

void TThumbnailMaker::Finish()
{
    if (m_worker.joinable())
        m_worker.join();
    const auto job = std::move(m_job);
    m_next.start();

    // The thumbnail of a file that is out of reach just now is worth keeping.
    auto* target = dynamic_cast<IThumbnail*>(job->Original.get());
    if (!target || (!job->Succeeded && target->ThumbnailCreated()))
        return;
    target->GetThumbnailHelper()->Assign(*job->Result().GetThumbnailHelper());
    if (OnThumbnailChanged)
        OnThumbnailChanged(*job->Original);
}

}  // namespace Lumora
