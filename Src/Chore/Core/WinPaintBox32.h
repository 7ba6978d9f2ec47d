#pragma once

#include "Chore/Core/CustomPaintBox.h"
#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Graphics/Canvas.h"

#include <optional>

namespace Lumora {

/// A control that shows a 32-bit back buffer. The buffer is redrawn only when it has been marked invalid; an invalid
/// part of the screen is just copied from it again. All rectangles are in the buffer's pixels.
class TWinPaintBox32 : public TCustomPaintBox {
    LUMORA_CLASS(TWinPaintBox32, TCustomPaintBox)
public:
    TNotifyEvent OnPaintBuffer;
    /// For drawing on Canvas(), over the copied buffer.
    TNotifyEvent OnGDIOverlay;

    explicit TWinPaintBox32(QWidget* parent = nullptr);

    /// Always of the client size. After a change of size it is black and invalid.
    TBitmap32& Buffer();
    TCanvas BufferCanvas() { return TCanvas(Buffer()); }
    void ResizeBuffer();
    /// From now on the client area measures this many pixels, whatever the widget's size, and is stretched to fill
    /// the widget. That is how a buffer gets the device pixels of a window which is not on the screen yet.
    void FixBufferSize(QSize size);

    TRect GetClientRect() const override;
    virtual TRect GetViewportRect() const { return GetClientRect(); }
    int Width() const { return ClientWidth(); }
    int Height() const { return ClientHeight(); }

    bool BufferValid() const { return m_bufferValid; }
    /// What has to be redrawn; all zeros when nothing has.
    TRect GetInvalidBufferRect() const { return m_invalidBufferRect; }
    virtual void InvalidateBuffer(const TRect& rect);
    virtual void InvalidateBuffer();
    virtual void InvalidateScreen(const TRect& rect);
    virtual void InvalidateScreen();
    virtual void Invalidate(bool screen, bool buffer);
    virtual void ValidateBuffer();
    void InvalidateScreenAndBuffer(const TRect& rect);
    void InvalidScreenRectToBufferRect() { InvalidateBuffer(GetCanvasClipRect()); }

    /// Shows that part of the buffer at once, as it is.
    virtual void Flush(const TRect& rect);
    void Flush() { Flush(GetClientRect()); }

protected:
    void Paint() override;
    /// Fires OnPaintBuffer and marks the buffer valid.
    virtual void DoPaintBuffer();
    /// Fires OnGDIOverlay.
    virtual void DoPaintGDIOverlay();
    void Resize() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform BufferToWidget() const;
    QRect WidgetArea(const TRect& rect) const;

    TBitmap32 m_buffer;
    std::optional<QSize> m_fixedSize;
    TRect m_invalidBufferRect;
    bool m_bufferValid = false;
    bool m_flushing = false;
};

}  // namespace Lumora
