#include "Host/Editor/ThumbnailMaker.h"

#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/SlideShowObjectList.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Media/ThumbnailInterface.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <atomic>
#include <thread>

namespace Lumora {

namespace {

/// The worker's word that its thumbnail is done. It carries nothing: all that the job made is read after the worker
/// has been joined.
const auto JobDone = QEvent::Type(QEvent::registerEventType());
constexpr int MostWorkers = 16;
constexpr int WaitingPerWorker = 4;
/// How many thumbnails the workers make between two times that what they freed is given back; while they make them,
/// each holds on to what its own decodes freed.
constexpr int ThumbnailsPerReturn = 16;

/// What a thumbnail is made from: the files that the object names, the document that relative names are resolved
/// against, and the thumbnail settings in their stored form.
struct TThumbnailSource {
    QStringList Files;
    QString SlideShowFilename;
    QByteArray Settings;

    bool operator==(const TThumbnailSource&) const = default;
};

TThumbnailSource SourceOf(const TSlideShowObject& object, const TSlideShowThumbnailInfo& info)
{
    TThumbnailSource source;
    if (const auto* files = dynamic_cast<const IFilename*>(&object))
        source.Files = files->GetAllRawFilenames();
    source.SlideShowFilename = info.SlideShowFilename;
    if (info.ThumbnailProperties) {
        TMemoryStream settings;
        info.ThumbnailProperties->SaveToStream(settings, QBFFileFormat, QBFFileFormatVersion);
        source.Settings = settings.Data();
    }
    return source;
}

}  // namespace

struct TThumbnailMaker::TJob {
    TGuardedPtr<TSlideShowObject> Original;
    TSlideShowThumbnailInfo Info;
    /// What the object named when the copy was made.
    TThumbnailSource Source;
    std::unique_ptr<TSlideShowObject> Copy;
    bool Succeeded = false;
    /// Set by the worker when it is through with the job.
    std::atomic<bool> Done = false;
    /// Last, so that it is waited for before the rest goes.
    TWorkerJob Worker;

    IThumbnail& Result() const { return dynamic_cast<IThumbnail&>(*Copy); }
    void Run(bool returnFreed = false)
    {
        {
            // The picture at its full size is gone once its thumbnail is made.
            const FullSizeDecodes::TScope decoding;
            Succeeded = Succeeds([this] { return Result().CreateThumbnail(Info); });
        }
        // Before the job is done, since the window waits for a job that is done to be left by its worker.
        if (returnFreed)
            ReturnFreedMemory();
        Done = true;
    }
};

int TThumbnailMaker::DefaultWorkers()
{
    // One core stays with the window.
    return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, MostWorkers);
}

// The window keeps its core by the number of workers: at a lower priority they would fall behind other programs.
TThumbnailMaker::TThumbnailMaker(int workers) : m_workers(std::max(workers, 1)), m_pool(m_workers, wpAsStarter)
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

int TThumbnailMaker::Running() const
{
    return int(std::ranges::count_if(m_jobs, [](const auto& job) { return !job->Done; }));
}

/// Looks at one object only, so that a long queue leaves the window its turns.
void TThumbnailMaker::StartNext()
{
    // Finished ones wait for those before them; they hold only their thumbnails, yet not without end.
    if (m_paused || m_waiting.empty() || Running() >= m_workers || std::ssize(m_jobs) >= m_workers * WaitingPerWorker)
        return;
    auto job = std::make_unique<TJob>();
    job->Original = m_waiting.front();
    m_waiting.pop_front();
    m_next.start();

    const auto* source = dynamic_cast<IThumbnail*>(job->Original.get());
    if (!source || !source->HasThumbnail() || !job->Info.Init(*job->Original) || source->IsThumbnailUpToDate(job->Info))
        return;
    job->Source = SourceOf(*job->Original, job->Info);
    job->Copy = job->Original->CloneWithChildren();
    TJob& added = *m_jobs.emplace_back(std::move(job));
    if (!source->CanCreateThumbnailThreadSave()) {
        added.Run();
        FinishDone();
        return;
    }
    added.Copy->SetOwner(nullptr);
    const bool returnFreed = ++m_started % ThumbnailsPerReturn == 0;
    added.Worker = m_pool.Submit([this, &added, returnFreed] {
        added.Run(returnFreed);
        QCoreApplication::postEvent(this, new QEvent(JobDone));
    });
}

void TThumbnailMaker::customEvent(QEvent*)
{
    // No other event of a user's type comes here.
    CatchAndReport([this] { FinishDone(); });
}

/// Hands over what is done, as far as nothing asked for earlier is still being made.
void TThumbnailMaker::FinishDone()
{
    m_next.start();
    while (!m_jobs.empty() && m_jobs.front()->Done) {
        const std::unique_ptr<TJob> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        job->Worker.Wait();
        Finish(*job);
    }
    // The decodes have freed their memory, yet the C library would keep it in the pools of the threads.
    if (Idle())
        ReturnFreedMemory();
}

void TThumbnailMaker::Finish(TJob& job)
{
    auto* target = dynamic_cast<IThumbnail*>(job.Original.get());
    if (!target)
        return;
    // An object that was given another file or other settings meanwhile must not show the old file's picture. It is
    // asked for again, unless a request that is still to come covers it.
    if (TSlideShowThumbnailInfo now; !now.Init(*job.Original) || SourceOf(*job.Original, now) != job.Source) {
        const TSlideShowObject* object = job.Original.get();
        const bool askedAgain =
            std::ranges::any_of(m_waiting, [&](const auto& waiting) { return waiting.get() == object; })
            || std::ranges::any_of(m_jobs, [&](const auto& later) { return later->Original.get() == object; });
        if (!askedAgain)
            m_waiting.push_back(job.Original);
        return;
    }
    // The thumbnail of a file that is out of reach just now is worth keeping.
    if (!job.Succeeded && target->ThumbnailCreated())
        return;
    target->GetThumbnailHelper()->Assign(*job.Result().GetThumbnailHelper());
    if (OnThumbnailChanged)
        OnThumbnailChanged(*job.Original);
}

}  // namespace Lumora
