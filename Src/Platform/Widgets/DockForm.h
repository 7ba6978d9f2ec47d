#pragma once

#include "Platform/Widgets/DockControl.h"

class QToolButton;

namespace Lumora {

/// The window of a floating control; it deletes itself when the control has left. It draws its own title bar, as a
/// drag by the desktop's one could not be followed to a dock site.
class TDockForm : public TDockControl {
    LUMORA_CLASS(TDockForm, TDockControl)
public:
    /// The border and the title bar.
    static constexpr QMargins Margins{4, 24, 4, 4};
    static constexpr QSize MinimumSize{64, 48};

    explicit TDockForm(QWidget* owner = nullptr);

    void Reveal() override;

protected:
    /// Whether dragging the title bar can dock the client, or only moves the window.
    virtual bool ClientCanDock() const;

    void DoAddDockClient(TDockControl& client) override;
    void DoRemoveDockClient(TDockControl& client) override;
    void DockClientVisibilityChanged(TDockControl& client) override;

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect TitleBar() const;
    Qt::Edges EdgesAt(QPoint point) const;

    QToolButton* m_closeButton;
};

}  // namespace Lumora
