/*
 * Keeps up to four optional time curves for an object, evaluates transparency and path for
 * drawing, and stores all four in a fixed order. The curves are created on demand, and a null
 * pointer means that the property is not animated. The path is also lent to the preview editor as
 * a plain pointer, so each replacement runs through SetPath, which tells the editor at once.
 * Copying and loading first free everything, then rebuild the curves by index.
 */
#include "Objects/Base/Envelopes.h"

#include "Chore/Core/QBFStream.h"
#include "Objects/Base/PreviewEditorSlideShowObject.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Lines.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

namespace {

// In the stored order: transparency, rotation, zoom, motion path.
constexpr int EnvelopeCount = 4;

constexpr TColor32 MarkWhite = SetAlpha(clWhite32, PreviewMarkAlpha);
constexpr TColor32 MarkBlack = SetAlpha(clBlack32, PreviewMarkAlpha);
constexpr TColor32 MarkSelected = Color32(255, 143, 0, PreviewMarkAlpha);

void CreateCurve(std::unique_ptr<TTimeToIntegerValue>& curve, int maxValue)
{
    // A curve that exists keeps its keys and its maximum, so calling a Create method twice loses
    // nothing.
    if (!curve) {
        curve = std::make_unique<TTimeToIntegerValue>();
        curve->MaxValue = maxValue;
    }
}

void DrawPathLine(const TPreviewEditorInfo& info, const TTimeToVector2DValue& path, int duration)
{
    constexpr int StepsPerSegment = 25;
    const auto pointAt = [&](Int64 time) {
        const TVector2D point = path.GetValue(int(time), info.FrameBitmap->Width(), info.FrameBitmap->Height());
        return info.FrameRect.Moved(point.X, point.Y).TopLeft();
    };
    TStipple stipple{.Colors = {MarkWhite, MarkBlack}, .Step = 0.5f};
    TPoint from = pointAt(0);
    Int64 start = 0;
    for (int next = 1; next <= path.Count(); ++next) {
        // The last pass runs from the last key to the end of the duration. When the duration ends
        // before that key, the inner loop draws nothing.
        const Int64 end = next < path.Count() ? path.Key(next).Time : duration;
        // Each segment is sampled in about 25 steps: from 0 to 1000 the step is 40. For a segment
        // of 10 the division gives 0, and the minimum of 1 keeps the loop moving.
        for (Int64 time = start; time <= end; time += std::max<Int64>((end - start) / StepsPerSegment, 1)) {
            // Samples that fall on the same pixel are skipped, and each line starts where the last
            // one ended.
            if (const TPoint to = pointAt(time); to != from)
                LineTS(*info.DrawBitmap, std::exchange(from, to), to, stipple.Next());
        }
        start = end;
    }
}

void DrawPathPoint(TBitmap32& bitmap, const TRect& square, TColor32 color, int time)
{
    constexpr int FillAlpha = 120;
    FrameRectTS(bitmap, square.Inflated(1, 1), MarkBlack);
    bitmap.FillRectTS(square, SetAlpha(color, FillAlpha));
    FrameRectTS(bitmap, square, color);

    TFont font{.Name = "Arial", .Color = clBlack};
    font.SetSize(8);
    const QString label = Format("%.1f s", time / 1000.0);
    const TPoint corner = square.Moved(square.Width() + 1, -1).TopLeft();
    TCanvas canvas(bitmap);
    canvas.SetFont(font);
    canvas.translate(corner.X, corner.Y);
    canvas.TextOut(1, 1, label);
    // The white text goes over the black one, which lies a pixel lower and to the right, so the
    // label stays readable on light and dark pictures.
    canvas.setPen(Qt::white);
    canvas.TextOut(0, 0, label);
}

}  // namespace

void TEnvelopes::CreateTransparency()
{
    CreateCurve(m_transparency, 255);
}

void TEnvelopes::CreateRotateable()
{
    CreateCurve(m_rotation, 35999);
}

void TEnvelopes::CreateZoomable()
{
    CreateCurve(m_zoom, 10000);
}

void TEnvelopes::CreateMoveable()
{
    if (m_path)
        return;
    SetPath(std::make_unique<TTimeToVector2DValue>());
    m_path->Limit = false;
    // AnchorPath moves key 0 and does nothing on an empty path, so the key has to be added first.
    m_path->AddKey(0, {});
    AnchorPath(PathOrigin());
}

void TEnvelopes::SetPath(std::unique_ptr<TTimeToVector2DValue> path)
{
    m_path = std::move(path);
    // The editor holds no ownership. Without this call it would go on using the path that the line
    // above has just destroyed.
    if (auto* editor = PathEditor())
        editor->SetPath(m_path.get());
}

int TEnvelopes::GetSelectedMovePoint() const
{
    const auto* editor = PathEditor();
    return editor ? editor->SelectedPoint() : -1;
}

void TEnvelopes::SetSelectedMovePointTime(int time)
{
    if (auto* editor = PathEditor())
        editor->SetSelectedPathPointTime(time);
}

