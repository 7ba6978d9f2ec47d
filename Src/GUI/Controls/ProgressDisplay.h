#pragma once

#include "GUI/Controls/FileLbl.h"
#include "GUI/Controls/Progress.h"
#include "GUI/Controls/TarvoProgressBar.h"

#include <memory>
#include <vector>

namespace Lumora {

/// One row of a progress display; any control may be missing.
class TProgressInfo : public TObject {
    LUMORA_CLASS(TProgressInfo, TObject)
public:
    std::unique_ptr<TFileLabel> FileLabel;
    std::unique_ptr<TTarvoProgressBar> ProgressBar;
    /// Kept up to date where a descendant of the display has made and placed one.
    std::unique_ptr<QLabel> PercentLabel;

    virtual void FreeControls();
};

/// Shows every task of a TProgress as a caption above a bar. Changes are painted at once, as the operation may not
/// return to the event loop for a long time.
class TProgressDisplay : public QWidget, public TObject {
    LUMORA_CLASS(TProgressDisplay, TObject)
public:
    /// @name For the rows that are made or placed from now on
    /// @{
    bool ShowCaption = true;
    /// For descendants; this class makes no percent labels.
    bool ShowPercent = true;
    bool ShowProgressBar = true;
    int ProgressBarHeight = 20;
    /// The gap below each row.
    int Border = 4;
    TColor ColorFirst = clBlue;
    TColor ColorSecond = clAqua;
    TColor ColorThird = clWhite;
    /// @}

    /// A row has been brought to a new position.
    TNotifyEvent OnProgress;

    explicit TProgressDisplay(QWidget* parent = nullptr);
    ~TProgressDisplay() override;

    TProgress* Progress() const { return m_progress; }
    /// Takes over its events. Only tasks that are added from now on get a row.
    void SetProgress(TProgress* progress);
    /// The rows stay.
    virtual void DisconnectProgress();

    int ItemHeight() const;
    int ItemTop(int index) const { return ItemHeight() * index; }
    /// Null when the task has no row in this display.
    TProgressInfo* RowOf(const TSingleProgress& task) const;

    QSize sizeHint() const override;

protected:
    /// Makes the controls of the task's row anew.
    virtual void CreateItem(TSingleProgress& task);
    virtual void SetItemBounds(TSingleProgress& task);

    void resizeEvent(QResizeEvent* event) override;

private:
    void OnProgressAdded(TSingleProgress& task);
    void OnProgressDelete(TSingleProgress& task);
    void DoOnProgress(TSingleProgress& task);
    void OnCaptionChanged(TSingleProgress& task);
    void OnMinMaxChanged(TSingleProgress& task);
    void PlaceRows();
    int CaptionHeight() const;

    TGuardedPtr<TProgress> m_progress;
    std::vector<std::unique_ptr<TProgressInfo>> m_rows;
};

}  // namespace Lumora
