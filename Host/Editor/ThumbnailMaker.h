#pragma once

#include "Chore/Document/SlideShowObject.h"
#include "Platform/Runtime/WorkerPool.h"

#include <QObject>
#include <QTimer>

#include <deque>

namespace Lumora {

/// Brings the thumbnails of a document's objects up to date on worker threads, several at a time, and hands them
/// over in the order in which they were asked for. A worker only ever sees a copy that knows no document, so the
/// objects may be edited and deleted meanwhile.
class TThumbnailMaker : public QObject {
public:
    /// The object has a new thumbnail, or has turned out to have none.
    std::function<void(TSlideShowObject& object)> OnThumbnailChanged;

    /// One worker for each core but one, and no more than a few. Those that decode a picture at its full size share the
    /// memory budget of such decodes. A worker stays for picture after picture, and what the decodes free is given back
    /// to the system every so often, and when the maker falls idle.
    static int DefaultWorkers();

    explicit TThumbnailMaker(int workers = DefaultWorkers());
    /// Waits for the thumbnails that are being made.
    ~TThumbnailMaker() override;

    /// For the object and all that is below it.
    void Request(TSlideShowObject& object);
    /// While paused it begins no further thumbnail.
    void SetPaused(bool paused);
    bool Idle() const { return m_jobs.empty() && m_waiting.empty(); }
    /// How many thumbnails workers are making just now.
    int Running() const;

protected:
    void customEvent(QEvent* event) override;

private:
    struct TJob;

    void StartNext();
    void FinishDone();
    void Finish(TJob& job);

    int m_workers;
    std::deque<TGuardedPtr<TSlideShowObject>> m_waiting;
    bool m_paused = false;
    QTimer m_next;
    /// Thumbnails handed to the workers so far.
    Int64 m_started = 0;
    /// Before the jobs, which wait for their work as they go.
    TWorkerPool m_pool;
    /// In the order of the requests; a job that its worker has not yet left is the worker's alone.
    std::deque<std::unique_ptr<TJob>> m_jobs;
};

}  // namespace Lumora
