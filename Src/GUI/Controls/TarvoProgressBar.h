#pragma once

#include "Platform/Graphics/Bitmap.h"

#include <QWidget>

namespace Lumora {

enum TProgressBitmapStyle {
    /// Two plain colours.
    pbsNone,
    pbsBitmap,
    /// A segmented gradient of three colours, darkened where it is not filled.
    pbsVUMeter
};

enum TProgressBarDirection { pbdHorizontal, pbdVertical };

/// A bar in two parts: the first colour or bitmap at the left or top, the second behind it. A vertical bar fills from
/// the bottom, so its first part is the unfilled one.
class TTarvoProgressBar : public QWidget, public TObject {
    LUMORA_CLASS(TTarvoProgressBar, TObject)
public:
    explicit TTarvoProgressBar(QWidget* parent = nullptr) : QWidget(parent) {}

    /// Kept within 0 .. Max.
    int Position() const { return m_position; }
    void SetPosition(int position);
    /// At least 1.
    int Max() const { return m_max; }
    void SetMax(int max);
    /// The bar starts at 0 whatever this is.
    int Min() const { return m_min; }
    void SetMin(int min) { m_min = min; }

    TProgressBitmapStyle Bitmapstyle() const { return m_style; }
    void SetBitmapstyle(TProgressBitmapStyle style);
    /// Whether the bitmaps are the owner's, as opposed to made by the bar.
    bool StoreBitmaps() const { return m_style == pbsBitmap; }
    /// Setting either chooses pbsBitmap.
    const TBitmap& BitmapFirst() const { return m_bitmapFirst; }
    void SetBitmapFirst(const TBitmap& bitmap);
    const TBitmap& BitmapSecond() const { return m_bitmapSecond; }
    void SetBitmapSecond(const TBitmap& bitmap);

    TProgressBarDirection Direction() const { return m_direction; }
    void SetDirection(TProgressBarDirection direction) { ChangeLook(m_direction, direction); }
    /// Otherwise first and second change places.
    bool FromLeftTop() const { return m_fromLeftTop; }
    void SetFromLeftTop(bool fromLeftTop) { ChangeLook(m_fromLeftTop, fromLeftTop); }
    int Border() const { return m_border; }
    void SetBorder(int border) { ChangeLook(m_border, border); }
    TColor ColorFirst() const { return m_colorFirst; }
    void SetColorFirst(TColor color) { ChangeLook(m_colorFirst, color); }
    TColor ColorSecond() const { return m_colorSecond; }
    void SetColorSecond(TColor color) { ChangeLook(m_colorSecond, color); }
    TColor ColorThird() const { return m_colorThird; }
    void SetColorThird(TColor color) { ChangeLook(m_colorThird, color); }
    TColor ColorBackground() const { return m_colorBackground; }
    void SetColorBackground(TColor color) { ChangeLook(m_colorBackground, color); }

    /// A meter of the control's size, all of it lit.
    TBitmap CreateVUMeter(TColor first, TColor second, TColor third) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <typename T>
    void ChangeLook(T& field, T value)
    {
        field = value;
        m_needsRebuild = true;
        update();
    }

    void Rebuild();
    /// The extent along the bar, without the borders.
    int Length() const;
    /// A stretch of the bar, inset from its long edges.
    QRect Stretch(int begin, int length, int inset) const;

    int m_position = 0;
    int m_max = 100;
    int m_min = 0;
    TProgressBitmapStyle m_style = pbsNone;
    TBitmap m_bitmapFirst;
    TBitmap m_bitmapSecond;
    TProgressBarDirection m_direction = pbdHorizontal;
    bool m_fromLeftTop = true;
    int m_border = 1;
    TColor m_colorFirst = clBlack;
    TColor m_colorSecond = clBlack;
    TColor m_colorThird = clBlack;
    TColor m_colorBackground = clBlack;
    bool m_needsRebuild = false;
};

}  // namespace Lumora
