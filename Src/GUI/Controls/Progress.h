#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Clock.h"

#include <memory>
#include <vector>

namespace Lumora {

/// One task of a long operation. Its events fire only for a value that has changed.
class TSingleProgress : public TObject {
    LUMORA_CLASS(TSingleProgress, TObject)
public:
    TNotifyEvent OnProgress;
    TNotifyEvent OnMinMaxChanged;
    /// For the title too.
    TNotifyEvent OnCaptionChanged;
    /// Where a display keeps the task's row.
    TGuardedPtr<TObject> Data;

    TSingleProgress(int min, int max, QString title) : m_min(min), m_max(max), m_title(std::move(title)) {}

    int Position() const { return m_position; }
    void SetPosition(int position) { Change(m_position, position, OnProgress); }
    int Min() const { return m_min; }
    void SetMin(int min) { Change(m_min, min, OnMinMaxChanged); }
    int Max() const { return m_max; }
    void SetMax(int max) { Change(m_max, max, OnMinMaxChanged); }
    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title) { Change(m_title, title, OnCaptionChanged); }
    /// The text of the present step.
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { Change(m_caption, caption, OnCaptionChanged); }

    virtual void Next(const QString& caption, int step = 1);
    virtual void Ready() { SetPosition(m_max); }
    /// Fires only OnProgress.
    virtual void SetPositionAndCaption(int position, const QString& caption);

    /// The title, then the caption.
    QString GetCaption() const;
    /// 0 for an empty range.
    float GetPercent() const;

private:
    template <typename T>
    void Change(T& field, const T& value, const TNotifyEvent& event)
    {
        if (field == value)
            return;
        field = value;
        if (event)
            event(this);
    }

    int m_position = 0;
    int m_min;
    int m_max;
    QString m_title;
    QString m_caption;
};

using TProgressList = std::vector<std::unique_ptr<TSingleProgress>>;
using TOnProgressNotifyEvent = std::function<void(TObject* sender, TSingleProgress* task)>;

/// The tasks of a long operation on the main thread. It passes their events on, and can keep the program responsive
/// while they advance; what runs then must free neither the task nor this object.
class TProgress : public TObject {
    LUMORA_CLASS(TProgress, TObject)
public:
    /// For the operation to look at between its steps; nothing clears it.
    bool Cancelled = false;
    /// Whether pending events are processed when a task advances, at most once per delay.
    bool ProcessMessages = false;
    Cardinal MinProcessMessagesDelay = 500;

    TOnProgressNotifyEvent OnProgress;
    TOnProgressNotifyEvent OnMinMaxChanged;
    TOnProgressNotifyEvent OnCaptionChanged;
    TOnProgressNotifyEvent OnProgressAdded;
    /// A task is about to be freed, and has been.
    TOnProgressNotifyEvent OnProgressDelete;
    TNotifyEvent OnProgressDeleted;

    const TProgressList& Tasks() const { return m_tasks; }
    /// -1 when it is not one of the tasks.
    int GetProgressIndex(const TSingleProgress* task) const;

    virtual TSingleProgress* AddProgress(int min, int max, const QString& title = {});
    virtual TSingleProgress* AddProgressObject(std::unique_ptr<TSingleProgress> task);
    /// Ignores what is not one of the tasks.
    virtual void DeleteProgress(TSingleProgress* task);
    virtual void DeleteAndNilProgress(TSingleProgress*& task);

    void Cancel() { Cancelled = true; }

protected:
    virtual void ProgressEvent(TSingleProgress* task);
    virtual void MinMaxChangeEvent(TSingleProgress* task) { Fire(OnMinMaxChanged, task); }
    virtual void CaptionChangeEvent(TSingleProgress* task) { Fire(OnCaptionChanged, task); }

private:
    void Fire(const TOnProgressNotifyEvent& event, TSingleProgress* task);

    TProgressList m_tasks;
    Int64 m_lastProcessMessages = GetTickCount();
};

}  // namespace Lumora
