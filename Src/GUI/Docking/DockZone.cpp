#include "GUI/Docking/DockZone.h"

#include "GUI/Docking/ZoneTree.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

constexpr TResourceString _sDockedControlNeedsName{"Ein angedocktes Steuerelement muss einen Namen haben."};

/// No zone ends closer than this to the site's left or top.
constexpr int LeastZoneLimit = 50;

/// Keeps a share, multiplied by the very extent it was taken of, from coming out a pixel short.
constexpr double ShareTolerance = 1e-9;

TDockZone* VisibleFrom(TDockZone* zone, TDockZone* (TDockZone::*step)() const)
{
    while (zone && !zone->GetVisible())
        zone = (zone->*step)();
    return zone;
}

}  // namespace

TDockZone* TDockZone::FirstVisibleChild() const
{
    return VisibleFrom(FirstChild(), &TDockZone::NextSibling);
}

TDockZone* TDockZone::NextVisible() const
{
    return VisibleFrom(NextSibling(), &TDockZone::NextSibling);
}

TDockZone* TDockZone::PrevVisible() const
{
    return VisibleFrom(PrevSibling(), &TDockZone::PrevSibling);
}

std::vector<TDockZone*> TDockZone::Children() const
{
    std::vector<TDockZone*> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children)
        children.push_back(child.get());
    return children;
}

std::vector<TDockZone*> TDockZone::VisibleChildren() const
{
    std::vector<TDockZone*> children = Children();
    std::erase_if(children, [](const TDockZone* child) { return !child->GetVisible(); });
    return children;
}

bool TDockZone::GetVisible() const
{
    return Control ? Control->Visible() : FirstVisibleChild() != nullptr;
}

TDockZone& TDockZone::InsertChild(std::unique_ptr<TDockZone> child, const TDockZone* before)
{
    TDockZone& inserted = *child;
    inserted.m_parent = this;
    m_children.insert(before ? m_children.begin() + before->m_index : m_children.end(), std::move(child));
    NumberChildren();
    return inserted;
}

std::unique_ptr<TDockZone> TDockZone::TakeFromParent()
{
    TDockZone& parent = *std::exchange(m_parent, nullptr);
    std::unique_ptr<TDockZone> self = std::move(parent.m_children[m_index]);
    parent.m_children.erase(parent.m_children.begin() + m_index);
    parent.NumberChildren();
    return self;
}

TRect TDockZone::Bounds() const
{
    if (!m_parent)
        return Tree.Area();
    TRect bounds = m_parent->Bounds();
    if (!IsOrientationSet())
        return bounds;
    const bool stacked = m_parent->Orientation == doHorizontal;
    int& begin = stacked ? bounds.Top : bounds.Left;
    if (const TDockZone* previous = PrevVisible())
        begin = previous->ZoneLimit;
    (stacked ? bounds.Bottom : bounds.Right) = GetVisible() ? ZoneLimit : begin;
    return bounds;
}

int TDockZone::GetTopLeft(TDockOrientation orientation) const
{
    return orientation == doHorizontal ? Bounds().Top : Bounds().Left;
}

int TDockZone::GetHeightWidth(TDockOrientation orientation) const
{
    return orientation == doHorizontal ? Bounds().Height() : Bounds().Width();
}

int TDockZone::GetLimitBegin() const
{
    return GetTopLeft(RequiredOrientation());
}

int TDockZone::GetLimitSize() const
{
    return GetHeightWidth(RequiredOrientation());
}

int TDockZone::GetZoneLimit() const
{
    return !GetVisible() && IsOrientationSet() ? GetLimitBegin() : ZoneLimit;
}

TViewSizeModes TDockZone::SizeModes() const
{
    if (!m_parent)
        return AllViewSizeModes;
    TViewSizeModes modes = Control ? Control->GetSizeModes() : TViewSizeModes();
    for (const TDockZone* child : VisibleChildren())
        modes = modes | child->SizeModes();
    return modes;
}

int TDockZone::ResizeableSize() const
{
    if (Orientation == doNoOrient)
        return 0;
    Int64 size = GetHeightWidth(Orientation);
    for (const TDockZone* child : VisibleChildren()) {
        if (!child->FollowsSite())
            size -= child->Size != NoSize ? child->Size : std::max(0, child->GetLimitSize());
    }
    return Saturate(size);
}

void TDockZone::UpdateProportions()
{
    if (!m_parent || !IsOrientationSet())
        return;
    // While a fixed sibling has less than its size, the shares would add up to more than all and crowd out the last.
    int shared = 0;
    for (const TDockZone* sibling : m_parent->VisibleChildren()) {
        if (sibling->FollowsSite())
            shared += sibling->GetLimitSize();
    }
    Proportion() = double(GetLimitSize()) / std::max({1, m_parent->ResizeableSize(), shared});
}

