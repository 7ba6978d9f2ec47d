#pragma once

#include "Chore/Player/SoundSlideShowObject.h"
#include "Objects/Base/EntryTransition.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Objects/Text/StyledText.h"

namespace Lumora {

/// A picture with a caption, an entry transition and a sound. The caption is drawn into the picture once, when that is
/// scaled; the sound is played by a child that is made for each playback.
class TPicTextSoundCompositeSlideShowObject : public TPicSlideShowObject,
                                              public TStyledText,
                                              public TSoundClipSettings,
                                              public ISound,
                                              public IComposite {
    LUMORA_CLASS(TPicTextSoundCompositeSlideShowObject, TPicSlideShowObject)
public:
    bool ShowText = true;

    TPicTextSoundCompositeSlideShowObject();
    ~TPicTextSoundCompositeSlideShowObject() override;

    QString Caption() const override;
    QString Description() const override;
    QString GetPropertyFrameClassName() const override { return "TPicTextSoundCompositeSlideShowObjectPropertyFrame"; }
    /// With the time that the music takes to fade around the sound.
    int GetDuration() const override;

    /// Null for none; a new object has the random one.
    TTransitionPlugin* Transition() const { return m_entry.Transition(); }
    void SetTransition(std::unique_ptr<TTransitionPlugin> transition) { m_entry.SetTransition(std::move(transition)); }
    virtual void FreeTransition() { SetTransition(nullptr); }

    /// @name The caption's place
    /// @{
    TTextPosition TextPosition() const { return m_textPosition; }
    void SetTextPosition(TTextPosition value) { ChangePosition(value); }
    /// For tpDesigned, in fractions of the screen.
    const TDoubleRect& TextPlacement() const { return m_textPlacement; }
    void SetTextPlacement(const TDoubleRect& value);
    void SetPlacement(const TDoubleRect& value) override;

    /// Prepares the caption for a screen, and for a picture of that rectangle's size.
    bool InitText(const TRect& pictureRect, const TRect& screenRect);
    /// What the caption covered at the last InitText.
    const TFixedRect& TextRect() const { return m_textRect; }
    /// The box that the caption is laid out in.
    virtual TFixedRect GetDrawRect(const TRect& pictureRect, const TRect& screenRect);
    /// Whether the prepared picture has been widened to hold the caption, and so is drawn blended.
    bool TransparentMargin() const { return m_transparentMargin; }
    /// @}

    bool HasSound() const override { return !m_soundFilename.isEmpty(); }
    /// Empty when the file cannot be found.
    QString GetSoundFilename() const override { return RelFilename(m_soundFilename); }
    void SetSoundFilename(const QString& value) override;
    /// As it is stored.
    const QString& SoundFilename() const { return m_soundFilename; }
    /// In milliseconds, measured when the file is set; -1 when that failed.
    int SoundLength() const { return m_soundLength; }
    TSlideShowSound* GetSound() const override;
    std::shared_ptr<TSlideShowSound> GetSoundCopy() const override;
    void FadeTo(TCustomSlideShowPlayer& player, Byte volume, int time) override;

    TSlideShowObjectList* CreateChildren() override;
    virtual void FreeCompositeList();

    QStringList GetAllFilenames() const override;
    QStringList GetAllRawFilenames() const override;
    void ChangeFilename(const QString& oldName, const QString& newName) override;

    int MaxInitializationLevel() const override { return TEntryTransition::Level; }
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    int Play(TCustomSlideShowPlayer& player, bool last) override;
    void DeInit() override;
    void DeInitPlayer() override;

    bool InitializePreview(TBitmap32& bitmap) override;
    bool PreviewInitialized() override { return CreatePreviewEditorHelper().PreviewInitialized; }
    /// In final quality there is no caption but the one that preparing for playback has put into the picture.
    bool Draw(TBitmap32& bitmap, bool finalQuality) override;

    /// @name Editing the picture and a caption at tpDesigned; it signals no change
    /// @{
    bool MouseDown(const TPreviewEditorInfo& info) override;
    bool MouseMove(const TPreviewEditorInfo& info) override;
    bool MouseUp(const TPreviewEditorInfo& info) override;
    TCursor GetMouseCursor(const TPreviewEditorInfo& info) override;
    void AfterDrawObject(const TPreviewEditorInfo& info) override;
    /// @}

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    void DoAssign(const TSlideShowObject& source) override;
    void FreePicture() override;
    bool Scale(const TRect& screenRect, TStretchFilter filter, std::optional<TBitmap32>& bitmap,
               bool previewOnly) override;
    TDrawMode PictureDrawMode() const override;
    /// The caption is drawn into the picture while it is scaled.
    bool ScalesAhead() const override { return !ShowsCaption(); }
    virtual bool InitTransition(TCustomSlideShowPlayer& player);

    std::unique_ptr<TPreviewEditorHelper> NewPreviewEditorHelper() override;
    /// The helper, with a rectangle for the picture and, while it can be placed, one for the caption.
    virtual TMultiMoveRectPreviewEditorHelper& CorrectHelpers(const TPreviewEditorInfo& info);
    void ForceUpdatePlacement(const TRect& screenRect) override;

private:
    bool ShowsCaption() const { return ShowText && HasFont(); }
    /// Where the picture is; its whole area while there is none.
    TRect PictureOrArea(const TRect& screenRect) const;
    /// The picture scaled to the target, and the caption, on a transparent bitmap that just holds both.
    TBitmap32 ComposeWithMargin(const TBitmap32& picture, const TRect& target, const TRect& screenRect,
                                TStretchFilter filter);

    int EditRectCount() const { return ShowsCaption() && TextPosition() == tpDesigned ? 2 : 1; }
    /// Where the picture's and the caption's placements are in the preview.
    TRect PlacedRect(int item, const TPreviewEditorInfo& info);
    void TakeEditRects(TMultiMoveRectPreviewEditorHelper& editor, const TPreviewEditorInfo& info);
    void ContentReplaced();

    QString ResolvedSoundFilename() const;
    ISound* SoundChild() const;

    TEntryTransition m_entry;
    TFixedRect m_textRect{0, 0, 1, 1};
    bool m_transparentMargin = false;
    QString m_soundFilename;
    int m_soundLength = -1;
    std::unique_ptr<TSlideShowObjectList> m_compositeList;
};

namespace PicTextSoundCompositeSlideShowObject {
void StartUp();
void ShutDown();
}  // namespace PicTextSoundCompositeSlideShowObject

}  // namespace Lumora
