#pragma once

#include "Objects/Transitions/TransitionPlugin.h"

namespace Lumora {

/// Picks one of the registered transitions at every Init and plays that. Without a choice it shows nothing.
class TRandomTransitionPlugin : public TTransitionPlugin {
    LUMORA_CLASS(TRandomTransitionPlugin, TTransitionPlugin)
public:
    /// What is never picked. Neither stored nor copied.
    TClassList ExcludedTransitions;

    /// The latest choice; null when there is none.
    TTransitionPlugin* Transition() const { return m_choice.get(); }

    QString Caption() const override;
    QString PropertyEditorClassName() const override { return "TRandomTransitionPropertyFrame"; }
    /// Those of all other registered transitions.
    QStringList UsedFilenames() const override;

    TRect GetDestRect() const override;
    void SetDestRect(const TRect& value) override;
    bool Init(const TRect& destRect, TBitmap32& bitmap) override;
    void DeInit() override;
    TRect InitDrawTransition(int time, TBitmap32& frame) override;
    bool DrawTransition(int time, TBitmap32& frame) override;
    bool Ready(int time) const override;

private:
    std::unique_ptr<TTransitionPlugin> m_choice;
};

}  // namespace Lumora
