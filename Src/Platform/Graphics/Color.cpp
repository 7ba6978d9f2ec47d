/*
 * Converts between TColor, QColor and TColor32, taking theme colours from the application's
 * palette. ToQColor goes through Color32, and that through ColorToRGB, which asks the palette only
 * for a negative value. Nothing is kept between calls, so a changed palette shows in the next
 * conversion.
 */
#include "Platform/Graphics/Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace Lumora {

namespace {

// Theme colours that only come from stored files.
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clHotLight = clSystemColor | 26;

QColor ThemeColor(TColor color)
{
    // The cast gives null without an application object and for one that has no GUI; a palette
    // made from light gray then stands in.
    const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                 ? QGuiApplication::palette()
                                 : QPalette(QColor(Qt::lightGray));
    // Files mark theme colours with 0x80 or with 0xFF in the top byte.
    switch (clSystemColor | (color & 0xFF)) {
    // Only the low byte selects the case: 0x80000005 becomes 0xFF000005 and arrives here.
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::Text);
    case clActiveCaption:
    case clHighlight: return palette.color(QPalette::Active, QPalette::Highlight);
    case clCaptionText:
    case clHighlightText: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case clInactiveCaption: return palette.color(QPalette::Mid);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case clInactiveCaptionText:
    case clMenuText:
    case clBtnText: return palette.color(QPalette::WindowText);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case clWindowFrame:
    case cl3DDkShadow: return palette.color(QPalette::Shadow);
    case clInfoText: return palette.color(QPalette::ToolTipText);
    case clInfoBk: return palette.color(QPalette::ToolTipBase);
    case clHotLight: return palette.color(QPalette::Link);
    // clBtnFace has no case of its own and ends here, as does an index that is not listed.
    default: return palette.color(QPalette::Window);
    }
}

}  // namespace

TColor ColorToRGB(TColor color)
{
    // clNone is positive, so it is not looked up but masked to white; a caller that gives it a
    // meaning must test for it first.
    return color < 0 ? ToColor(ThemeColor(color)) : color & 0xFFFFFF;
}

QColor ToQColor(TColor color)
{
    return QColor::fromRgb(Color32(color));
}

TColor ToColor(const QColor& color)
{
    return WinColor(color.rgb());
}

TColor32 Color32(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return Color32(Byte(rgb), Byte(rgb >> 8), Byte(rgb >> 16));
}

}  // namespace Lumora
