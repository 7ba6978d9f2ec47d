#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <optional>

class QToolBar;

namespace Lumora {

class TPicture;
class TScrollerWinPaintBox;

/// The zooms that the buttons and the wheel go through. There is no 13.
inline constexpr std::array<double, 30> ZoomSteps{
    1.0 / 16, 1.0 / 15, 1.0 / 14, 1.0 / 13, 1.0 / 12, 1.0 / 11, 1.0 / 10, 1.0 / 9, 1.0 / 8, 1.0 / 7,
    1.0 / 6,  1.0 / 5,  1.0 / 4,  1.0 / 3,  1.0 / 2,  1,        2,        3,       4,       5,
    6,        7,        8,        9,        10,       11,       12,       14,      15,      16};
inline constexpr double MinZoom = ZoomSteps.front();
inline constexpr double MaxZoom = ZoomSteps.back();

/// Shows a picture that can be zoomed in steps and panned by dragging.
class TPreviewPictureFrame : public QWidget, public TObject {
    LUMORA_CLASS(TPreviewPictureFrame, TObject)
public:
    /// The width of the border around the scroll box.
    static constexpr int Border = 2;

    TScrollerWinPaintBox* const ScrollBox;
    QToolBar* const ToolBar;
    QAction* const ZoomInAction;
    QAction* const ZoomOutAction;
    QAction* const ZoomToOriginalAction;

    /// Fired by every SetZoom, also when the zoom stays.
    TNotifyEvent OnZoomChanged;
    TNotifyEvent OnPictureChanged;
    /// @name Whether the picture follows the pointer; otherwise the scroll position does
    /// @{
    bool ScrollXInvert = false;
    bool ScrollYInvert = false;
    /// @}

    explicit TPreviewPictureFrame(QWidget* parent = nullptr);

    /// @name The picture, or null; the caller keeps it alive while it is shown
    /// One that cannot be decoded throws, and the previous one stays.
    /// @{
    const TPicture* Picture() const { return m_picture; }
    /// Shows it from its top left corner, at the present zoom.
    virtual void SetPicture(const TPicture* picture);
    /// For a picture that has changed in place: the scrolled area and the position in it stay.
    void UpdatePicture(const TPicture* picture);
    /// @}

    double Zoom() const { return m_zoom; }
    /// The buttons and the wheel do not move a zoom that is none of the steps.
    void SetZoom(double zoom);

    /// Sizes the scrolled area for the picture and the zoom.
    virtual void InitZoom();
    /// The same, after scrolling to the top left corner.
    void InitPicture();

private:
    void TakePicture(const TPicture* picture);
    void PictureChanged();
    QSize ZoomedSize() const;
    void StepZoom(int direction);
    void PaintPicture();
    void MouseDown(const QMouseEvent& event);
    void MouseMove(const QMouseEvent& event);
    void TurnWheel(int angle);

    const TPicture* m_picture = nullptr;
    /// A JPEG keeps only its file, and would be decoded again at every step of a drag.
    QImage m_pixels;
    double m_zoom = 1;
    QPoint m_lastPointer;
    /// The part of the wheel's turn that makes no whole notch yet.
    int m_wheelAngle = 0;
    /// When the first notch of the present series came.
    std::optional<Int64> m_lastWheelTicks;
};

/// The same with a button that the window around it closes itself on.
class TPreviewWindowPictureFrame : public TPreviewPictureFrame {
    LUMORA_CLASS(TPreviewWindowPictureFrame, TPreviewPictureFrame)
public:
    QAction* const ExitAction;

    explicit TPreviewWindowPictureFrame(QWidget* parent = nullptr);
};

}  // namespace Lumora
