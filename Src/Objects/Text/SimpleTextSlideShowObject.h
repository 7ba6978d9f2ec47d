#pragma once

#include "Objects/Base/PreviewEditorSlideShowObject.h"
#include "Objects/Text/StyledText.h"

namespace Lumora {

/// A text that stands in the frame for its duration. The host registers the class.
class TSimpleTextSlideShowObject : public TPreviewEditorSlideShowObject, public TStyledText {
    LUMORA_CLASS(TSimpleTextSlideShowObject, TPreviewEditorSlideShowObject)
public:
    /// The level, and the ID, of the step that builds the characters.
    static constexpr int TextLevel = 1;

    TSimpleTextSlideShowObject();

    QString Caption() const override;
    QString ObjectCaption() const override;

    TTextPosition Position() const { return m_textPosition; }
    void SetPosition(TTextPosition value) { ChangePosition(value); }
    /// For tpDesigned, in fractions of the screen.
    const TDoubleRect& Placement() const { return m_textPlacement; }
    void SetPlacement(const TDoubleRect& value);

    /// Prepares the text for a screen of the bitmap's size.
    bool InitText(const TBitmap32& bitmap);
    /// What the text covered at the last InitText.
    const TFixedRect& MeasuredRect() const { return m_measuredRect; }
    /// The rectangle that the text is laid out in, on a screen of the bitmap's size.
    virtual TFixedRect GetDrawRect(const TBitmap32& bitmap);

    int MaxInitializationLevel() const override { return TextLevel; }
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    int Play(TCustomSlideShowPlayer& player, bool last) override;
    void DeInit() override;

    bool InitializePreview(TBitmap32& bitmap) override;
    bool PreviewInitialized() override { return CreatePreviewEditorHelper().PreviewInitialized; }
    bool Draw(TBitmap32& bitmap, bool finalQuality) override;
    bool BackgroundVisible() const override { return true; }

    /// @name Editing a text at tpDesigned; it signals no change
    /// @{
    bool MouseDown(const TPreviewEditorInfo& info) override;
    bool MouseMove(const TPreviewEditorInfo& info) override;
    bool MouseUp(const TPreviewEditorInfo& info) override;
    TCursor GetMouseCursor(const TPreviewEditorInfo& info) override;
    TRect GetBoundsRect(const TPreviewEditorInfo& info) override;
    void AfterDrawObject(const TPreviewEditorInfo& info) override;
    /// @}

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    using TMouseHandler = bool (TMoveRectPreviewEditorHelper::*)(const TPreviewEditorInfo&);

    struct TEditResult {
        bool Changed;
        bool UnderMouse;
    };

    void DoAssign(const TSlideShowObject& source) override;
    std::unique_ptr<TPreviewEditorHelper> NewPreviewEditorHelper() override;

    /// The drawing half of a pass: saves the background, draws the text in the box and reports the area.
    void PlayText(TCustomSlideShowPlayer& player, const TFixedRect& box, bool last);
    /// Hands a mouse event to the helper, and takes the placement from its rectangle.
    TEditResult Edit(const TPreviewEditorInfo& info, TMouseHandler handler);

private:
    TMoveRectPreviewEditorHelper& Editor();
    void ContentReplaced();

    TFixedRect m_measuredRect;
};

}  // namespace Lumora
