/*
 * Supplies what a transition does unless a derived class overrides it: Init keeps the target
 * rectangle and the picture's address, and no drawing takes place. Settings are copied and
 * streamed here, and derived classes add their own after calling these methods.
 */
#include "Objects/Transitions/TransitionPlugin.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"

namespace Lumora {

void TTransitionPlugin::Assign(const TPlugin& source)
{
    if (const auto* other = dynamic_cast<const TTransitionPlugin*>(&source)) {
        Duration = other->Duration;
        AllowRandom = other->AllowRandom;
    }
    Inherited::Assign(source);
}

std::unique_ptr<TTransitionPlugin> TTransitionPlugin::Clone() const
{
    // Created from the run-time class, so a derived transition only has to override Assign for its
    // settings to be cloned.
    auto copy = ClassType()->Create<TTransitionPlugin>();
    copy->Assign(*this);
    return copy;
}

QString TTransitionPlugin::Copyright() const
{
    return SlideShowConsts::_sCopyright;
}

const TClass* TTransitionPlugin::PropertyEditorClassType() const
{
    return GetClass(u"TTransitionPropertyFrame", TObject::Class());
}

const TClass* TTransitionPlugin::GetPropertyFrameClass() const
{
    const QString name = PropertyEditorClassName();
    return name.isEmpty() ? PropertyEditorClassType() : GetClass(name, TObject::Class());
}

bool TTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    DestRect = destRect;
    Bitmap = &bitmap;
    return true;
}

TRect TTransitionPlugin::InitDrawTransition(int, TBitmap32&)
{
    return DestRect;
}

bool TTransitionPlugin::DrawTransition(int, TBitmap32&)
{
    // True tells the owner not to draw the picture either, so it stays hidden until Ready.
    return true;
}

bool TTransitionPlugin::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        // The order is the format: LoadFromStream reads the flag first, then the duration.
        stream.WriteBool(AllowRandom);
        stream.WriteInteger(Duration);
    });
}

bool TTransitionPlugin::LoadFromStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        AllowRandom = stream.ReadBool();
        Duration = stream.ReadInteger();
    });
}

}  // namespace Lumora
