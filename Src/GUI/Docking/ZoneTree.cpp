#include "GUI/Docking/ZoneTree.h"

#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Lumora {

namespace {

constexpr TResourceString _sDockZoneNotFound{"Das Element kann nicht entfernt werden: Die Zone wurde nicht gefunden."};
constexpr TResourceString _sDockZoneHasNoControl{"Das Element kann nicht entfernt werden: Die Zone ist leer."};

constexpr int MaxNewZoneSize = 200;
/// What a zone must be left with when a hidden neighbour takes its room back.
constexpr int MinNeighbourSize = TZoneTree::CaptionBarSize + TZoneTree::SplitterWidth + 14;
constexpr int CloseButtonReach = 15;

TDockOrientation OrientationFor(TAlign side)
{
    if (side == alTop || side == alBottom)
        return doHorizontal;
    return side == alLeft || side == alRight ? doVertical : doNoOrient;
}

int ExtentAlong(const TRect& rect, TDockOrientation orientation)
{
    return orientation == doHorizontal ? rect.Height() : rect.Width();
}

bool Between(int value, int first, int last)
{
    return value >= first && value <= last;
}

TAlign SideByPosition(const TRect& control, const TRect& other)
{
    if (control.Top <= other.Top && control.Bottom < other.Bottom && control.Right >= other.Right)
        return alTop;
    if (control.Left <= other.Left && control.Right < other.Right && control.Bottom >= other.Bottom)
        return alLeft;
    return control.Top >= (other.Top + other.Bottom) / 2 ? alBottom : alRight;
}

/// The zone itself, or the outermost container that is visible only if the zone is.
TDockZone& OutermostAlone(TDockZone& zone)
{
    TDockZone* outermost = &zone;
    while (outermost->Parent()->Parent() && !outermost->PrevVisible() && !outermost->NextVisible())
        outermost = outermost->Parent();
    return *outermost;
}

}  // namespace

TZoneTree::TZoneTree(IZoneSite& site) : m_site(site), m_root(std::make_unique<TDockZone>(*this)) {}

int TZoneTree::RootExtent() const
{
    return m_root->IsOrientationSet() ? ExtentAlong(m_area, m_root->Orientation) : 0;
}

TDockZone* TZoneTree::FindControlZone(const IDockClient* control) const
{
    TDockZone* found = nullptr;
    ForEachAt(nullptr, [&](TDockZone& zone) {
        if (control && zone.Control == control)
            found = &zone;
    });
    return found;
}

void TZoneTree::ForEachAt(TDockZone* zone, const TForEachZoneProc& proc) const
{
    // No recursion, as a stored tree may have any number of siblings.
    for (std::vector pending{zone ? zone : m_root.get()}; !pending.empty();) {
        TDockZone* current = pending.back();
        pending.pop_back();
        if (current) {
            proc(*current);
            pending.insert(pending.end(), {current->FirstChild(), current->NextSibling()});
        }
    }
}

void TZoneTree::SetAllowDocking(bool allow)
{
    m_allowDocking = allow;
    m_site.InvalidateSite();
}

void TZoneTree::InsertControl(IDockClient& control, TAlign side, const IDockClient* dropControl)
{
    if (!control.Visible())
        return;
    if (m_replacingZone) {
        ReplaceControl(*m_replacingZone, control);
    } else {
        ResetBounds(false);
        if (TDockZone* zone = FindControlZone(&control))
            RemoveZone(zone);
        if (m_root->FirstChild())
            InsertBeside(control, side == alNone || side == alClient ? alRight : side, FindControlZone(dropControl));
        else
            InsertFirst(control, side);
    }
    UpdateAll();
}

void TZoneTree::RemoveControl(IDockClient& control)
{
    TDockZone* zone = FindControlZone(&control);
    if (zone && zone == m_replacingZone)
        zone->Control = nullptr;
    else if (zone)
        RemoveZone(zone);
    control.DockOrientation = doNoOrient;
    m_site.InvalidateSite();
}

void TZoneTree::SetReplacingControl(const IDockClient* control)
{
    m_replacingZone = FindControlZone(control);
}

void TZoneTree::ControlVisibilityChanged(IDockClient& control, bool visible)
{
    if (TDockZone* zone = FindControlZone(&control))
        visible ? ShowZone(*zone) : HideZone(*zone);
    else if (visible)
        InsertByPosition(control);
    UpdateAll();
}

bool TZoneTree::DockIntoZone(const QString& name, TDockZone& zone)
{
    IDockClient* control = m_site.FindControl(name);
    if (!control || FindControlZone(control))
        return false;
    m_replacingZone = &zone;
    m_site.DockControl(*control, false);
    m_replacingZone = nullptr;
    return zone.Control == control;
}

