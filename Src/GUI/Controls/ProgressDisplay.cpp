/*
 * Shows the tasks of one TProgress as rows of caption and bar by hooking into its events. An added
 * task gets a row whose address goes into task.Data, and RowOf leads later events from the task
 * back to that row. Changed controls are repainted inside the handler instead of waiting for the
 * event loop. A row's place follows from the task's index, so PlaceRows runs again after a
 * deletion or a resize.
 */
#include "GUI/Controls/ProgressDisplay.h"

#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

constexpr int CaptionPadding = 4;
constexpr int PreferredWidth = 200;

/// Shows the task's caption; the title stays whole in front, and only the path after it is shortened.
bool ShowCaptionOf(const TSingleProgress& task, TFileLabel& label)
{
    const QString prefix = task.Title().isEmpty() ? QString() : task.Title() + u' ';
    // False for an unchanged text, which spares OnCaptionChanged a repaint on every progress step.
    if (label.Prefix() == prefix && label.FileName() == task.Caption())
        return false;
    label.SetPrefix(prefix);
    label.SetFileName(task.Caption());
    return true;
}

}  // namespace

void TProgressInfo::FreeControls()
{
    // Destroying a child widget also takes it out of its parent, so the display will not delete it
    // a second time. A descendant's percent label goes too, and has to be made again after
    // CreateItem.
    FileLabel.reset();
    ProgressBar.reset();
    PercentLabel.reset();
}

