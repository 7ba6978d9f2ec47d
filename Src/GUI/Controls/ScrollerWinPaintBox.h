#pragma once

#include "Chore/Core/WinPaintBox.h"

#include <QPointer>
#include <QScrollBar>

namespace Lumora {

/// A scroll bar that takes no room and stands at 0 while it is hidden.
class TWinPaintBoxScrollBar : public QScrollBar {
public:
    /// It starts hidden.
    TWinPaintBoxScrollBar(Qt::Orientation orientation, QWidget* parent);

    /// @name The size that it has when it is shown
    /// @{
    int GetWidth() const { return m_size.width(); }
    void SetWidth(int width) { Apply({width, GetHeight()}, GetVisible()); }
    int GetHeight() const { return m_size.height(); }
    void SetHeight(int height) { Apply({GetWidth(), height}, GetVisible()); }
    /// @}

    bool GetVisible() const { return !isHidden(); }
    void SetVisible(bool visible) { Apply(m_size, visible); }
    int GetPosition() const { return GetVisible() ? value() : 0; }
    void SetPosition(int position) { setValue(position); }

private:
    void Apply(QSize size, bool visible);

    QSize m_size;
};

/// A paint box that shows a part of a larger area, with scroll bars where they are needed. The owner paints the area
/// at GetPaintBoxClientRect.
class TScrollerWinPaintBox : public TWinPaintBox {
    LUMORA_CLASS(TScrollerWinPaintBox, TWinPaintBox)
public:
    TWinPaintBoxScrollBar* const HorzScrollBar;
    TWinPaintBoxScrollBar* const VertScrollBar;
    /// The visible part has moved.
    TNotifyEvent OnScroll;

    explicit TScrollerWinPaintBox(QWidget* parent = nullptr);

    /// @name The size of the area
    /// @{
    int PaintBoxWidth() const { return m_area.width(); }
    int PaintBoxHeight() const { return m_area.height(); }
    virtual void SetClientWidth(int width);
    virtual void SetClientHeight(int height);
    /// Also heeds that one bar can make the other necessary.
    void SetPaintBoxSize(int width, int height);
    /// @}

    /// @name Whether a bar may be shown
    /// @{
    bool HorzScrollBarVisible() const { return m_horzAllowed; }
    void SetHorzScrollBarVisible(bool allowed);
    bool VertScrollBarVisible() const { return m_vertAllowed; }
    void SetVertScrollBarVisible(bool allowed);
    /// @}

    /// What fills the corner between the bars. The paint box owns it.
    QWidget* Panel() const { return m_panel; }
    void SetPanel(std::unique_ptr<QWidget> panel);

    /// Without the bars.
    TRect GetClientRect() const override;
    /// Where the area lies, in client coordinates.
    TRect GetPaintBoxClientRect() const;

    /// Goes as far as the bars allow, and fires OnScroll once.
    void SetScrollBarPosition(int x, int y);
    /// Moves what is on the screen, and has the rest painted.
    void ScrollCanvas(int dx, int dy);
    /// Places the bars and the corner.
    virtual void InitScrollBars();

protected:
    /// Moves the picture to where the bars stand.
    virtual void OnScrollBarScroll();
    /// Does so, and fires OnScroll.
    virtual void OnPositionChanged();
    void Resize() override;

private:
    void UpdateBar(TWinPaintBoxScrollBar& bar, bool allowed, int excess);

    QPointer<QWidget> m_panel;
    QSize m_area{0, 0};
    bool m_horzAllowed = true;
    bool m_vertAllowed = true;
    /// The position that the picture on the screen shows.
    QPoint m_lastPosition;
};

}  // namespace Lumora
