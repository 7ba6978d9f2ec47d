/*
 * Cuts the destination into squares, keeps a start time for each and draws every box at its own
 * progress. InitGrid prepares a run: it makes the grid and fills BoxData from the descendant's
 * function. DrawTransition then turns the time and a box's start into a progress, and BlendBox
 * turns that into a source and a target rectangle. BoxData is read with Cols as its row length, so
 * the two must change together; DrawTransition draws nothing when the sizes disagree.
 */
#include "Objects/Transitions/BoxTransition.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Objects/Transitions/Fade.h"
#include "Platform/Runtime/Random.h"

namespace Lumora {

namespace {

int BoxesAlong(int length, int side)
{
    // Rounds up, so that part of a box at the edge counts: 100 at a side of 30 gives 99 / 30 + 1 =
    // 4, while 90 gives 3.
    return length > 0 ? (length - 1) / side + 1 : 0;
}

/// Cuts a rectangle's right and bottom edges at a bitmap's, and takes as much off its counterpart.
void ClipTo(const TBitmap32& bitmap, TRect& rect, TRect& counterpart)
{
    const int right = std::max(rect.Right, bitmap.Width()) - bitmap.Width();
    const int bottom = std::max(rect.Bottom, bitmap.Height()) - bitmap.Height();
    for (TRect* cut : {&rect, &counterpart}) {
        cut->Right = Saturate(Int64(cut->Right) - right);
        cut->Bottom = Saturate(Int64(cut->Bottom) - bottom);
    }
}

TRect StyledRect(TBoxTransitionStyle style, const TRect& grown, const TRect& box, float progress)
{
    // For a box from 100 to 140 at progress 0.25 this is 10, so btsFromLeft shows 100 to 110 and
    // btsFromRight 130 to 140.
    const Int64 width = Trunc(box.Width() * Extended(progress));
    const Int64 height = Trunc(box.Height() * Extended(progress));
    switch (style) {
    case btsSizeBoth: return grown;
    case btsSizeHorz: return {box.Left, grown.Top, box.Right, grown.Bottom};
    case btsSizeVert: return {grown.Left, box.Top, grown.Right, box.Bottom};
    case btsFromLeft: return {box.Left, box.Top, int(box.Left + width), box.Bottom};
    case btsFromTop: return {box.Left, box.Top, box.Right, int(box.Top + height)};
    case btsFromRight: return {int(box.Right - width), box.Top, box.Right, box.Bottom};
    case btsFromBottom: return {box.Left, int(box.Bottom - height), box.Right, box.Bottom};
    case btsNone: break;
    }
    return box;
}

}  // namespace

void TBoxTransitionPlugin::Assign(const TPlugin& source)
{
    if (const auto* other = dynamic_cast<const TBoxTransitionPlugin*>(&source)) {
        BoxDuration = other->BoxDuration;
        BoxCount = other->BoxCount;
        Style = other->Style;
        AlphaBlend = other->AlphaBlend;
        Squeeze = other->Squeeze;
        Invert = other->Invert;
    }
    Inherited::Assign(source);
}

int TBoxTransitionPlugin::RandomBoxDuration(int fifths) const
{
    // With a duration of 3000, 2 fifths yield 600 to 1799.
    return std::min(Random(int(Int64(Duration) * fifths / 5)) + Duration / 5, Duration);
}

void TBoxTransitionPlugin::RandomProperties()
{
    BoxCount = Random(10) + 4;
    Style = TBoxTransitionStyle(Random(btsFromBottom + 1));
    // Squeeze needs a style that shows only part of a box. Without such a style AlphaBlend is
    // forced below, or the box would appear all at once.
    Squeeze = Random(2) == 1 && Style != btsNone;
    AlphaBlend = Random(2) == 1 || Style == btsNone;
    if (Squeeze)
        BoxCount = std::min(BoxCount, 8);
    BoxDuration = RandomBoxDuration(Random(5) == 1 ? 4 : 2);
    Invert = Random(10) == 1;
}

void TBoxTransitionPlugin::MakeBoxData(int cols, int rows)
{
    const int width = DestRect.Width();
    const int height = DestRect.Height();
    const int count = std::max(BoxCount, 1);
    // Rounding depends on the shape: 1000 pixels and a count of 30 give a side of 33 and 31
    // columns on a wide picture, but a side of 34 and 30 rows on a high one.
    int side = 0;
    if (cols != 0)
        side = width > height ? Div(width, cols) : Div(height, rows);
    else
        side = width > height ? width / count : BoxesAlong(height, count);

    // A side of 0, as when 130 boxes share 100 pixels, would make BoxesAlong divide by 0.
    BoxWidth = BoxHeight = std::max(side, 1);
    Cols = BoxesAlong(width, BoxWidth);
    Rows = BoxesAlong(height, BoxHeight);
    BoxData.assign(std::size_t(Cols) * Rows, 0);
}

void TBoxTransitionPlugin::InvertBoxData()
{
    for (int& start : BoxData)
        start = Saturate(Int64(Span()) - start);
}

bool TBoxTransitionPlugin::InitGrid(const TRect& destRect, TBitmap32& bitmap,
                                    const std::function<int(int, int)>& startTime)
{
    // MakeBoxData measures DestRect, so the base has its turn first; the grid in turn must stand
    // before startTime is asked.
    Inherited::Init(destRect, bitmap);
    MakeBoxData(0, 0);
    FillBoxData(startTime);
    return true;
}

void TBoxTransitionPlugin::FillBoxData(const std::function<int(int, int)>& startTime)
{
    auto start = BoxData.begin();
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col)
            *start++ = startTime(row, col);
    }
    // Inverted before the cut below, because a start under 0 turns into one behind the span: with
    // a span of 1000, -61 becomes 1061.
    if (Invert)
        InvertBoxData();
    // Rounding can put a corner box behind the span, and it would not be complete in the last frame.
    if (const int span = Span(); span >= 0)
        std::ranges::replace_if(
            BoxData, [span](int time) { return time > span; }, span);
}