TProgressDisplay::TProgressDisplay(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

TProgressDisplay::~TProgressDisplay()
{
    // The handlers hold a bare this, so they must be gone before the display is.
    TProgressDisplay::DisconnectProgress();
}

void TProgressDisplay::SetProgress(TProgress* progress)
{
    // Has to be asked before DisconnectProgress, which sets m_progress to null. Connecting the
    // same object again keeps its rows.
    const bool another = progress != m_progress;
    DisconnectProgress();
    if (!progress)
        return;
    // Rows of the old tasks would lie beneath the new ones.
    if (another)
        m_rows.clear();

    const auto handler = [this](void (TProgressDisplay::*method)(TSingleProgress&)) {
        return [this, method](TObject*, TSingleProgress* task) { (this->*method)(*task); };
    };
    m_progress = progress;
    progress->OnProgress = handler(&TProgressDisplay::DoOnProgress);
    progress->OnMinMaxChanged = handler(&TProgressDisplay::OnMinMaxChanged);
    progress->OnCaptionChanged = handler(&TProgressDisplay::OnCaptionChanged);
    progress->OnProgressAdded = handler(&TProgressDisplay::OnProgressAdded);
    progress->OnProgressDelete = handler(&TProgressDisplay::OnProgressDelete);
    progress->OnProgressDeleted = [this](TObject*) { PlaceRows(); };
}

void TProgressDisplay::DisconnectProgress()
{
    if (TProgress* progress = std::exchange(m_progress, nullptr)) {
        progress->OnProgress = nullptr;
        progress->OnMinMaxChanged = nullptr;
        progress->OnCaptionChanged = nullptr;
        progress->OnProgressAdded = nullptr;
        progress->OnProgressDelete = nullptr;
        progress->OnProgressDeleted = nullptr;
    }
}

int TProgressDisplay::ItemHeight() const
{
    // With a font of 12 pixels and the default settings this is 20 + 16 + 4 = 40, so the third row
    // starts at 80.
    return (ShowProgressBar ? ProgressBarHeight : 0) + (ShowCaption ? CaptionHeight() : 0) + Border;
}

TProgressInfo* TProgressDisplay::RowOf(const TSingleProgress& task) const
{
    // Data is only compared with the rows owned here and never followed, so null or another
    // display's row gives null.
    const auto found = std::ranges::find_if(m_rows, [&](const auto& row) { return row.get() == task.Data; });
    return found == m_rows.end() ? nullptr : found->get();
}

QSize TProgressDisplay::sizeHint() const
{
    // Without tasks there is still room for one row.
    return {PreferredWidth, ItemTop(std::max(m_progress ? int(m_progress->Tasks().size()) : 0, 1))};
}

void TProgressDisplay::CreateItem(TSingleProgress& task)
{
    TProgressInfo* row = RowOf(task);
    if (!row)
        return;
    row->FreeControls();
    if (ShowCaption) {
        row->FileLabel = std::make_unique<TFileLabel>(this);
        row->FileLabel->SetSeparator("/");
        ShowCaptionOf(task, *row->FileLabel);
        // A child that is made after its parent was shown stays hidden until it is shown itself.
        row->FileLabel->show();
    }
    if (ShowProgressBar) {
        TTarvoProgressBar& bar = *(row->ProgressBar = std::make_unique<TTarvoProgressBar>(this));
        bar.SetBitmapstyle(pbsVUMeter);
        bar.SetColorFirst(ColorFirst);
        bar.SetColorSecond(ColorSecond);
        bar.SetColorThird(ColorThird);
        bar.SetMin(task.Min());
        // Comes before the position, which is cut off at the maximum: a new bar ends at 100, so
        // 150 of 200 would become 100.
        bar.SetMax(task.Max());
        bar.SetPosition(task.Position());
        bar.show();
    }
    SetItemBounds(task);
    repaint();
}

void TProgressDisplay::SetItemBounds(TSingleProgress& task)
{
    const TProgressInfo* row = RowOf(task);
    if (!row || !m_progress)
        return;
    // Counts tasks, not rows, so a task without a row leaves a gap.
    int top = ItemTop(m_progress->GetProgressIndex(&task));
    if (row->FileLabel) {
        row->FileLabel->SetBounds(0, top, width(), CaptionHeight());
        top += CaptionHeight();
    }
    if (row->ProgressBar)
        row->ProgressBar->setGeometry(0, top, width(), ProgressBarHeight);
}

void TProgressDisplay::resizeEvent(QResizeEvent*)
{
    CatchAndReport([this] { PlaceRows(); });
}

void TProgressDisplay::OnProgressAdded(TSingleProgress& task)
{
    // Data has to be set first, as CreateItem finds the row through it.
    task.Data = m_rows.emplace_back(std::make_unique<TProgressInfo>()).get();
    updateGeometry();
    CreateItem(task);
}

void TProgressDisplay::OnProgressDelete(TSingleProgress& task)
{
    // Looked up once, before anything is erased. A task without a row gives null, which matches
    // nothing, as m_rows holds no null. The other rows are placed anew when OnProgressDeleted
    // arrives.
    std::erase_if(m_rows, [doomed = RowOf(task)](const auto& row) { return row.get() == doomed; });
    updateGeometry();
}

void TProgressDisplay::DoOnProgress(TSingleProgress& task)
{
    const TProgressInfo* row = RowOf(task);
    if (row && row->ProgressBar) {
        row->ProgressBar->SetPosition(task.Position());
        // SetPosition only schedules a paint, which would wait for the event loop.
        row->ProgressBar->repaint();
    }
    if (row && row->PercentLabel) {
        row->PercentLabel->setText(Format("%.0f%%", task.GetPercent()));
        row->PercentLabel->repaint();
    }
    OnCaptionChanged(task);
    if (OnProgress)
        OnProgress(this);
}

void TProgressDisplay::OnCaptionChanged(TSingleProgress& task)
{
    const TProgressInfo* row = RowOf(task);
    if (row && row->FileLabel && ShowCaptionOf(task, *row->FileLabel))
        row->FileLabel->repaint();
}

void TProgressDisplay::OnMinMaxChanged(TSingleProgress& task)
{
    if (const TProgressInfo* row = RowOf(task); row && row->ProgressBar) {
        row->ProgressBar->SetMin(task.Min());
        row->ProgressBar->SetMax(task.Max());
        // The bar may have cut the position off at the old maximum: when that rises from 100 to
        // 200 with the task at 150, the bar still stands at 100.
        row->ProgressBar->SetPosition(task.Position());
        row->ProgressBar->repaint();
    }
}

void TProgressDisplay::PlaceRows()
{
    if (!m_progress)
        return;
    for (const auto& task : m_progress->Tasks())
        SetItemBounds(*task);
}

int TProgressDisplay::CaptionHeight() const
{
    return fontInfo().pixelSize() + CaptionPadding;
}

}  // namespace Lumora
