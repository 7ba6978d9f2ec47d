/*
 * Places the visible nodes of a tree in a grid, row by row, by giving each an absolute index: the
 * column is the index modulo the column count, the row is the quotient. Nodes cache their index,
 * with -1 for stale. Operations that change the tree mark the affected indexes stale inside a
 * batch update, and the next reader works them out again. Hit tests and keyboard moves go the
 * other way, from a cell to an index and from there down the tree to the node. Resize sets the
 * columns and margins on which this geometry rests.
 */
#include "GUI/TreeData/CustomCatalog.h"

#include "MiscUnits/GR32_Tools.h"
#include "Platform/Graphics/Lines.h"
#include "Platform/Graphics/Polygon.h"
#include "Platform/Widgets/ImageList.h"

#include <ranges>

namespace Lumora {

namespace {

constexpr int Chamfer = 4;
constexpr int BevelDepth = 150;
constexpr int SunkenLightAngle = 140;
// Half a turn from the sunken angle, so that light and shadow change sides when a cell is
// selected.
constexpr int RaisedLightAngle = -40;
constexpr float UnfocusedHighlight = 0.25F;
constexpr float DarkeningPerLevel = 0.14F;
constexpr int DarkestLevel = 5;
constexpr int FocusFrameInset = 3;
/// How far the drop mark's glow reaches to either side of its middle line.
constexpr int DropMarkReach = 3;

TCatalogNode& AsCatalogNode(TVirtualTreeDataNode* node)
{
    auto* catalogNode = dynamic_cast<TCatalogNode*>(node);
    Assert(catalogNode, "Node must be a TCatalogNode.");
    return *catalogNode;
}

int AbsoluteIndex(TVirtualTreeDataNode* node)
{
    return AsCatalogNode(node).GetAbsoluteIndex();
}

// Reads a stipple of two colours at a point between them: a share of 0.25 lies a quarter of the
// way to the second.
TColor32 Mix(TColor32 from, TColor32 to, float share)
{
    return TStipple{.Colors = {from, to}, .Counter = share}.Color();
}

// Walks clockwise round the cell with its corners cut off. Right and Bottom are exclusive, hence
// the -1: a cell of 79 by 59 at the origin starts with (4, 0), (74, 0), (78, 4), (78, 54).
TPolygon32 CellShape(const TRect& cell)
{
    const int right = cell.Right - 1;
    const int bottom = cell.Bottom - 1;
    TPolygon32 shape;
    for (const TPoint corner : {TPoint{cell.Left + Chamfer, cell.Top},
                                {right - Chamfer, cell.Top},
                                {right, cell.Top + Chamfer},
                                {right, bottom - Chamfer},
                                {right - Chamfer, bottom},
                                {cell.Left + Chamfer, bottom},
                                {cell.Left, bottom - Chamfer},
                                {cell.Left, cell.Top + Chamfer}})
        shape.Add({Fixed(corner.X), Fixed(corner.Y)});
    return shape;
}

}  // namespace

int TCatalogNode::GetAbsoluteIndex()
{
    // The hidden root has no parent and keeps -1, which is its true index and not a stale one.
    if (m_absoluteIndex < 0 && Parent()) {
        // Forwards from the first stale sibling: asking backwards would recurse as deep as the list is long.
        TCatalogNode* first = this;
        while (first->PrevSibling() && AsCatalogNode(first->PrevSibling()).m_absoluteIndex < 0)
            first = &AsCatalogNode(first->PrevSibling());
        // In this order each sibling finds its predecessor up to date, so recursion only climbs to
        // the parent and is no deeper than the tree.
        for (int i = first->Index; i <= Index; ++i) {
            TCatalogNode& sibling = AsCatalogNode(Parent()->Child(i));
            sibling.m_absoluteIndex = sibling.CalcAbsoluteIndex();
        }
    }
    return m_absoluteIndex;
}

int TCatalogNode::CalcAbsoluteIndex()
{
    // A previous sibling at 4 with three visible nodes below it puts this node at 8. The first
    // child of the root gets -1 + 1 = 0.
    if (TVirtualTreeDataNode* previous = PrevSibling())
        return AbsoluteIndex(previous) + 1 + previous->GetTotalVisibleCount();
    return Parent() ? AbsoluteIndex(Parent()) + 1 : -1;
}

void TCatalogNode::MarkStale(TVirtualTreeDataNode* node)
{
    AsCatalogNode(node).m_absoluteIndex = -1;
    MarkSiblingsStale(node->FirstChild());
}

void TCatalogNode::MarkSiblingsStale(TVirtualTreeDataNode* first)
{
    // Stopping at the first stale sibling is enough, because those behind it and their children
    // are stale already. This keeps repeated marking cheap.
    for (auto* node = first; node && AsCatalogNode(node).m_absoluteIndex >= 0; node = node->NextSibling())
        MarkStale(node);
}

void TCustomCatalog::ReCalcAbsoluteIndex(TNode* node)
{
    if (!node)
        return;
    // The node is marked unconditionally, as a new one is stale from the start while its next
    // siblings still hold old indexes. The loop then marks what follows the node and each of its
    // ancestors; the ancestors themselves come earlier and keep their index.
    TCatalogNode::MarkStale(node);
    for (; node; node = node->Parent())
        TCatalogNode::MarkSiblingsStale(node->NextSibling());
}

int TCustomCatalog::GetVisibleNodeCount()
{
    TNode* last = GetLastNode();
    return last ? AbsoluteIndex(last) + 1 + last->GetTotalVisibleCount() : 0;
}

TVirtualTreeDataNode* TCustomCatalog::NodeAtAbsoluteIndex(int index)
{
    for (TNode* parent = RootNode(); parent && GetNodeExpanded(parent);) {
        const auto positions = std::views::iota(0, parent->ExistingChildCount());
        // Indexes ascend among siblings, so the last child not beyond the wanted index is either
        // the node itself or the one to descend into. With children at 0, 1 and 5, index 3 leads
        // into the child at 1. If that one is not expanded, the loop ends and the result is null.
        const auto behind = std::ranges::partition_point(
            positions, [&](int position) { return AbsoluteIndex(parent->Child(position)) <= index; });
        TNode* node = parent->Child(int(behind - positions.begin()) - 1);
        if (node && AbsoluteIndex(node) == index)
            return node;
        parent = node;
    }
    return nullptr;
}

int TCustomCatalog::CalcTotalWidth()
{
    return std::max(Width(), m_nodeWidth);
}

int TCustomCatalog::CalcTotalHeight()
{
    // Rounds up: 10 nodes in 4 columns take (10 + 3) / 4 = 3 rows. The 64-bit product may exceed
    // an int, so it is saturated.
    const Int64 rows = (Int64(GetVisibleNodeCount()) + m_colCount - 1) / m_colCount;
    return Saturate(rows * m_nodeHeight);
}

void TCustomCatalog::Resize()
{
    InvalidateTotalSize();
    const int totalWidth = GetTotalWidth();
    // CalcTotalWidth is never less than one cell, which keeps the column count, a divisor
    // elsewhere, from being 0. A width of 251 with cells of 80 gives 3 columns and 11 spare
    // pixels, 5 on the left and 6 on the right.
    m_colCount = totalWidth / m_nodeWidth;
    m_rowCount = std::max(1, Height() / m_nodeHeight);
    m_marginLeft = totalWidth % m_nodeWidth / 2;
    m_marginRight = totalWidth % m_nodeWidth - m_marginLeft;
    Inherited::Resize();
    CorrectWindow();
    SizeChanged();
}

TRect TCustomCatalog::NodeRect(TNode* node)
{
    const Int64 index = AbsoluteIndex(node);
    // One pixel short in both directions, which leaves a gap between cells. With 3 columns, cells
    // of 80 by 60 and a left margin of 5, index 7 is in column 1 and row 2, at (85, 120).
    return TRect{0, 0, m_nodeWidth - 1, m_nodeHeight - 1}.Moved(index % m_colCount * m_nodeWidth + m_marginLeft,
                                                                index / m_colCount * m_nodeHeight);
}

TVirtualTreeDataNode* TCustomCatalog::NodeAt(int x, int y, bool relative)
{
    const TPoint point = relative ? RelativeToAbsolute(TPoint{x, y}) : TPoint{x, y};
    // Division would otherwise turn these points into wrong cells: a small negative Y rounds to
    // row 0, and the right margin counts as a column too many, which is the first cell of the next
    // row.
    if (point.X < m_marginLeft || point.X >= GetTotalWidth() - m_marginRight || point.Y < 0)
        return nullptr;
    return NodeAtAbsoluteIndex(
        Saturate((point.X - m_marginLeft) / m_nodeWidth + Int64(point.Y / m_nodeHeight) * m_colCount));
}

TVirtualTreeData::TNodeHit TCustomCatalog::GetFirstNodeInRect(const TRect& rect, bool relative)
{
    // Moves a start in the left margin to the first column, where there can be a node, but not
    // beyond the rectangle.
    return NodeHitAt(std::min(std::max(m_marginLeft, rect.Left), rect.Right), rect.Top, relative);
}

TVirtualTreeDataClickMode TCustomCatalog::GetClickMode(int x, int y, TNode* node)
{
    const TRect buttons = ButtonRect(node, NodeRect(node));
    if (!buttons.Contains({x, y}))
        return cmNode;
    // Below the top level, the first image's width of the button area belongs to the parent and
    // the rest to the node.
    return !node->IsTopLevel() && x < buttons.Left + GetImages().Width() ? cmParentButton : cmButton;
}

TVirtualTreeDataAttachMode TCustomCatalog::FindNodeAttachMode(TNode* node, TPoint point, const TRect& nodeRect)
{
    const int quarter = nodeRect.Width() / 4;
    // For a cell from 85 to 164 a quarter is 19, so X from 104 to 145 drops into a node that takes
    // children. Otherwise the halves decide, split at 124; Y plays no part.
    if (point.X >= nodeRect.Left + quarter && point.X <= nodeRect.Right - quarter && TakesChildren(node))
        return amAddChildLast;
    return point.X < (Int64(nodeRect.Left) + nodeRect.Right) / 2 ? amInsertBefore : amInsertAfter;
}

std::unique_ptr<TVirtualTreeDataNode> TCustomCatalog::CreateNode(TNode* parent)
{
    auto node = Inherited::CreateNode(parent);
    if (!node)
        node = GetDefaultNodeClass()->Create<TCatalogNode>();
    Assert(node->ChildCount == -1, "Childcount must not be set!");
    node->ChildCount = 0;
    return node;
}

// The updates below hold the notifications back until the indexes are right again.

TVirtualTreeDataNode* TCustomCatalog::AddChildNode(TNode* parent, std::unique_ptr<TNode> node, bool init)
{
    // Taken before the move, which leaves `node` null.
    TNode* added = node.get();
    BatchUpdate([&] { ReCalcAbsoluteIndex(Inherited::AddChildNode(parent, std::move(node), init)); });
    return added;
}

TVirtualTreeDataNode* TCustomCatalog::InsertChildNode(std::unique_ptr<TNode> node, TNode* nextNode)
{
    TNode* inserted = node.get();
    BatchUpdate([&] { ReCalcAbsoluteIndex(Inherited::InsertChildNode(std::move(node), nextNode)); });
    return inserted;
}

std::unique_ptr<TVirtualTreeDataNode> TCustomCatalog::DeleteNode(TNode* node, bool freeIt)
{
    // Asked before the deletion, while the node is still linked. The heir counts too: if focused A
    // passes its claim to B and B is deleted next, the claim must move on to C.
    const auto within = [node](const TNode* other) { return other && (other == node || other->HasParent(node)); };
    const bool focusGoes = within(FocusedNode()) || within(m_focusHeir);
    std::unique_ptr<TNode> taken;
    BatchUpdate([&] {
        TNode* parent = node->Parent();
        const int index = node->Index;
        taken = Inherited::DeleteNode(node, freeIt);
        // The next sibling has moved up to the old index. Without one, the first node affected is
        // the one after the parent's whole branch.
        TNode* next = parent->Child(index);
        ReCalcAbsoluteIndex(next ? next : GetNextOutside(parent));
        // What takes the place of the node, or else comes before it, gets the focus once the update is over: a
        // block goes node by node.
        if (focusGoes) {
            TNode* before = index > 0 ? parent->Child(index - 1) : nullptr;
            m_focusHeir = next ? next : before ? before : parent != RootNode() ? parent : nullptr;
        }
    });
    return taken;
}

void TCustomCatalog::EndUpdate()
{
    Inherited::EndUpdate();
    // Behind the update's notifications, so that the focus passes on without making its object active.
    if (UpdateCount() == 0 && m_focusHeir) {
        // The heir is cleared before the focus is set, so that an update nested in that call does
        // not find it again. If another node has got the focus meanwhile, the heir is dropped.
        if (TNode* heir = std::exchange(m_focusHeir, nullptr); !FocusedNode())
            SetFocusedNode(heir);
    }
}

void TCustomCatalog::Expand(TNode* node)
{
    BatchUpdate([&] {
        Inherited::Expand(node);
        // The node keeps its own index; its children now take up cells, which shifts whatever
        // follows.
        ReCalcAbsoluteIndex(node->FirstChild());
    });
}

void TCustomCatalog::Collapse(TNode* node)
{
    BatchUpdate([&] {
        Inherited::Collapse(node);
        ReCalcAbsoluteIndex(node);
    });
}

void TCustomCatalog::Changed()
{
    Inherited::Changed();
    HeightChanged();
}

TVirtualTreeDataNode* TCustomCatalog::NodeFromFocus(int distance)
{
    // Steps by cells, so moving by the column count keeps the column. With 8 cells in 3 columns,
    // going down from 5 asks for 8 and gives null, not the end of the short last row.
    return FocusedNode() ? NodeAtAbsoluteIndex(AbsoluteIndex(FocusedNode()) + distance) : nullptr;
}

TVirtualTreeDataNode* TCustomCatalog::GetNodeFarAbove()
{
    TNode* node = NodeFromFocus(-m_rowCount * m_colCount);
    return node == GetFirstNode() ? nullptr : node;
}

TVirtualTreeDataNode* TCustomCatalog::GetNodeFirst()
{
    return FocusedNode() ? GetFirstNode() : nullptr;
}

TVirtualTreeDataNode* TCustomCatalog::GetNodeLast()
{
    return FocusedNode() ? NodeAtAbsoluteIndex(GetVisibleNodeCount() - 1) : nullptr;
}

TVirtualTreeDataNode* TCustomCatalog::NextInWindow(TNode* node)
{
    // The children of a collapsed node have no cells and are skipped. Tops never decrease along
    // the indexes, so the walk can end at the first node below the window.
    TNode* next = GetNodeExpanded(node) ? GetNextNoInit(node) : GetNextOutside(node);
    return next && NodeRect(next).Top < Window().Bottom ? next : nullptr;
}

void TCustomCatalog::BuildVisibleNodeCache()
{
    if (UpdateCount() > 0)
        return;
    // A node may expand as it is initialised, so the cells are not known before all of them are.
    BatchUpdate([this] {
        // The successor is sought after InitNode, so that children which appear through expanding
        // are initialised in this same pass.
        for (TNode* node = TopNode(); node; node = NextInWindow(node))
            InitNode(node);
    });
    m_visibleNodeCache.Items.clear();
    for (TNode* node = TopNode(); node; node = NextInWindow(node))
        m_visibleNodeCache.Items.push_back({node, AbsoluteToRelative(NodeRect(node))});
    m_visibleNodeCache.Valid = TopNode() != nullptr;
}

TColor32 TCustomCatalog::CellColor(const TNode* node) const
{
    if (GetNodeSelected(node))
        return hasFocus() ? Color32(clHighlight) : Mix(Color32(clBtnFace), Color32(clHighlight), UnfocusedHighlight);
    // An expanded node is as dark as its collapsed children: level 2 counts as 3, giving a share
    // of 0.42 black. The cap holds the share at 0.70.
    const int level = std::min(DarkestLevel, node->Level() + (GetNodeExpanded(node) ? 1 : 0));
    return Mix(Color32(clBtnFace), clBlack32, float(level) * DarkeningPerLevel);
}

void TCustomCatalog::PaintNode(TBitmap32& bitmap, TNode* node, const TRect& nodeRect, const TRect& clipRect)
{
    if (nodeRect.Intersected(clipRect).IsEmpty())
        return;
    TPolygon32 shape = CellShape(nodeRect);
    shape.DrawFill(bitmap, CellColor(node));
    GR32_Tools::DrawPolyBevel(bitmap, shape, BevelDepth, GetNodeSelected(node) ? SunkenLightAngle : RaisedLightAngle);
    if (node == FocusedNode() && hasFocus()) {
        FrameRectTSP(bitmap, nodeRect.Inflated(-FocusFrameInset, -FocusFrameInset),
                     {{SetAlpha(clBlack32, 120), SetAlpha(clWhite32, 200)}});
    }
}

TRect TCustomCatalog::PaintDropTarget(TBitmap32& bitmap, TNode* node, TVirtualTreeDataAttachMode attachMode)
{
    const TVisibleNodeCacheItem* item = m_visibleNodeCache.FindNode(node);
    if (!item || attachMode == amNoWhere)
        return {};
    const TRect& cell = item->Rect;
    TStipple glow{{SetAlpha(clRed32, 40), clRed32, SetAlpha(clRed32, 40)}, 1.0F / (2 * DropMarkReach)};

    if (attachMode == amInsertBefore || attachMode == amInsertAfter) {
        // Both cases aim at the gap between cells, so inserting after a node and before its right
        // neighbour marks the same line.
        const int x = attachMode == amInsertBefore ? cell.Left - 1 : cell.Right;
        for (int offset = -DropMarkReach; offset <= DropMarkReach; ++offset)
            VertLineTS(bitmap, x + offset, cell.Top, cell.Bottom - 1, glow.Next());
        // The right edge is exclusive, hence the + 1 to cover the last of the seven lines.
        return {x - DropMarkReach, cell.Top, x + DropMarkReach + 1, cell.Bottom};
    }

    const TRect frame{cell.Left, cell.Top, cell.Right - 1, cell.Bottom - 1};
    for (int growth = DropMarkReach; growth >= -DropMarkReach; --growth)
        FrameRectTS(bitmap, frame.Inflated(growth, growth), glow.Next());
    return cell.Inflated(DropMarkReach, DropMarkReach);
}

}  // namespace Lumora