void TZoneTree::RemoveZone(TDockZone* zone)
{
    if (!zone || !zone->Control)
        throw Exception(zone ? _sDockZoneHasNoControl : _sDockZoneNotFound);
    const bool wasVisible = zone->GetVisible();
    zone->Control = nullptr;
    if (wasVisible)
        HideZone(*zone);
    TDockZone& parent = *zone->Parent();
    PruneZone(*zone);
    Collapse(parent);
    UpdateAll();
}

void TZoneTree::PruneZone(TDockZone& zone)
{
    if (zone.Parent())
        zone.TakeFromParent();
    else
        m_root = std::make_unique<TDockZone>(*this);
}

void TZoneTree::Clear()
{
    PruneZone(*m_root);
    m_site.InvalidateSite();
}

void TZoneTree::EndUpdate()
{
    m_updateCount = std::max(m_updateCount - 1, 0);
    UpdateAll();
}

void TZoneTree::UpdateAll()
{
    if (Updating())
        return;
    ForEachAt(nullptr, &TDockZone::Update);
    m_site.InvalidateSite();
}

void TZoneTree::ResetBounds(bool force)
{
    const TRect area = m_site.SiteRect();
    if (!force && area == m_area)
        return;
    SetArea(area);
    m_root->SetNewBounds();
    UpdateAll();
}

void TZoneTree::UpdateProportions()
{
    ForEachAt(nullptr, &TDockZone::UpdateChildProportions);
}

void TZoneTree::KeepExtents(const IDockClient& control, TViewSizeModes extents)
{
    for (TDockZone* zone = FindControlZone(&control); zone && zone->Parent(); zone = zone->Parent()) {
        if (extents.Contains(SizeModeAlong(zone->Parent()->Orientation)))
            zone->RenewSize();
    }
}

TRect TZoneTree::GetControlBounds(const IDockClient* control) const
{
    const TDockZone* zone = FindControlZone(control);
    return zone ? zone->Bounds() : TRect();
}

TRect TZoneTree::PositionDockRect(const IDockClient* dropControl, TAlign side) const
{
    const TDockZone* zone = FindControlZone(dropControl);
    if (zone && zone->Bounds() != m_area)
        return m_site.SiteToScreen(HalfAtSide(dropControl->BoundsRect(), side));
    return m_site.SiteToScreen(HalfAtSide(m_site.SiteRect(), m_root->GetVisible() ? side : alClient));
}

TRect TZoneTree::AdjustDockRect(TRect rect) const
{
    if (CaptionsOnTop)
        rect.Top = std::min(rect.Top + CaptionBarSize, rect.Bottom);
    else
        rect.Left = std::min(rect.Left + CaptionBarSize, rect.Right);
    return rect;
}

TRect TZoneTree::CaptionRect(const IDockClient& control) const
{
    const TRect bounds = control.BoundsRect();
    if (CaptionsOnTop)
        return {bounds.Left, bounds.Top - CaptionBarSize, bounds.Right, bounds.Top};
    return {bounds.Left - CaptionBarSize, bounds.Top, bounds.Left, bounds.Bottom};
}

TZoneHit TZoneTree::InternalHitTest(TPoint point) const
{
    TZoneHit hit;
    ForEachAt(nullptr, [&](TDockZone& zone) {
        const TDockHitCode code = zone.Parent() && zone.GetVisible() ? HitCode(zone, point) : HTNOWHERE;
        if (code == HTCLIENT || (code != HTNOWHERE && !hit.Zone))
            hit = {&zone, code};
    });
    if (hit.Code == HTCLOSE && !m_allowDocking)
        hit.Code = HTNOWHERE;
    return hit;
}

int TZoneTree::GetNextLimit(const TDockZone& zone) const
{
    const TDockZone* next = zone.NextVisible();
    int limit = next ? next->ZoneLimit : zone.GetZoneLimit() + zone.GetLimitSize();
    if (zone.Orientation == doNoOrient || !zone.Parent())
        return limit;

    const TRect own = zone.Bounds();
    ForEachAt(nullptr, [&](const TDockZone& other) {
        if (!other.Parent() || other.Parent()->Orientation != zone.Parent()->Orientation || !other.GetVisible()
            || other.ZoneLimit <= zone.GetZoneLimit())
            return;
        const TRect bounds = other.Bounds();
        if (zone.Orientation == doVertical ? bounds.Left < own.Right && bounds.Right > own.Left
                                           : bounds.Top <= own.Bottom && bounds.Bottom >= own.Top)
            limit = std::min(limit, other.ZoneLimit);
    });
    return limit;
}

