#pragma once

#include "Platform/Runtime/Class.h"

#include <QWidget>

namespace Lumora {

class TTarvoSpinEdit;
class TVectorTextEffect;

/// Edits a text effect's duration; base of the frames of effects that have more to set.
class TVectorTexteffectPropertyFrame : public QWidget, public TObject {
    LUMORA_CLASS(TVectorTexteffectPropertyFrame, TObject)
public:
    /// Set by whoever shows the frame, before UpdateFrame.
    TGuardedPtr<TVectorTextEffect> Effect;
    /// In seconds.
    TTarvoSpinEdit* const DurationEdit;

    explicit TVectorTexteffectPropertyFrame(QWidget* parent = nullptr);

    /// Fills the controls from the effect.
    virtual void UpdateFrame();

private:
    void DurationEditChange();
};

}  // namespace Lumora
