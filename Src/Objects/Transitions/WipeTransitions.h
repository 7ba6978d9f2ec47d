#pragma once

#include "Objects/Transitions/TransitionPlugin.h"

/// @file
/// The transitions that work on the whole picture at one pace.

namespace Lumora {

/// A cross-fade. It leaves the picture with the master alpha of its last frame.
class TAlphablendingTransitionPlugin : public TTransitionPlugin {
    LUMORA_CLASS(TAlphablendingTransitionPlugin, TTransitionPlugin)
public:
    QString Caption() const override;
    TRect InitDrawTransition(int time, TBitmap32& frame) override;
    bool DrawTransition(int time, TBitmap32& frame) override;
};

enum TMovePictureTransitionStyle : Byte { mptsLeft, mptsTop, mptsRight, mptsBottom, mptsRandom };

/// The picture slides in from one side.
class TMovePictureTransitionPlugin : public TTransitionPlugin {
    LUMORA_CLASS(TMovePictureTransitionPlugin, TTransitionPlugin)
public:
    TMovePictureTransitionStyle Style = mptsRandom;
    /// It also fades in.
    bool AlphaBlend = false;
    /// The whole picture is squeezed into the part that has entered.
    bool Squeeze = false;
    /// The style of this run, chosen by Init.
    TMovePictureTransitionStyle Direction = mptsLeft;

    TMovePictureTransitionPlugin() { Duration = 750; }

    QString Caption() const override;
    QString PropertyEditorClassName() const override { return "TMovePictureTransitionProperyFrame"; }
    void Assign(const TPlugin& source) override;
    void RandomProperties() override;
    bool Init(const TRect& destRect, TBitmap32& bitmap) override;
    bool DrawTransition(int time, TBitmap32& frame) override;
    bool SaveToStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromStream(TQBFStreamWinTypes& stream) override;
};

enum TBlindTransitionStyle : Byte { btsLeft, btsTop, btsRight, btsBottom, btsRandom };

/// Slats that all open from the same edge.
class TBlindTransitionPlugin : public TTransitionPlugin {
    LUMORA_CLASS(TBlindTransitionPlugin, TTransitionPlugin)
public:
    TBlindTransitionStyle Style = btsRandom;
    int SlatCount = 10;
    /// The slats also fade in.
    bool AlphaBlend = false;
    /// Each whole slat is squeezed into its open part.
    bool Squeeze = false;
    /// The style of this run, chosen by Init.
    TBlindTransitionStyle Direction = btsLeft;

    TBlindTransitionPlugin() { Duration = 1000; }

    QString Caption() const override;
    QString PropertyEditorClassName() const override { return "TBlindTransitionProperyFrame"; }
    void Assign(const TPlugin& source) override;
    void RandomProperties() override;
    bool Init(const TRect& destRect, TBitmap32& bitmap) override;
    bool DrawTransition(int time, TBitmap32& frame) override;
    bool SaveToStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromStream(TQBFStreamWinTypes& stream) override;
};

/// From a side, every other stripe comes on the way there and the rest on the way back. With stsHorz (rows) and
/// stsVert (columns) they come from both sides at once.
enum TStripeTransitionStyle : Byte { stsLeft, stsTop, stsRight, stsBottom, stsHorz, stsVert, stsRandom };

/// Whole stripes appear one after another.
class TStripeTransitionPlugin : public TTransitionPlugin {
    LUMORA_CLASS(TStripeTransitionPlugin, TTransitionPlugin)
public:
    TStripeTransitionStyle Style = stsRandom;
    int StripeCount = 80;
    /// The stripes also fade in.
    bool AlphaBlend = false;
    /// The style of this run, chosen by Init.
    TStripeTransitionStyle Direction = stsLeft;

    TStripeTransitionPlugin() { Duration = 1000; }

    QString Caption() const override;
    QString PropertyEditorClassName() const override { return "TStripeTransitionProperyFrame"; }
    void Assign(const TPlugin& source) override;
    void RandomProperties() override;
    bool Init(const TRect& destRect, TBitmap32& bitmap) override;
    bool DrawTransition(int time, TBitmap32& frame) override;
    bool SaveToStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromStream(TQBFStreamWinTypes& stream) override;
};

}  // namespace Lumora