int TZoneTree::LimitSplitterPosition(const TDockZone& zone, int position) const
{
    return std::min(std::max(position, zone.GetLimitBegin() + CaptionBarSize), GetNextLimit(zone) - CaptionBarSize);
}

void TZoneTree::MoveSplitter(TDockZone& zone, int position)
{
    TDockZone& parent = *zone.Parent();
    zone.ZoneLimit = LimitSplitterPosition(zone, position) + SplitterWidth / 2;
    parent.FitChildren();
    zone.RenewSize();
    if (TDockZone* next = zone.NextVisible())
        next->RenewSize();
    parent.UpdateChildProportions();
    parent.SetNewBounds();
    UpdateAll();
}

void TZoneTree::SetArea(const TRect& area)
{
    m_area = {area.Left, area.Top, std::max(area.Left, area.Right), std::max(area.Top, area.Bottom)};
    if (m_root->IsOrientationSet())
        m_root->ZoneLimit = m_root->Orientation == doHorizontal ? m_area.Width() : m_area.Height();
}

void TZoneTree::ReplaceControl(TDockZone& zone, IDockClient& control)
{
    const IDockClient* previous = std::exchange(zone.Control, &control);
    if (!previous)
        return;
    if (!previous->Visible()) {
        ShowZone(zone);
    } else if (previous->GetSizeModes() != control.GetSizeModes()) {
        KeepExtents(control, AllViewSizeModes);
        UpdateProportions();
    }
}

void TZoneTree::InsertFirst(IDockClient& control, TAlign side)
{
    TDockZone& zone = m_root->InsertChild(std::make_unique<TDockZone>(*this));
    zone.Control = &control;
    if (OrientationFor(side) != doNoOrient)
        zone.Size = ExtentAlong(AdjustDockRect(m_area), OrientationFor(side));
}

void TZoneTree::InsertBeside(IDockClient& control, TAlign side, TDockZone* sibling)
{
    if (sibling && !sibling->GetVisible())
        sibling = nullptr;
    const bool last = side == alBottom || side == alRight;
    TDockZone* parent = sibling ? sibling->Parent() : m_root.get();
    TDockOrientation orientation = OrientationFor(side);

    auto zone = std::make_unique<TDockZone>(*this);
    zone->Control = &control;
    if (orientation != doNoOrient)
        zone->Size = std::min(ExtentAlong(control.BoundsRect(), orientation), MaxNewZoneSize);
    else
        orientation = parent->Orientation != doNoOrient ? parent->Orientation : doVertical;

    if (m_root->GetChildCount() == 1)
        m_root->Orientation = orientation;
    else if (parent->Orientation != orientation)
        parent = sibling ? &InsertNewParent(*sibling, orientation) : &InsertNewRoot(orientation, last);
    SetArea(m_area);

    TDockZone* onlyNeighbour = parent->GetChildCount() == 1 ? parent->FirstChild() : nullptr;
    if (!sibling)
        sibling = last ? parent->LastChild() : parent->FirstChild();
    parent->InsertChild(std::move(zone), last ? sibling->NextSibling() : sibling);
    parent->ResetChildren();
    parent->ResetZoneLimits();
    parent->FitChildren();
    if (onlyNeighbour)
        onlyNeighbour->RenewSize();
    parent->UpdateChildProportions();
}

TDockZone& TZoneTree::InsertNewParent(TDockZone& sibling, TDockOrientation orientation)
{
    TDockZone& parent = sibling.Parent()->InsertChild(std::make_unique<TDockZone>(*this), &sibling);
    parent.Orientation = orientation;
    parent.ZoneLimit = sibling.ZoneLimit;
    parent.ProportionalWidth = sibling.ProportionalWidth;
    parent.ProportionalHeight = sibling.ProportionalHeight;
    parent.Size = sibling.Size;
    parent.InsertChild(sibling.TakeFromParent());
    return parent;
}

TDockZone& TZoneTree::InsertNewRoot(TDockOrientation orientation, bool last)
{
    // What there is so far shrinks into the half that the new zone leaves.
    const int origin = m_root->GetTopLeft(orientation);
    const int shift = last ? 0 : ExtentAlong(m_area, orientation) / 2;
    ForEachAt(nullptr, [&](TDockZone& zone) {
        if (zone.Parent() && zone.Parent()->Orientation == orientation)
            zone.ZoneLimit = origin + shift + Round((zone.ZoneLimit - origin) * 0.5);
    });
    std::unique_ptr<TDockZone> oldRoot = std::exchange(m_root, std::make_unique<TDockZone>(*this));
    m_root->Orientation = orientation;
    m_root->InsertChild(std::move(oldRoot));
    return *m_root;
}

