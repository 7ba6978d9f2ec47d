#include "Objects/Text/StyledText.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Document/Variables.h"
#include "Objects/Text/OutlineTools.h"

#include <QScopedValueRollback>

namespace Lumora {

namespace {

constexpr int DefaultFontSize = 20;
// Below this many pixels, strokes are too thin for a single fill and letters too small for whole-pixel places.
constexpr int SmallFontHeight = 10;

}  // namespace

TStyledText::TStyledText(TTextPosition position, const TDoubleRect& placement)
    : m_textPosition(position), m_textPlacement(placement), m_defaultPosition(position)
{
    m_vectorText.Font.SetSize(DefaultFontSize);
}

void TStyledText::SetText(const QString& value)
{
    if (std::exchange(m_text, value) != value)
        ContentChanged();
}

void TStyledText::SetFont(const TFont& value)
{
    m_vectorText.Font = value;
    ContentChanged();
}

void TStyledText::SetFontColor(TColor32 value)
{
    m_vectorText.FontColor = value;
    ContentChanged();
}

void TStyledText::SetBorderColor(TColor32 value)
{
    m_vectorText.BorderColor = value;
    ContentChanged();
}

void TStyledText::SetFontEffect(TFontEffect value)
{
    m_vectorText.FontEffect = value;
    ContentChanged();
}

void TStyledText::SetAlignment(TTextAlignment value)
{
    m_vectorText.Alignment = value;
    ContentChanged();
}

int TStyledText::CalcFontHeight(int width, int height) const
{
    const Extended scale = std::max(Quotient(width, SlideShowConsts::ReferenceScreenWidth),
                                    Quotient(height, SlideShowConsts::ReferenceScreenHeight));
    const int scaled = Round(m_vectorText.Font.Height * scale);
    return scaled != 0 ? scaled : -1;
}

void TStyledText::ContentChanged()
{
    SlideShowObject()->Change({uimContentChanged});
}

void TStyledText::ChangePosition(TTextPosition value)
{
    if (std::exchange(m_textPosition, value) != value)
        ContentChanged();
}

void TStyledText::AssignText(const TStyledText& source)
{
    m_text = source.m_text;
    m_vectorText.Font = source.GetFont();
    m_vectorText.FontColor = source.FontColor();
    m_vectorText.BorderColor = source.BorderColor();
    m_vectorText.FontEffect = source.FontEffect();
    m_vectorText.Alignment = source.Alignment();
    m_vectorText.AntiAliased = source.AntiAliasing();
    m_textPosition = source.m_textPosition;
    m_textPlacement = source.m_textPlacement;
}

void TStyledText::WriteText(TQBFStreamWinTypes& stream) const
{
    stream.WriteString(m_text);
    stream.WriteTFont(GetFont());
    stream.WriteCardinal(FontColor());
    stream.WriteCardinal(BorderColor());
    stream.WriteEnum(FontEffect());
    stream.WriteEnum(Alignment());
    stream.WriteBool(AntiAliasing());
    stream.WriteEnum(m_textPosition);
    stream.WriteTDoubleRect(m_textPlacement);
}

void TStyledText::ReadText(TQBFStreamWinTypes& stream)
{
    m_text = stream.ReadString();
    m_vectorText.Font = stream.ReadTFont().value_or(GetFont());
    m_vectorText.FontColor = stream.ReadCardinal();
    m_vectorText.BorderColor = stream.ReadCardinal();
    m_vectorText.FontEffect = stream.ReadEnum(feShadow, feShadow);
    m_vectorText.Alignment = stream.ReadEnum(taCenter, taLeftJustify);
    m_vectorText.AntiAliased = stream.ReadBool();
    m_textPosition = stream.ReadEnum(tpBelow, m_defaultPosition);
    m_textPlacement = stream.ReadTDoubleRect();
}

TFixedRect TStyledText::PrepareText(const TRect& screen, const TFixedRect& box)
{
    const QString text =
        Variables::ReplaceVariables(SlideShowGlobals::SlideShowPlugins.get(), SlideShowObject(), m_text);
    m_vectorText.FreeData();
    WithScaledFont(screen, [&] {
        m_vectorText.FillTwice = std::abs(Int64(m_vectorText.Font.Height)) < SmallFontHeight;
        m_vectorText.SetText(text);
    });
    const TSlideShow* show = FindOwnerSlideShow();
    if (!m_vectorText.FillTwice && show && show->SlideShowProperties.QualityMode != ssqmNonRealtime)
        m_vectorText.CreateBitmaps();
    return m_vectorText.DrawRect(box, nullptr, true);
}

void TStyledText::WithScaledFont(const TRect& screen, const std::function<void()>& work)
{
    const QScopedValueRollback scaled(m_vectorText.Font.Height, CalcFontHeight(screen.Width(), screen.Height()));
    work();
}

TFixedRect TStyledText::DesignedBox(const TRect& screen)
{
    if (RectTools::IsPlacementRectEmpty(m_textPlacement))
        m_textPlacement = {0, 0, 1, 1};
    return OutlineTools::FixedRect(RectTools::PlacementRectToRect(m_textPlacement, screen));
}

TFixedRect TStyledText::BandBox(const TRect& screen, TFixed textHeight) const
{
    TFixedRect box = OutlineTools::FixedRect(screen);
    if (m_textPosition != tpTop) {
        const Int64 freeHeight = Int64(Fixed(screen.Height())) - textHeight;
        box.Top = Saturate(m_textPosition == tpMiddle ? freeHeight / 2 : freeHeight);
    }
    return box;
}

}  // namespace Lumora
