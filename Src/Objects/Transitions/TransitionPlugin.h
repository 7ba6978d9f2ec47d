#pragma once

#include "Chore/Document/CustomTransitionPlugin.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

class TBitmap32;
class TQBFStreamWinTypes;

/// The caption of "no transition" in a host's lists.
inline constexpr TResourceString _SNoTransition{"Keine"};

/// Brings an object's picture into the frame over time.
///
/// Its owner calls Init once per preparation; then, in every pass until Ready, InitDrawTransition and DrawTransition;
/// at last DeInit. Times count in milliseconds from the owner's start: a transition has no clock of its own.
class TTransitionPlugin : public TCustomTransitionPlugin {
    LUMORA_CLASS(TTransitionPlugin, TCustomTransitionPlugin)
public:
    int Duration = 2000;

    virtual void SetAllowRandom(bool value) { AllowRandom = value; }
    /// Copies the settings, never what Init made.
    void Assign(const TPlugin& source) override;
    virtual std::unique_ptr<TTransitionPlugin> Clone() const;
    /// Varies the settings of a transition that was chosen at random.
    virtual void RandomProperties() {}

    /// @name Class functions
    /// @{
    QString Copyright() const override;
    QString Version() const override { return "1.0"; }
    virtual QStringList UsedFilenames() const { return {}; }
    /// The name of a host's frame that edits this class; empty to use PropertyEditorClassType.
    virtual QString PropertyEditorClassName() const { return {}; }
    /// The frame that edits only the duration.
    virtual const TClass* PropertyEditorClassType() const;
    /// Null when the named frame is not registered.
    virtual const TClass* GetPropertyFrameClass() const;
    /// @}

    /// Where the picture lands in the frame.
    virtual TRect GetDestRect() const { return DestRect; }
    virtual void SetDestRect(const TRect& value) { DestRect = value; }

    /// The picture must stay until DeInit.
    virtual bool Init(const TRect& destRect, TBitmap32& bitmap);
    virtual void DeInit() {}
    /// Returns the part of the frame that DrawTransition will touch.
    virtual TRect InitDrawTransition(int time, TBitmap32& frame);
    /// False leaves it to the owner to draw the picture.
    virtual bool DrawTransition(int time, TBitmap32& frame);
    /// The frame at exactly Duration is still the transition's.
    virtual bool Ready(int time) const { return time > Duration; }

    /// The settings, without class name or length.
    virtual bool SaveToStream(TQBFStreamWinTypes& stream) const;
    virtual bool LoadFromStream(TQBFStreamWinTypes& stream);

protected:
    TBitmap32* Bitmap = nullptr;
    TRect DestRect;
};

}  // namespace Lumora
