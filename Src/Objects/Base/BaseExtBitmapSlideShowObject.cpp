/*
 * Gives a picture an entry transition, a fade and a motion path on top of the base's loading and
 * scaling. Preparation runs the base's steps and then the transition's, which works on Picture at
 * its screen size. Play then lets the transition draw the pass or draws the picture itself, at the
 * path's position and the envelope's alpha.
 */
#include "Objects/Base/BaseExtBitmapSlideShowObject.h"

#include "Chore/Core/QBFStreamWinTypes.h"

namespace Lumora {

void TBaseExtBitmapSlideShowObject::SetPlacement(const TDoubleRect& value)
{
    // Before the base setter, which tells the document, so that path and placement agree by then.
    AnchorPath(value);
    Inherited::SetPlacement(value);
}

void TBaseExtBitmapSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    Inherited::FillInitializationList(player, level);
    if (WantsSteps(level, TEntryTransition::Level))
        TEntryTransition::AddStep(*InitializationList(), player);
}

bool TBaseExtBitmapSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    // The base sees every id, but its result counts only for its own steps, such as 10 for
    // scaling.
    const bool inherited = Inherited::Initialize(player, id);
    if (id != TEntryTransition::Level)
        return inherited;
    return TEntryTransition::MeasureStep(player, [&] { return InitTransition(player); });
}

bool TBaseExtBitmapSlideShowObject::InitTransition(TCustomSlideShowPlayer& player)
{
    // Without a picture the step succeeds with nothing to prepare.
    return !Picture || m_entry.Init(player, PictureRect(Frame(player).BoundsRect()), *Picture);
}

int TBaseExtBitmapSlideShowObject::Play(TCustomSlideShowPlayer& player, bool last)
{
    SetStatus(psRunning);
    ClearAffectedRect();
    if (Picture) {
        const int time = ElapsedTime(player);
        const TBitmap32& frame = Frame(player);
        const TRect target = OnPath(PictureRect(frame.BoundsRect()), time, frame);
        // The last pass skips a transition that is still running and draws the plain picture.
        if (!last && m_entry.Running(time)) {
            // The target moves along the path, so the transition needs the current one on each
            // pass.
            if (GetMoveable())
                Transition()->SetDestRect(target);
            // On false the same pass falls through to the plain drawing below.
            if (m_entry.Play(*this, player, time))
                return NeedsEveryPass;
        }
        PlayPicture(player, target, AlphaAt(time), last);
    }
    return Animated() ? NeedsEveryPass : RemainingTime(player);
}

void TBaseExtBitmapSlideShowObject::FreePicture()
{
    // The transition was set up with Picture, so it lets go before the base frees it.
    m_entry.DeInit();
    Inherited::FreePicture();
}

std::unique_ptr<TPreviewEditorHelper> TBaseExtBitmapSlideShowObject::NewPreviewEditorHelper()
{
    return std::make_unique<TMoveableRectPreviewEditorHelper>(GetMoveable());
}

TMoveableRectPreviewEditorHelper* TBaseExtBitmapSlideShowObject::PathEditor() const
{
    return PreviewEditorHelper<TMoveableRectPreviewEditorHelper>();
}

bool TBaseExtBitmapSlideShowObject::MouseMove(const TPreviewEditorInfo& info)
{
    const bool handled = Inherited::MouseMove(info);
    // A drag may have changed the placement without SetPlacement, so the path is anchored
    // afterwards.
    if (info.Buttons.testFlag(Qt::LeftButton))
        AnchorPath(Placement());
    return handled;
}

void TBaseExtBitmapSlideShowObject::AfterDrawObject(const TPreviewEditorInfo& info)
{
    Inherited::AfterDrawObject(info);
    DrawPath(info, GetDuration());
}

void TBaseExtBitmapSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    // A source of another class hands over only the base's settings.
    if (const auto* other = dynamic_cast<const TBaseExtBitmapSlideShowObject*>(&source)) {
        AssignEnvelopes(*other);
        m_entry.Assign(other->m_entry);
    }
}

bool TBaseExtBitmapSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    // Envelopes first, then the transition; loading reads them in this order.
    return Inherited::SaveToQBFStream(stream)
           && Succeeds([&] { return SaveEnvelopes(stream, TPresence::LeadingFlag) && m_entry.Save(stream); });
}

bool TBaseExtBitmapSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // A curve or transition that cannot be read stays within its sub-chunk; the fields behind it are still good.
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               LoadEnvelopes(stream, TPresence::LeadingFlag);
               m_entry.Load(stream);
           });
}

}  // namespace Lumora
