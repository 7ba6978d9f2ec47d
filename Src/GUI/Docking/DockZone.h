#pragma once

#include "Platform/Runtime/Guarded.h"
#include "Platform/Widgets/DockClient.h"

#include <memory>
#include <vector>

namespace Lumora {

class TZoneTree;

/// A rectangle of a dock site: a leaf holds one control, a container divides its area among its children. Only where
/// a zone ends is kept; it begins where its previous visible sibling ends.
class TDockZone : public TGuardable {
public:
    static constexpr double NoProportion = -1;
    static constexpr int NoSize = -1;

    TZoneTree& Tree;
    IDockClient* Control = nullptr;
    /// How the children are arranged.
    TDockOrientation Orientation = doNoOrient;
    /// Where it ends along its parent's orientation; for the root, its extent across its own.
    int ZoneLimit = 0;
    /// The extent it had before it was hidden.
    int OldSize = 0;
    /// @name Its share of the parent's ResizeableSize
    /// @{
    double ProportionalWidth = NoProportion;
    double ProportionalHeight = NoProportion;
    /// @}
    /// The extent it keeps when it does not follow the size of the site.
    int Size = NoSize;

    explicit TDockZone(TZoneTree& tree) : Tree(tree) {}

    /// @name Relatives, null where there is none
    /// @{
    TDockZone* Parent() const { return m_parent; }
    TDockZone* FirstChild() const { return ChildAt(0); }
    TDockZone* LastChild() const { return ChildAt(GetChildCount() - 1); }
    TDockZone* NextSibling() const { return m_parent ? m_parent->ChildAt(m_index + 1) : nullptr; }
    TDockZone* PrevSibling() const { return m_parent ? m_parent->ChildAt(m_index - 1) : nullptr; }
    TDockZone* FirstVisibleChild() const;
    TDockZone* NextVisible() const;
    TDockZone* PrevVisible() const;
    /// @}

    int GetChildCount() const { return int(m_children.size()); }
    std::vector<TDockZone*> Children() const;
    std::vector<TDockZone*> VisibleChildren() const;
    int GetVisibleChildCount() const { return int(VisibleChildren().size()); }
    /// Whether a visible control lies in it.
    bool GetVisible() const;

    /// Inserts in front of that child, or with null at the end.
    TDockZone& InsertChild(std::unique_ptr<TDockZone> child, const TDockZone* before = nullptr);
    std::unique_ptr<TDockZone> TakeFromParent();

    /// @name Geometry, in the site's coordinates
    /// The limits count along the parent's orientation, for the root along its own. Without one they throw.
    /// @{
    bool IsOrientationSet() const { return LimitOrientation() != doNoOrient; }
    TRect Bounds() const;
    /// Top for doHorizontal, left for doVertical.
    int GetTopLeft(TDockOrientation orientation) const;
    /// Height for doHorizontal, width for doVertical.
    int GetHeightWidth(TDockOrientation orientation) const;
    int GetLimitBegin() const;
    int GetLimitSize() const;
    /// A hidden zone ends where it begins.
    int GetZoneLimit() const;
    void SetZoneLimit(int limit) { ZoneLimit = limit; }
    /// @}

    /// @name Following the size of the site
    /// @{
    TViewSizeModes SizeModes() const;
    /// A container's extent less that of its children of fixed size.
    int ResizeableSize() const;
    void UpdateProportions();
    void UpdateChildProportions();
    double GetProportionalWidth() { return GetProportion(doVertical); }
    double GetProportionalHeight() { return GetProportion(doHorizontal); }
    int GetSize();
    /// Takes the present extent as Size.
    void RenewSize();
    /// Divides the zone, and all below it, by shares and fixed sizes.
    void SetNewBounds();
    /// @}

    /// Moves its end, and with it that of the zones inside which end there.
    void ExpandZoneLimit(int limit);
    /// Gives every visible child the same extent.
    void ResetChildren();
    /// Does so wherever children have come to lie outside their parent.
    void ResetZoneLimits();
    /// Makes the children, and all below them, fill their parent exactly.
    void FitChildren();
    /// Places the control.
    void Update() const;

    /// Throws for a control without a name.
    QString GetControlName() const;
    /// Docks the control of that name into this zone. False when there is none.
    bool SetControlName(const QString& name);

private:
    TDockZone* ChildAt(int index) const;
    void NumberChildren();
    TDockOrientation LimitOrientation() const { return m_parent ? m_parent->Orientation : Orientation; }
    TDockOrientation RequiredOrientation() const;
    int ChildrenEnd() const { return GetTopLeft(Orientation) + GetHeightWidth(Orientation); }
    bool FollowsSite() const;
    double& Proportion();
    double GetProportion(TDockOrientation orientation);

    TDockZone* m_parent = nullptr;
    int m_index = 0;
    std::vector<std::unique_ptr<TDockZone>> m_children;
};

/// The size mode that matters among neighbours of that orientation.
constexpr TViewSizeMode SizeModeAlong(TDockOrientation orientation)
{
    return orientation == doHorizontal ? vsmHeight : vsmWidth;
}

}  // namespace Lumora