void TZoneTree::InsertByPosition(IDockClient& control)
{
    const TRect bounds = control.BoundsRect();
    const IDockClient* other = HitTest(bounds.TopLeft());
    InsertControl(control, other ? SideByPosition(bounds, other->BoundsRect()) : alRight, other);
}

void TZoneTree::ShowZone(TDockZone& shown)
{
    TDockZone& zone = OutermostAlone(shown);
    if (!zone.IsOrientationSet())
        return;
    TDockZone& parent = *zone.Parent();
    TDockZone* previous = zone.PrevVisible();
    TDockZone* neighbour = previous ? previous : zone.NextVisible();
    zone.ZoneLimit = zone.GetLimitBegin();
    // What the neighbour can spare is a matter of its extent; the coordinate of its limit counts all before it too.
    if (!neighbour || zone.OldSize == 0 || neighbour->GetLimitSize() - zone.OldSize < MinNeighbourSize)
        parent.ResetChildren();
    else if (previous)
        previous->ZoneLimit -= zone.OldSize;
    else
        zone.ZoneLimit += zone.OldSize;
    parent.ResetZoneLimits();
    parent.FitChildren();
    parent.UpdateChildProportions();
    zone.UpdateChildProportions();
    if (TDockZone* inner = zone.FirstChild())
        ForEachAt(inner, &TDockZone::UpdateChildProportions);
}

void TZoneTree::HideZone(TDockZone& hidden)
{
    if (!hidden.IsOrientationSet())
        return;
    TDockZone& zone = OutermostAlone(hidden);
    for (TDockZone* inner = &hidden; inner != zone.Parent(); inner = inner->Parent())
        inner->OldSize = inner->ZoneLimit - inner->GetLimitBegin();
    if (TDockZone* previous = zone.PrevVisible())
        previous->ExpandZoneLimit(zone.ZoneLimit);
    zone.Parent()->FitChildren();
    zone.Parent()->UpdateChildProportions();
}

void TZoneTree::Collapse(TDockZone& container)
{
    TDockZone* parent = container.Parent();
    if (container.Control)
        return;
    if (container.GetChildCount() == 0) {
        PruneZone(container);
        return;
    }

    if (container.GetChildCount() == 1) {
        TDockZone& child = *container.FirstChild();
        if (!parent && !child.Control) {
            m_root = child.TakeFromParent();
            SetArea(m_area);
        } else if (parent) {
            const std::unique_ptr<TDockZone> taken = child.TakeFromParent();
            container.Control = taken->Control;
            container.Orientation = taken->Orientation;
            for (TDockZone* grandchild : taken->Children())
                container.InsertChild(grandchild->TakeFromParent());
        }
    }

    if (parent && !container.Control && container.Orientation == parent->Orientation) {
        for (TDockZone* child : container.Children())
            parent->InsertChild(child->TakeFromParent(), &container);
        PruneZone(container);
        parent->UpdateChildProportions();
    }
}

void TZoneTree::CollapseAll(TDockZone& zone)
{
    for (TDockZone* child : zone.Children())
        CollapseAll(*child);
    Collapse(zone);
}

TDockHitCode TZoneTree::HitCode(const TDockZone& zone, TPoint point) const
{
    if (zone.Control && zone.Control->BoundsRect().Contains(point))
        return HTCLIENT;

    const TRect bounds = zone.Bounds();
    if (zone.NextVisible()) {
        const bool stacked = zone.Parent()->Orientation == doHorizontal;
        const bool inSpan =
            stacked ? Between(point.X, bounds.Left, bounds.Right - 1) : Between(point.Y, bounds.Top, bounds.Bottom - 1);
        if (inSpan && Between(stacked ? point.Y : point.X, zone.ZoneLimit - SplitterWidth, zone.ZoneLimit))
            return HTBORDER;
    }
    if (!zone.Control)
        return HTNOWHERE;

    const TRect control = zone.Control->BoundsRect();
    if (!Between(point.X, bounds.Left, CaptionsOnTop ? bounds.Right : bounds.Left + CaptionBarSize)
        || !Between(point.Y, bounds.Top, CaptionsOnTop ? bounds.Top + CaptionBarSize : bounds.Bottom))
        return HTNOWHERE;
    const bool onButton =
        CaptionsOnTop ? point.X > control.Right - CloseButtonReach : point.Y < control.Top + CloseButtonReach;
    return onButton ? HTCLOSE : HTCAPTION;
}

}  // namespace Lumora