void TEnvelopes::DeleteSelectedMovePoint()
{
    if (auto* editor = PathEditor(); editor && m_path) {
        editor->DeleteSelectedMovePoint();
        // The editor empties a path that is down to one key, so deleting one of two keys ends here
        // with no path at all.
        if (m_path->Count() == 0)
            SetPath(nullptr);
    }
}

void TEnvelopes::SetSelectedMovePointType(TTimeValueType type)
{
    if (auto* editor = PathEditor())
        editor->SetSelectedMovePointType(type);
}

int TEnvelopes::AlphaAt(int time) const
{
    return m_transparency ? std::clamp(m_transparency->GetValue(time), 0, 255) : 255;
}

TRect TEnvelopes::OnPath(const TRect& rect, int time, const TBitmap32& frame) const
{
    if (!m_path)
        return rect;
    const TVector2D center = m_path->GetValue(time, frame.Width(), frame.Height());
    // Only the size of the rectangle counts; its position is replaced by the path's point. A width
    // of 100 around x = 300 spans 250 to 350.
    return Bounds(-(rect.Width() / 2), -(rect.Height() / 2), rect.Width(), rect.Height()).Moved(center.X, center.Y);
}

void TEnvelopes::AnchorPath(const TDoubleRect& placement)
{
    if (!m_path || m_path->Count() == 0)
        return;
    // With a left of 0.25 and a width of 0.5, x is 0.5, and the key gets half of MaxVector.X. The
    // later keys stay where they are.
    const Extended x = placement.Left + Extended(RectTools::PlacementRectWidth(placement)) / 2;
    const Extended y = placement.Top + Extended(RectTools::PlacementRectHeight(placement)) / 2;
    m_path->Key(0).Value = {Trunc(x * m_path->MaxVector.X), Trunc(y * m_path->MaxVector.Y)};
}

void TEnvelopes::DrawPath(const TPreviewEditorInfo& info, int duration) const
{
    const auto* editor = PathEditor();
    if (!m_path || !editor)
        return;
    // The line is drawn first, so that the marks of the keys lie on top of it.
    DrawPathLine(info, *m_path, duration);
    for (int i = 0; i < m_path->Count(); ++i) {
        DrawPathPoint(*info.DrawBitmap, editor->PathPointRect(info, i).Moved(info.FrameRect.Left, info.FrameRect.Top),
                      i == editor->SelectedPoint() ? MarkSelected : MarkWhite, m_path->Key(i).Time);
    }
}

void TEnvelopes::FreeEnvelopes()
{
    m_transparency.reset();
    m_rotation.reset();
    m_zoom.reset();
    SetPath(nullptr);
}

TTimeToValue* TEnvelopes::Envelope(int index) const
{
    // The index must be 0 to 3. This order has to match the table in CreateEmptyEnvelope and the
    // stored order, or curves would be read into the wrong property.
    return std::array<TTimeToValue*, EnvelopeCount>{m_transparency.get(), m_rotation.get(), m_zoom.get(),
                                                    m_path.get()}[index];
}

TTimeToValue& TEnvelopes::CreateEmptyEnvelope(int index)
{
    constexpr std::array create{&TEnvelopes::CreateTransparency, &TEnvelopes::CreateRotateable,
                                &TEnvelopes::CreateZoomable, &TEnvelopes::CreateMoveable};
    (this->*create[index])();
    // A new path already has its anchored key, and a curve that existed has its old ones. Both
    // must go before keys are copied or loaded.
    Envelope(index)->Values.clear();
    return *Envelope(index);
}

void TEnvelopes::AssignEnvelopes(const TEnvelopes& source)
{
    // Freeing the curves first would otherwise destroy the source of the copy.
    if (&source == this)
        return;
    FreeEnvelopes();
    for (int i = 0; i < EnvelopeCount; ++i) {
        if (const TTimeToValue* curve = source.Envelope(i))
            CreateEmptyEnvelope(i).Assign(*curve);
    }
}

bool TEnvelopes::SaveEnvelopes(TQBFStream& stream, TPresence presence) const
{
    bool complete = true;
    for (int i = 0; i < EnvelopeCount; ++i) {
        // The result is combined without short-circuiting, so a curve that fails does not keep the
        // following sub-chunks from being written. A missing curve gets its sub-chunk too, which
        // keeps the positions fixed.
        complete &= stream.WriteSubChunk([&] {
            const TTimeToValue* curve = Envelope(i);
            if (presence == TPresence::LeadingFlag)
                stream.WriteInteger(curve ? 1 : 0);
            return !curve || curve->SaveToQBFStream(stream);
        });
    }
    return complete;
}

void TEnvelopes::LoadEnvelopes(TQBFStream& stream, TPresence presence)
{
    FreeEnvelopes();
    for (int i = 0; i < EnvelopeCount; ++i) {
        stream.ReadSubChunk([&] {
            // The presence mode must be the one used for saving: with a leading flag 0 means no
            // curve, otherwise an empty sub-chunk does. A curve that is absent stays null after
            // the release above.
            if (presence == TPresence::LeadingFlag ? stream.ReadInteger() != 0 : !stream.SubChunkEnd())
                CreateEmptyEnvelope(i).LoadFromQBFStream(stream);
        });
    }
}

}  // namespace Lumora
