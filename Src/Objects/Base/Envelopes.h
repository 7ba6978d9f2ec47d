#pragma once

#include "MiscUnits/RectTools.h"
#include "Objects/Base/PreviewEditorHelper.h"

namespace Lumora {

/// The four optional curves of an animated object, with the interfaces that edit them. Pictures and texts have no
/// animated base in common, so each adds this one.
///
/// Rotation and zoom are kept and stored, but no drawing applies them.
class TEnvelopes : public ITransparency,
                   public IRotateable,
                   public IZoomable,
                   public IMoveable,
                   public IMoveablePreviewEditor {
public:
    TTimeToIntegerValue* GetTransparency() const override { return m_transparency.get(); }
    void CreateTransparency() override;
    void FreeTransparency() override { m_transparency.reset(); }
    TTimeToIntegerValue* GetRotateable() const override { return m_rotation.get(); }
    void CreateRotateable() override;
    TTimeToIntegerValue* GetZoomable() const override { return m_zoom.get(); }
    void CreateZoomable() override;
    TTimeToVector2DValue* GetMoveable() const override { return m_path.get(); }
    /// The new path has one key, on the centre of the object.
    void CreateMoveable() override;

    int GetSelectedMovePoint() const override;
    void SetSelectedMovePointTime(int time) override;
    /// The path goes with its last key.
    void DeleteSelectedMovePoint() override;
    void SetSelectedMovePointType(TTimeValueType type) override;

protected:
    /// How a sub-chunk tells whether it holds a curve.
    enum class TPresence { LeadingFlag, NotEmpty };

    /// The object's placement, on whose centre a new path starts.
    virtual TDoubleRect PathOrigin() const = 0;
    /// Null while the object is not being edited.
    virtual TMoveableRectPreviewEditorHelper* PathEditor() const = 0;

    /// Whether the object has to be drawn in every pass.
    bool Animated() const { return m_path || m_transparency || m_rotation; }
    /// 255 without a transparency envelope.
    int AlphaAt(int time) const;
    /// The rectangle, centred on the path's point in a frame of that size; as it is without a path.
    TRect OnPath(const TRect& rect, int time, const TBitmap32& frame) const;
    /// Puts the path's first key, if there is one, on the placement's centre.
    void AnchorPath(const TDoubleRect& placement);
    /// The path as a dotted line, and its keys with their times.
    void DrawPath(const TPreviewEditorInfo& info, int duration) const;

    void AssignEnvelopes(const TEnvelopes& source);
    /// Four sub-chunks. After a curve that fails the stream still ends up behind them; its own errors pass on.
    bool SaveEnvelopes(TQBFStream& stream, TPresence presence) const;
    void LoadEnvelopes(TQBFStream& stream, TPresence presence);

private:
    void SetPath(std::unique_ptr<TTimeToVector2DValue> path);
    void FreeEnvelopes();
    TTimeToValue* Envelope(int index) const;
    TTimeToValue& CreateEmptyEnvelope(int index);

    std::unique_ptr<TTimeToIntegerValue> m_transparency;
    std::unique_ptr<TTimeToIntegerValue> m_rotation;
    std::unique_ptr<TTimeToIntegerValue> m_zoom;
    std::unique_ptr<TTimeToVector2DValue> m_path;
};

}  // namespace Lumora