void TBoxTransitionPlugin::DeInit()
{
    Inherited::DeInit();
    // Assigning a fresh vector gives back the memory too, which clear() would keep.
    BoxData = std::vector<int>();
}

float TBoxTransitionPlugin::BoxProgress(int time, int start) const
{
    // Not limited here: 0 or less means not begun, 1 or more complete. The conversion to double
    // keeps the difference from overflowing.
    return float((double(time) - start) / (BoxDuration != 0 ? BoxDuration : 1));
}

bool TBoxTransitionPlugin::DrawTransition(int time, TBitmap32& frame)
{
    if (!Bitmap || std::ssize(BoxData) != Int64(Cols) * Rows)
        return true;
    for (int row = 0; row < Rows; ++row) {
        const int* starts = BoxData.data() + std::ptrdiff_t(row) * Cols;
        for (int col = 0, next = 1; col < Cols; col = next++) {
            const float progress = std::min(BoxProgress(time, starts[col]), 1.0f);
            if (progress <= 0)
                continue;
            // Joins a run of complete boxes: with 2 to 4 complete, next stops at 5, one draw
            // covers all three and the loop goes on at 5.
            while (progress == 1 && next < Cols && BoxProgress(time, starts[next]) >= 1)
                ++next;
            const TRect box = Bounds(col * BoxWidth, row * BoxHeight, (next - col) * BoxWidth, BoxHeight);
            // At progress 0.25 a box of 40 gets a margin of 15 and shows 10 around its centre; a
            // complete run has no margin.
            const int margin = Trunc((1 - Extended(progress)) * BoxWidth * 0.5);
            const TRect grown = box.Inflated(-margin, -margin);
            BlendBox(grown, grown.Moved(DestRect.Left, DestRect.Top), box, progress, frame);
        }
    }
    return true;
}

void TBoxTransitionPlugin::BlendBox(const TRect& srcRect, const TRect& dstRect, const TRect& boxRect, float progress,
                                    TBitmap32& frame)
{
    TRect source = Squeeze ? boxRect : StyledRect(Style, srcRect, boxRect, progress);
    TRect target = StyledRect(Style, dstRect, boxRect.Moved(DestRect.Left, DestRect.Top), progress);
    ClipTo(frame, target, source);
    ClipTo(*Bitmap, source, target);
    // Has to be a named object: a temporary would restore the alpha before Draw uses it.
    const TScopedFade fade(*Bitmap, AlphaBlend, progress);
    frame.Draw(target, source, *Bitmap);
}

bool TBoxTransitionPlugin::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToStream(stream) && Succeeds([&] {
               // LoadFromStream reads in this same order.
               stream.WriteInteger(BoxDuration);
               stream.WriteInteger(BoxCount);
               stream.WriteEnum(Style);
               stream.WriteBool(AlphaBlend);
               stream.WriteBool(Squeeze);
               stream.WriteBool(Invert);
           });
}

bool TBoxTransitionPlugin::LoadFromStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromStream(stream) && Succeeds([&] {
               BoxDuration = stream.ReadInteger();
               BoxCount = stream.ReadInteger();
               Style = stream.ReadEnum(btsFromBottom, Style);
               AlphaBlend = stream.ReadBool();
               Squeeze = stream.ReadBool();
               Invert = stream.ReadBool();
           });
}

TFineBoxTransitionPlugin::TFineBoxTransitionPlugin()
{
    Duration = 3000;
    BoxDuration = 500;
    BoxCount = 130;
    Style = btsNone;
    AlphaBlend = true;
}

void TFineBoxTransitionPlugin::RandomProperties()
{
    // All the coarse settings are drawn first, and the fine ones then replace some of them.
    Inherited::RandomProperties();
    BoxCount = Random(100) + 60;
    Style = Random(2) == 0 && BoxCount <= 130 ? btsSizeBoth : btsNone;
    Squeeze = false;
    // Style was drawn anew, so the rule that a box without a style must fade has to be applied
    // again.
    AlphaBlend = Random(2) == 1 || Style == btsNone;
    BoxDuration = RandomBoxDuration(Random(5) == 1 ? 2 : 1);
    if (Style != btsNone)
        BoxDuration = std::min(BoxDuration, 300);
    Invert = Random(5) == 1;
}

}  // namespace Lumora
