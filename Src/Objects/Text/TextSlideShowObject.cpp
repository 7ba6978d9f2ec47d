/*
 * Plays a text that blends in, stands or moves along its path, and blends out, and lets that path
 * be edited in the preview. FillInitializationList announces the step with ID EffectLevel, and
 * Initialize carries it out by handing m_vectorText to the effects. After that, Play picks
 * blend-in, plain text or blend-out from the elapsed time, and DeInit ends the effects after the
 * inherited part. Storing adds the envelopes and then the effect behind the inherited data, and
 * loading reads them in the same order.
 */
#include "Objects/Text/TextSlideShowObject.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Objects/Text/OutlineTools.h"

namespace Lumora {

namespace {

constexpr TResourceString _sTextDescription{"Ein Text mit Animation als Ein- und Ausblendung, sowie der Möglichkeit "
                                            "animierte Transparenz oder Bewegungspfade zuzuordnen."};
// FillInitializationList looks up the duration under this key and Initialize measures under it, so
// both must use the same one.
constexpr const char* EffectBenchmark = "etxt";
constexpr int EffectEstimate = 100;

}  // namespace

QString TTextSlideShowObject::Description() const
{
    return _sTextDescription;
}

void TTextSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    Inherited::FillInitializationList(player, level);
    if (WantsSteps(level, EffectLevel)) {
        const int estimate = player.Benchmark().GetDuration(EffectBenchmark, {}, EffectEstimate);
        InitializationList()->Add({EffectLevel, estimate, EffectLevel});
    }
}

bool TTextSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    const bool inherited = Inherited::Initialize(player, id);
    // The base class sees each ID first, but its result is returned only for steps other than the
    // effect step.
    if (id != EffectLevel)
        return inherited;
    return player.Benchmark().Measure(EffectBenchmark, {}, [&] {
        const TRect screen = Frame(player).BoundsRect();
        // Outside WithScaledFont the font has its size for the reference screen, so effects
        // prepared there would not fit this screen.
        WithScaledFont(screen, [&] { InitEffects(screen); });
        return true;
    });
}

void TTextSlideShowObject::InitEffects(const TRect& screen)
{
    // Each effect learns its role before Initialize is called on it. The cast yields null both for
    // a missing effect and for one without this role, and then nothing is enabled.
    if (auto* role = dynamic_cast<IVectorTextEffectBlendIn*>(BlendIn()))
        role->EnableBlendIn();
    if (auto* role = dynamic_cast<IVectorTextEffectBlendOut*>(BlendOut()))
        role->EnableBlendOut();
    for (TVectorTextEffect* effect : {BlendIn(), BlendOut()}) {
        if (effect)
            effect->Initialize(screen, m_vectorText);
    }
}

int TTextSlideShowObject::Play(TCustomSlideShowPlayer& player, bool last)
{
    SetStatus(psRunning);
    ClearAffectedRect();
    const int time = ElapsedTime(player);
    const TFixedRect box = BoxAt(time, Frame(player));
    // With a duration of 5000 and a blend-out of 1000, this is 1000 at time 3000, 0 at 4000 and
    // negative from 4001 on, when the blend-out starts. Without a blend-out it is the time left
    // until the end. Int64 keeps the subtraction from overflowing.
    const Int64 untilBlendOut = Int64(GetDuration()) - (BlendOut() ? BlendOut()->Duration : 0) - time;

    // When the two effects overlap in time, the blend-in wins until its duration has passed, the
    // last moment included.
    if (BlendIn() && time <= BlendIn()->Duration) {
        PlayEffect(*BlendIn(), player, box, time, last);
    } else if (BlendOut() && untilBlendOut < 0) {
        PlayEffect(*BlendOut(), player, box, time, last);
    } else {
        m_vectorText.MasterAlpha = AlphaAt(time);
        PlayText(player, box, last);
        // A text that neither moves nor fades looks the same until the blend-out, so the remaining
        // time is returned instead of NeedsEveryPass.
        if (!Animated())
            return Saturate(untilBlendOut);
    }
    return NeedsEveryPass;
}

