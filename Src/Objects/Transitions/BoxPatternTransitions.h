/*
 * Declares one transition class per box pattern through a macro, as they differ only in base,
 * caption and Init. Grid, drawing, settings and storage come from the base classes; an Init only
 * supplies the start times.
 */
#pragma once

#include "Objects/Transitions/BoxTransition.h"

/// @file
/// The box transitions whose order follows a formula.

namespace Lumora {

// A new pattern needs a line below and an Init of its own in the source file, or the program does
// not link. The semicolon after each use ends the class definition, so the macro leaves it out.
#define LUMORA_BOX_PATTERN(Type, Base, caption)                                                                        \
    class Type : public Base {                                                                                         \
        LUMORA_CLASS(Type, Base)                                                                                       \
    public:                                                                                                            \
        QString Caption() const override { return TResourceString(caption); }                                          \
        bool Init(const TRect& destRect, TBitmap32& bitmap) override;                                                  \
    }

// These use the coarse base: by default about 20 boxes along the longer side, growing from their
// centres.
LUMORA_BOX_PATTERN(TBoxTopLeftToBottomRightTransitionPlugin, TBoxTransitionPlugin, "Rechtecke (von links oben)");
LUMORA_BOX_PATTERN(TBoxTopRightToBottomLeftTransitionPlugin, TBoxTransitionPlugin, "Rechtecke (von rechts oben)");
LUMORA_BOX_PATTERN(TBoxBottomLeftToTopRightTransitionPlugin, TBoxTransitionPlugin, "Rechtecke (von links unten)");
LUMORA_BOX_PATTERN(TBoxBottomRightToTopLeftTransitionPlugin, TBoxTransitionPlugin, "Rechtecke (von rechts unten)");
LUMORA_BOX_PATTERN(TBoxRandomTransitionPlugin, TBoxTransitionPlugin, "Rechtecke (zufällig)");
LUMORA_BOX_PATTERN(TBoxAllSimultaneousTransitionPlugin, TBoxTransitionPlugin, "Rechtecke (gleichzeitig)");
// From here on the fine base: by default about 130 boxes that fade in whole, small enough for
// curves to show.
LUMORA_BOX_PATTERN(TBoxCircleGrowTransitionPlugin, TFineBoxTransitionPlugin, "Kreis (größer werdend)");
LUMORA_BOX_PATTERN(TBoxCircleShrinkTransitionPlugin, TFineBoxTransitionPlugin, "Kreis (kleiner werdend)");
LUMORA_BOX_PATTERN(TBoxCircleRingTransitionPlugin, TFineBoxTransitionPlugin, "Kreisringe");
LUMORA_BOX_PATTERN(TBoxSmallCirclesTransitionPlugin, TFineBoxTransitionPlugin, "kleine Kreise");
LUMORA_BOX_PATTERN(TBoxMODEffectTransitionPlugin, TFineBoxTransitionPlugin, "MOD-Effekt");
LUMORA_BOX_PATTERN(TBoxRadarTransitionPlugin, TFineBoxTransitionPlugin, "Radar");
LUMORA_BOX_PATTERN(TBoxSpiralRadarTransitionPlugin, TFineBoxTransitionPlugin, "Spiral-Radar");
LUMORA_BOX_PATTERN(TBoxQuarterRadarTransitionPlugin, TFineBoxTransitionPlugin, "Viertel-Radar");
LUMORA_BOX_PATTERN(TBoxQuarterSpiralRadarTransitionPlugin, TFineBoxTransitionPlugin, "Viertel-Spiral-Radar");

#undef LUMORA_BOX_PATTERN

}  // namespace Lumora
