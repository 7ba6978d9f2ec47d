#pragma once

#include "Chore/Document/SlideShowObject.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <thread>

namespace Lumora {

/// Brings the thumbnails of a document's objects up to date, one after another, on a thread of its own. That thread
/// only ever sees a copy that knows no document, so the objects may be edited and deleted meanwhile.
class TThumbnailMaker : public QObject {
public:
    /// The object has a new thumbnail, or has turned out to have none.
    std::function<void(TSlideShowObject& object)> OnThumbnailChanged;

    TThumbnailMaker();
    /// Waits for the thumbnail that is being made.
    ~TThumbnailMaker() override;

    /// For the object and all that is below it.
    void Request(TSlideShowObject& object);
    /// While paused it begins no further thumbnail.
    void SetPaused(bool paused);
    bool Idle() const { return !m_job && m_waiting.empty(); }

protected:
    void customEvent(QEvent* event) override;

private:
    struct TJob;

    void StartNext();
    void Finish();

    std::deque<TGuardedPtr<TSlideShowObject>> m_waiting;
    bool m_paused = false;
    QTimer m_next;
    /// The worker's alone until it has been joined.
    std::unique_ptr<TJob> m_job;
    std::jthread m_worker;
};

}  // namespace Lumora