TFixedRect TTextSlideShowObject::BoxAt(int time, const TBitmap32& frame)
{
    const TFixedRect box = GetDrawRect(frame);
    if (!GetMoveable())
        return box;
    const TVector2D center = GetMoveable()->GetValue(time, frame.Width(), frame.Height());
    // The path gives the centre and the drawing rectangle only the size. A box 100 wide and 40
    // high with its centre at (300, 200) runs from (250, 180) to (350, 220).
    const Int64 width = Int64(box.Right) - box.Left;
    const Int64 height = Int64(box.Bottom) - box.Top;
    const TFixedPoint from = Moved({Fixed(center.X), Fixed(center.Y)}, -(width / 2), -(height / 2));
    const TFixedPoint to = Moved(from, width, height);
    return {from.X, from.Y, to.X, to.Y};
}

void TTextSlideShowObject::PlayEffect(TVectorTextEffect& effect, TCustomSlideShowPlayer& player, const TFixedRect& box,
                                      int time, bool last)
{
    TBitmap32& frame = Frame(player);
    // The first call, with true, yields the area. The background there has to be saved before the
    // second call draws, or it would already contain the text.
    const TRect touched = OutlineTools::RoundToClosest(effect.Play(frame, box.Left, box.Top, time, true));
    if (!last)
        SaveBackground(touched, player);
    effect.Play(frame, box.Left, box.Top, time, false);
    AddAffectedRect(touched);
}

void TTextSlideShowObject::DeInit()
{
    Inherited::DeInit();
    for (TVectorTextEffect* effect : {BlendIn(), BlendOut()}) {
        if (effect)
            effect->DeInit();
    }
}

std::unique_ptr<TPreviewEditorHelper> TTextSlideShowObject::NewPreviewEditorHelper()
{
    return std::make_unique<TMoveableRectPreviewEditorHelper>(GetMoveable());
}

TMoveableRectPreviewEditorHelper* TTextSlideShowObject::PathEditor() const
{
    return PreviewEditorHelper<TMoveableRectPreviewEditorHelper>();
}

bool TTextSlideShowObject::MouseDown(const TPreviewEditorInfo& info)
{
    // At tpDesigned the helper gets the press twice, so one that changes the selection also starts a drag.
    Inherited::MouseDown(info);
    const TEditResult result = Edit(info, &TMoveRectPreviewEditorHelper::MouseDown);
    return result.Changed || result.UnderMouse;
}

bool TTextSlideShowObject::MouseMove(const TPreviewEditorInfo& info)
{
    const bool handled = Inherited::MouseMove(info);
    // Placement is read after the inherited handler, so that the path is anchored to where this
    // very move has put the text.
    if (info.Buttons.testFlag(Qt::LeftButton))
        AnchorPath(Placement());
    return handled;
}

void TTextSlideShowObject::AfterDrawObject(const TPreviewEditorInfo& info)
{
    Inherited::AfterDrawObject(info);
    DrawPath(info, GetDuration());
}

void TTextSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    if (const auto* other = dynamic_cast<const TTextSlideShowObject*>(&source)) {
        // The effect is cloned because each object owns its own. A source of another class leaves
        // effect and envelopes as they are.
        TextEffect = other->TextEffect ? other->TextEffect->Clone() : nullptr;
        AssignEnvelopes(*other);
    }
}

bool TTextSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               // The sub-chunk is written even without an effect. It is then empty, which loading
               // takes as no effect.
               return SaveEnvelopes(stream, TPresence::NotEmpty)
                      && stream.WriteSubChunk([&] { return !TextEffect || TextEffect->SaveToStream(stream); });
           });
}

bool TTextSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // A curve or effect that cannot be read stays within its sub-chunk, and does not cost the text.
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               LoadEnvelopes(stream, TPresence::NotEmpty);
               stream.ReadSubChunk([&] {
                   TextEffect = stream.SubChunkEnd() ? nullptr : std::make_unique<TComplexVectorTextEffect>();
                   // A partly read effect is dropped as a whole, so TextEffect is either complete
                   // or null.
                   if (TextEffect && !TextEffect->LoadFromStream(stream))
                       TextEffect.reset();
               });
           });
}

void TextSlideShowObject::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TTextSlideShowObject::Class());
}

void TextSlideShowObject::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TTextSlideShowObject::Class());
}

}  // namespace Lumora
