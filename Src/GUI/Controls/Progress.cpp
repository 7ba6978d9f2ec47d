#include "GUI/Controls/Progress.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace Lumora {

void TSingleProgress::Next(const QString& caption, int step)
{
    SetCaption(caption);
    SetPosition(Saturate(Int64(m_position) + step));
}

void TSingleProgress::SetPositionAndCaption(int position, const QString& caption)
{
    if (position == m_position && caption == m_caption)
        return;
    m_position = position;
    m_caption = caption;
    if (OnProgress)
        OnProgress(this);
}

QString TSingleProgress::GetCaption() const
{
    return m_title.isEmpty() ? m_caption : m_title + u' ' + m_caption;
}

float TSingleProgress::GetPercent() const
{
    return m_max == m_min ? 0 : float(Quotient(Int64(m_position) - m_min, Int64(m_max) - m_min) * 100);
}

int TProgress::GetProgressIndex(const TSingleProgress* task) const
{
    const auto found = std::ranges::find(m_tasks, task, &std::unique_ptr<TSingleProgress>::get);
    return found == m_tasks.end() ? -1 : int(found - m_tasks.begin());
}

TSingleProgress* TProgress::AddProgress(int min, int max, const QString& title)
{
    return AddProgressObject(std::make_unique<TSingleProgress>(min, max, title));
}

TSingleProgress* TProgress::AddProgressObject(std::unique_ptr<TSingleProgress> newTask)
{
    TSingleProgress* task = m_tasks.emplace_back(std::move(newTask)).get();
    task->OnProgress = [this, task](TObject*) { ProgressEvent(task); };
    task->OnMinMaxChanged = [this, task](TObject*) { MinMaxChangeEvent(task); };
    task->OnCaptionChanged = [this, task](TObject*) { CaptionChangeEvent(task); };
    Fire(OnProgressAdded, task);
    return task;
}

void TProgress::DeleteProgress(TSingleProgress* task)
{
    if (GetProgressIndex(task) < 0)
        return;
    Fire(OnProgressDelete, task);
    std::erase_if(m_tasks, [task](const auto& listed) { return listed.get() == task; });
    if (OnProgressDeleted)
        OnProgressDeleted(this);
}

void TProgress::DeleteAndNilProgress(TSingleProgress*& task)
{
    DeleteProgress(task);
    task = nullptr;
}

void TProgress::ProgressEvent(TSingleProgress* task)
{
    if (ProcessMessages && GetTickCount() - m_lastProcessMessages > MinProcessMessagesDelay) {
        QCoreApplication::processEvents();
        m_lastProcessMessages = GetTickCount();
    }
    Fire(OnProgress, task);
}

void TProgress::Fire(const TOnProgressNotifyEvent& event, TSingleProgress* task)
{
    if (event)
        event(this, task);
}

}  // namespace Lumora