void TDockZone::UpdateChildProportions()
{
    for (TDockZone* child : VisibleChildren())
        child->UpdateProportions();
}

int TDockZone::GetSize()
{
    if (Size == NoSize)
        Size = std::max(0, GetLimitSize());
    return Size;
}

void TDockZone::RenewSize()
{
    Size = NoSize;
    if (GetVisible() && IsOrientationSet())
        GetSize();
}

void TDockZone::SetNewBounds()
{
    if (Orientation == doNoOrient)
        return;
    const int resizeable = ResizeableSize();
    const int end = ChildrenEnd();
    for (TDockZone* child : VisibleChildren()) {
        const int begin = child->GetLimitBegin();
        const bool follows = child->FollowsSite();
        const int extent =
            follows ? Trunc(child->GetProportion(Orientation) * resizeable + ShareTolerance) : child->GetSize();
        const int limit = std::max({Saturate(Int64(begin) + extent), begin, LeastZoneLimit});
        child->ZoneLimit = child->NextVisible() ? std::min(limit, end) : end;
        // A container turns fixed as a side effect of what happens inside it, and then keeps the extent it has.
        if (child->Size == NoSize || (follows && !child->Control))
            child->RenewSize();
        child->SetNewBounds();
    }
}

void TDockZone::ExpandZoneLimit(int limit)
{
    ZoneLimit = limit;
    for (const auto& child : m_children) {
        if (TDockZone* last = child->LastChild())
            last->ExpandZoneLimit(limit);
    }
}

void TDockZone::ResetChildren()
{
    const std::vector<TDockZone*> children = VisibleChildren();
    if (children.empty() || Orientation == doNoOrient)
        return;
    const int extent = GetHeightWidth(Orientation) / int(children.size());
    for (TDockZone* child : children)
        child->ZoneLimit = child == children.back() ? ChildrenEnd() : child->GetLimitBegin() + extent;
}

void TDockZone::ResetZoneLimits()
{
    if (Orientation == doNoOrient)
        return;
    for (TDockZone* child : VisibleChildren()) {
        if (child->ZoneLimit < child->GetLimitBegin() || child->ZoneLimit > ChildrenEnd())
            ResetChildren();
        child->ResetZoneLimits();
    }
}

void TDockZone::FitChildren()
{
    if (Orientation == doNoOrient)
        return;
    const int end = ChildrenEnd();
    for (TDockZone* child : VisibleChildren()) {
        child->ZoneLimit =
            child->NextVisible() ? std::min(std::max(child->ZoneLimit, child->GetLimitBegin()), end) : end;
        child->FitChildren();
    }
}

void TDockZone::Update() const
{
    if (!Control || !m_parent || !Control->Visible() || Tree.Updating())
        return;
    Control->DockOrientation = m_parent->Orientation;

    TRect bounds = Bounds();
    if (IsOrientationSet()) {
        const bool stacked = m_parent->Orientation == doHorizontal;
        int& along = stacked ? bounds.Bottom : bounds.Right;
        int& across = stacked ? bounds.Right : bounds.Bottom;
        const TDockZone* followed = m_parent;
        while (followed && !followed->NextVisible())
            followed = followed->m_parent;
        if (followed)
            across -= TZoneTree::SplitterWidth;
        if (NextVisible() || along < (stacked ? Tree.Area().Bottom : Tree.Area().Right))
            along -= TZoneTree::SplitterWidth;
        bounds.Right = std::max(bounds.Right, bounds.Left);
        bounds.Bottom = std::max(bounds.Bottom, bounds.Top);
    }
    Control->SetBoundsRect(Tree.AdjustDockRect(bounds));
}

QString TDockZone::GetControlName() const
{
    if (!Control)
        return {};
    if (Control->Name().isEmpty())
        throw Exception(_sDockedControlNeedsName);
    return Control->Name();
}

bool TDockZone::SetControlName(const QString& name)
{
    return Tree.DockIntoZone(name, *this);
}

TDockZone* TDockZone::ChildAt(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[index].get() : nullptr;
}

void TDockZone::NumberChildren()
{
    for (int index = 0; const auto& child : m_children)
        child->m_index = index++;
}

TDockOrientation TDockZone::RequiredOrientation() const
{
    if (!IsOrientationSet())
        throw Exception(QString());
    return LimitOrientation();
}

bool TDockZone::FollowsSite() const
{
    return SizeModes().Contains(SizeModeAlong(LimitOrientation()));
}

double& TDockZone::Proportion()
{
    return LimitOrientation() == doHorizontal ? ProportionalHeight : ProportionalWidth;
}

double TDockZone::GetProportion(TDockOrientation orientation)
{
    if (!m_parent || m_parent->Orientation != orientation)
        return 1;
    if (Proportion() == NoProportion)
        UpdateProportions();
    return Proportion();
}

}  // namespace Lumora
