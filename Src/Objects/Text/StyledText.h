#pragma once

#include "Chore/Document/ObjectInterfaces.h"
#include "MiscUnits/RectTools.h"
#include "Objects/Text/VectorText.h"

namespace Lumora {

enum TTextPosition : Byte {
    tpTop,
    tpMiddle,
    tpBottom,
    /// In a rectangle that the user has placed.
    tpDesigned,
    /// Under the object's picture; at the bottom when there is none.
    tpBelow
};

/// The part of an object that shows a text: what it says, how it looks and where it stands. Text objects and pictures
/// with a caption derive from it beside their own base.
class TStyledText : public IText, public IFont {
public:
    /// With its variables not yet filled in.
    QString GetText() const override { return m_text; }
    void SetText(const QString& value) override;

    bool HasFont() const override { return !m_text.isEmpty(); }
    /// At its size on the reference screen.
    TFont GetFont() const override { return m_vectorText.Font; }
    TColor32 FontColor() const { return m_vectorText.FontColor; }
    TColor32 BorderColor() const { return m_vectorText.BorderColor; }
    TFontEffect FontEffect() const { return m_vectorText.FontEffect; }
    TTextAlignment Alignment() const { return m_vectorText.Alignment; }
    bool AntiAliasing() const { return m_vectorText.AntiAliased; }

    /// @name Each signals a change, also for the present value
    /// @{
    void SetFont(const TFont& value);
    void SetFontColor(TColor32 value);
    void SetBorderColor(TColor32 value);
    void SetFontEffect(TFontEffect value);
    void SetAlignment(TTextAlignment value);
    /// @}
    /// Signals nothing.
    void SetAntiAliasing(bool value) { m_vectorText.AntiAliased = value; }

    /// The font's height on a screen of that size.
    virtual int CalcFontHeight(int width, int height) const;

    const TVectorText& VectorText() const { return m_vectorText; }

protected:
    TStyledText(TTextPosition position, const TDoubleRect& placement);

    void ContentChanged();
    void ChangePosition(TTextPosition value);

    /// @name Copying and storing
    /// @{
    void AssignText(const TStyledText& source);
    void WriteText(TQBFStreamWinTypes& stream) const;
    void ReadText(TQBFStreamWinTypes& stream);
    /// @}

    /// Builds the characters anew for a screen, and returns what they cover when laid out in the box.
    TFixedRect PrepareText(const TRect& screen, const TFixedRect& box);
    /// Runs work while the font has its height for the screen.
    void WithScaledFont(const TRect& screen, const std::function<void()>& work);
    /// The box for tpDesigned. An empty placement first becomes the whole screen.
    TFixedRect DesignedBox(const TRect& screen);
    /// The box for a text of that height at the top, in the middle or at the bottom of the screen.
    TFixedRect BandBox(const TRect& screen, TFixed textHeight) const;

    TVectorText m_vectorText;
    TTextPosition m_textPosition;
    /// In fractions of the screen.
    TDoubleRect m_textPlacement;

private:
    const TTextPosition m_defaultPosition;
    QString m_text;
};

}  // namespace Lumora
