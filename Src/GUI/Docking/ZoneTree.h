#pragma once

#include "GUI/Docking/DockZone.h"
#include "Platform/Widgets/DockManager.h"

#include <QStringList>

#include <functional>

namespace Lumora {

enum TDockHitCode { HTNOWHERE, HTCLIENT, HTCAPTION, HTBORDER, HTCLOSE };

struct TZoneHit {
    TDockZone* Zone = nullptr;
    TDockHitCode Code = HTNOWHERE;

    IDockClient* Control() const { return Zone ? Zone->Control : nullptr; }
};

using TForEachZoneProc = std::function<void(TDockZone& zone)>;

/// What a zone tree needs of the site that it divides.
class IZoneSite {
public:
    virtual TRect SiteRect() const = 0;
    virtual TRect SiteToScreen(const TRect& rect) const = 0;
    virtual void InvalidateSite() = 0;
    virtual QStringList HiddenClientNames() const = 0;
    /// Null when the name means nothing.
    virtual IDockClient* FindControl(const QString& name) const = 0;
    /// Makes a control that FindControl gave a client of the site, and so inserts it into the tree.
    virtual void DockControl(IDockClient& control, bool hide) = 0;

protected:
    ~IZoneSite() = default;
};

/// The division of a dock site into zones, with splitters between them and a caption bar for every control. It is
/// plain geometry. After each operation the visible zones fill the site and do not overlap; every container but the
/// root has two children or more, and another orientation than its parent.
class TZoneTree : public IDockManager {
public:
    static constexpr int SplitterWidth = 4;
    static constexpr int CaptionBarSize = 14;
    static constexpr int TreeVersion = 0x40000;

    /// Otherwise the caption bars are at the left.
    bool CaptionsOnTop = true;

    explicit TZoneTree(IZoneSite& site);

    TDockZone& RootZone() const { return *m_root; }
    /// The rectangle of the site at the last layout.
    const TRect& Area() const { return m_area; }
    /// The root's extent along its own orientation.
    int RootExtent() const;
    /// Null when it has none.
    TDockZone* FindControlZone(const IDockClient* control) const;
    /// For the zone, or with null the root, then in the same way for its next sibling and for its first child.
    void ForEachAt(TDockZone* zone, const TForEachZoneProc& proc) const;

    /// Whether the caption bars have a close button.
    bool AllowDocking() const { return m_allowDocking; }
    void SetAllowDocking(bool allow);

    /// @name Changing the tree
    /// @{
    void InsertControl(IDockClient& control, TAlign side, const IDockClient* dropControl) override;
    void RemoveControl(IDockClient& control) override;
    void SetReplacingControl(const IDockClient* control) override;
    void ControlVisibilityChanged(IDockClient& control, bool visible) override;
    /// False when the name means nothing, or a control that is hidden or has a zone already.
    bool DockIntoZone(const QString& name, TDockZone& zone);
    /// Gives the zone's room to a neighbour. Throws for null and for a zone without a control.
    void RemoveZone(TDockZone* zone);
    /// Frees the zone and all below it; in place of the root there is an empty one.
    void PruneZone(TDockZone& zone);
    virtual void Clear();
    /// @}

    /// @name Laying out
    /// @{
    void BeginUpdate() override { ++m_updateCount; }
    void EndUpdate() override;
    bool Updating() const { return m_updateCount > 0; }
    void UpdateAll();
    void UpdateZone(const TDockZone& zone) const { zone.Update(); }
    void ResetBounds(bool force) override;
    virtual void Resize() { ResetBounds(true); }
    void UpdateProportions();
    /// From now on the control keeps the present size of those extents.
    void KeepExtents(const IDockClient& control, TViewSizeModes extents);
    /// @}

    /// @name Geometry
    /// @{
    TRect GetControlBounds(const IDockClient* control) const override;
    TRect PositionDockRect(const IDockClient* dropControl, TAlign side) const override;
    /// The rectangle less the caption bar.
    virtual TRect AdjustDockRect(TRect rect) const;
    TRect CaptionRect(const IDockClient& control) const;
    TZoneHit InternalHitTest(TPoint point) const;
    /// The control of the zone at the point, null when there is none.
    virtual IDockClient* HitTest(TPoint point) const { return InternalHitTest(point).Control(); }
    /// @}

    /// @name The splitter behind a zone; a position is that of its middle
    /// @{
    int GetNextLimit(const TDockZone& zone) const;
    int LimitSplitterPosition(const TDockZone& zone, int position) const;
    void MoveSplitter(TDockZone& zone, int position);
    /// @}

    /// Throws for a control without a name.
    void SaveToStream(TStream& stream) const override;
    /// Zones whose names mean nothing are left out. Damaged data throws EReadError and leaves the tree empty.
    void LoadFromStream(TStream& stream) override;

private:
    void SetArea(const TRect& area);
    void ReplaceControl(TDockZone& zone, IDockClient& control);
    void InsertFirst(IDockClient& control, TAlign side);
    void InsertBeside(IDockClient& control, TAlign side, TDockZone* sibling);
    TDockZone& InsertNewParent(TDockZone& sibling, TDockOrientation orientation);
    TDockZone& InsertNewRoot(TDockOrientation orientation, bool last);
    void InsertByPosition(IDockClient& control);
    void ShowZone(TDockZone& zone);
    void HideZone(TDockZone& zone);
    void Collapse(TDockZone& container);
    void CollapseAll(TDockZone& zone);
    TDockHitCode HitCode(const TDockZone& zone, TPoint point) const;

    IZoneSite& m_site;
    std::unique_ptr<TDockZone> m_root;
    TRect m_area;
    TGuardedPtr<TDockZone> m_replacingZone;
    int m_updateCount = 0;
    bool m_allowDocking = true;
};

}  // namespace Lumora
