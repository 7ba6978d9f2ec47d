/*
 * Declares the picture object that combines the base's scaled bitmap with envelopes, which it
 * inherits, and an entry transition, which it holds as a member. The overrides call the base and
 * add the transition's or the path's share.
 */
#pragma once

#include "Objects/Base/BaseBitmapSlideShowObject.h"
#include "Objects/Base/EntryTransition.h"
#include "Objects/Base/Envelopes.h"

namespace Lumora {

/// A picture that enters with a transition, fades by its transparency envelope and follows its motion path.
class TBaseExtBitmapSlideShowObject : public TBaseBitmapSlideShowObject, public TEnvelopes {
    LUMORA_CLASS(TBaseExtBitmapSlideShowObject, TBaseBitmapSlideShowObject)
public:
    /// Null for none; a new object has the random one.
    TTransitionPlugin* Transition() const { return m_entry.Transition(); }
    // Takes ownership; null removes the transition, as FreeTransition does.
    void SetTransition(std::unique_ptr<TTransitionPlugin> transition) { m_entry.SetTransition(std::move(transition)); }
    virtual void FreeTransition() { SetTransition(nullptr); }

    QString GetPropertyFrameClassName() const override { return "TBaseExtBitmapSlideShowObjectPropertyFrame"; }
    /// The motion path's first key follows.
    void SetPlacement(const TDoubleRect& value) override;

    // Replaces the base's ScaleLevel, so that preparation reaches the transition step too.
    int MaxInitializationLevel() const override { return TEntryTransition::Level; }
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    int Play(TCustomSlideShowPlayer& player, bool last) override;

    bool MouseMove(const TPreviewEditorInfo& info) override;
    void AfterDrawObject(const TPreviewEditorInfo& info) override;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    // Called by Initialize for the transition's id, inside the measured step; false reports that
    // the transition could not be prepared.
    virtual bool InitTransition(TCustomSlideShowPlayer& player);
    void FreePicture() override;
    void DoAssign(const TSlideShowObject& source) override;
    std::unique_ptr<TPreviewEditorHelper> NewPreviewEditorHelper() override;
    // The placement in effect, so during playback the path starts from the playback's own area.
    TDoubleRect PathOrigin() const override { return GetPlacement(); }
    TMoveableRectPreviewEditorHelper* PathEditor() const override;

private:
    // Prepared from Picture in InitTransition and released in FreePicture, before the bitmap goes.
    TEntryTransition m_entry;
};

}  // namespace Lumora
