#pragma once

#include "Objects/Base/Envelopes.h"
#include "Objects/Text/SimpleTextSlideShowObject.h"
#include "Objects/Text/VectorTextEffect.h"

namespace Lumora {

/// A text that comes and goes with effects, fades by its transparency envelope and follows its motion path.
class TTextSlideShowObject : public TSimpleTextSlideShowObject, public TEnvelopes {
    LUMORA_CLASS(TTextSlideShowObject, TSimpleTextSlideShowObject)
public:
    /// The level, and the ID, of the step that prepares the effects.
    static constexpr int EffectLevel = 2;

    /// Null for none. Not to be changed while the object is prepared for playing.
    std::unique_ptr<TComplexVectorTextEffect> TextEffect;

    QString Description() const override;
    QString GetPropertyFrameClassName() const override { return "TTextSlideShowObjectPropertyFrame"; }

    int MaxInitializationLevel() const override { return EffectLevel; }
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    int Play(TCustomSlideShowPlayer& player, bool last) override;
    void DeInit() override;

    bool MouseDown(const TPreviewEditorInfo& info) override;
    bool MouseMove(const TPreviewEditorInfo& info) override;
    void AfterDrawObject(const TPreviewEditorInfo& info) override;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    void DoAssign(const TSlideShowObject& source) override;
    std::unique_ptr<TPreviewEditorHelper> NewPreviewEditorHelper() override;
    TDoubleRect PathOrigin() const override { return Placement(); }
    TMoveableRectPreviewEditorHelper* PathEditor() const override;

private:
    TVectorTextEffect* BlendIn() const { return TextEffect ? TextEffect->BlendInEffect.get() : nullptr; }
    TVectorTextEffect* BlendOut() const { return TextEffect ? TextEffect->BlendOutEffect.get() : nullptr; }
    void InitEffects(const TRect& screen);
    /// The drawing rectangle, centred on the motion path if there is one.
    TFixedRect BoxAt(int time, const TBitmap32& frame);
    void PlayEffect(TVectorTextEffect& effect, TCustomSlideShowPlayer& player, const TFixedRect& box, int time,
                    bool last);
};

namespace TextSlideShowObject {
void StartUp();
void ShutDown();
}  // namespace TextSlideShowObject

}  // namespace Lumora
