#pragma once

#include "Objects/Transitions/TransitionPlugin.h"

namespace Lumora {

/// How one box comes in.
enum TBoxTransitionStyle : Byte {
    btsNone,
    /// It grows from its centre.
    btsSizeBoth,
    /// At full width, it grows in height.
    btsSizeHorz,
    /// At full height, it grows in width.
    btsSizeVert,
    btsFromLeft,
    btsFromTop,
    btsFromRight,
    btsFromBottom
};

/// Base of the transitions that cut the picture into squares, each of which appears at a time of its own.
class TBoxTransitionPlugin : public TTransitionPlugin {
    LUMORA_CLASS(TBoxTransitionPlugin, TTransitionPlugin)
public:
    /// From a box's start until it is complete, in milliseconds.
    int BoxDuration = 1000;
    /// About so many lie along the longer side.
    int BoxCount = 20;
    TBoxTransitionStyle Style = btsSizeBoth;
    /// A box also fades in.
    bool AlphaBlend = false;
    /// The box's whole picture is squeezed into the part that shows.
    bool Squeeze = false;
    /// The last box comes first.
    bool Invert = false;

    /// @name The grid, made by Init
    /// @{
    int Cols = 0;
    int Rows = 0;
    int BoxWidth = 0;
    int BoxHeight = 0;
    /// The start times, row by row.
    std::vector<int> BoxData;
    /// @}

    /// The largest BoxCount that an editor offers.
    virtual int MaxBoxes() const { return 200; }
    QString PropertyEditorClassName() const override { return "TBoxTransitionPropertyFrame"; }
    void Assign(const TPlugin& source) override;
    void RandomProperties() override;

    /// A grid on the destination in which every box starts at 0; with 0 columns, by BoxCount.
    void MakeBoxData(int cols, int rows);
    virtual void InvertBoxData();
    void DeInit() override;
    bool DrawTransition(int time, TBitmap32& frame) override;

    bool SaveToStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromStream(TQBFStreamWinTypes& stream) override;

protected:
    /// The latest start that still lets a box finish with the transition.
    int Span() const { return Saturate(Int64(Duration) - BoxDuration); }
    /// What a descendant's Init does: makes the grid and asks for each box's start time.
    bool InitGrid(const TRect& destRect, TBitmap32& bitmap, const std::function<int(int row, int col)>& startTime);
    /// The second half of InitGrid: asks for each box's start time, and inverts the schedule if so wanted.
    void FillBoxData(const std::function<int(int row, int col)>& startTime);
    /// Draws a box of the picture, of which srcRect has grown from its centre; dstRect is that in the frame. Complete
    /// boxes that lie side by side come as one.
    virtual void BlendBox(const TRect& srcRect, const TRect& dstRect, const TRect& boxRect, float progress,
                          TBitmap32& frame);
    /// A fifth of the duration, and at random up to so many fifths more.
    int RandomBoxDuration(int fifths) const;

private:
    float BoxProgress(int time, int start) const;
};

/// Many small boxes that fade in, so that their order looks like a smooth pattern.
class TFineBoxTransitionPlugin : public TBoxTransitionPlugin {
    LUMORA_CLASS(TFineBoxTransitionPlugin, TBoxTransitionPlugin)
public:
    TFineBoxTransitionPlugin();

    int MaxBoxes() const override { return 300; }
    void RandomProperties() override;
};

}  // namespace Lumora
