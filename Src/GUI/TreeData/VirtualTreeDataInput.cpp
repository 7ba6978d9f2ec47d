// The control's selection, and what mouse and keyboard do to it.
#include "GUI/TreeData/VirtualTreeData.h"
#include "GUI/TreeData/VirtualTreeDataPlugins.h"
#include "Platform/Widgets/Hints.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <cmath>
#include <utility>

namespace Lumora {

namespace {

// Measured as a straight line from the press: a move of 3 across and 4 down gives 5 and starts a
// drag, 3 and 3 gives about 4.2 and does not.
constexpr int DragThreshold = 5;

bool HitsNodeBody(TVirtualTreeDataClickMode clickMode)
{
    return clickMode == cmNode || clickMode == cmParentNode;
}

bool ExtendsSelection(Qt::KeyboardModifiers shift)
{
    return shift.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
}

bool ButtonHeld(const QMouseEvent& event)
{
    return event.buttons().testAnyFlags(Qt::LeftButton | Qt::RightButton);
}

// Target may return null when there is nowhere to go; KeyDown then neither scrolls nor moves the
// focus along that direction.
struct TNavigationKey {
    Qt::Key Key;
    TVirtualTreeDataNode* (TVirtualTreeData::*Target)();
    void (TVirtualTreeData::*Scroll)(TVirtualTreeDataNode*);
};

constexpr TNavigationKey NavigationKeys[] = {
    {Qt::Key_PageUp, &TVirtualTreeData::GetNodeFarAbove, &TVirtualTreeData::ScrollTop},
    {Qt::Key_PageDown, &TVirtualTreeData::GetNodeFarBeneath, &TVirtualTreeData::ScrollBottom},
    {Qt::Key_Home, &TVirtualTreeData::GetNodeFirst, &TVirtualTreeData::ScrollTop},
    {Qt::Key_End, &TVirtualTreeData::GetNodeLast, &TVirtualTreeData::ScrollBottom},
    {Qt::Key_Left, &TVirtualTreeData::GetNodeLeft, &TVirtualTreeData::ScrollLeft},
    {Qt::Key_Right, &TVirtualTreeData::GetNodeRight, &TVirtualTreeData::ScrollRight},
    {Qt::Key_Up, &TVirtualTreeData::GetNodeAbove, &TVirtualTreeData::ScrollTop},
    {Qt::Key_Down, &TVirtualTreeData::GetNodeBeneath, &TVirtualTreeData::ScrollBottom}};

}  // namespace

// The flag and m_selectedCount change together here, and the early return keeps a repeated call
// from counting a node twice.
void TVirtualTreeData::SetNodeSelected(TNode* node, bool value)
{
    if (GetNodeSelected(node) == value)
        return;
    node->States.Set(nsSelected, value);
    m_selectedCount += value ? 1 : -1;
    // The anchor is the fixed end of Shift ranges. It is the first node selected after the
    // selection was empty, and it goes when the last node is deselected.
    if (m_selectedCount == 0)
        m_selectionAnchor = nullptr;
    else if (value && m_selectedCount == 1)
        m_selectionAnchor = node;
    InvalidateNode(node);
    SelectionChanged();
}

bool TVirtualTreeData::ParentSelected(const TNode* node)
{
    const TNode* parent = node->Parent();
    return parent && (GetNodeSelected(parent) || ParentSelected(parent));
}

void TVirtualTreeData::SelectNodes(TNode* fromNode, TNode* toNode, bool clearOthers)
{
    // The walk below only goes forward, so the earlier node must come first; an ancestor counts as
    // earlier than its descendants.
    if (CompareNodePos(fromNode, toNode) > 0 || fromNode->HasParent(toNode))
        std::swap(fromNode, toNode);
    BatchUpdate([&] {
        // Clearing drops the anchor, and the walk would then make the topmost node the new one.
        // With the anchor on row 5, Shift-clicking row 2 selects 2 to 5; because 5 is put back,
        // Shift-clicking row 8 next selects 5 to 8.
        TNode* anchor = m_selectionAnchor;
        if (clearOthers)
            ClearSelection();
        for (TNode *node = fromNode, *end = GetNextNoInit(toNode); node != end; node = GetNextNoInit(node))
            SetNodeSelected(node, true);
        if (clearOthers)
            m_selectionAnchor = anchor;
    });
}

// The predicate is asked about a node just before that node changes, so it still sees the old
// state. InvertSelection relies on this.
void TVirtualTreeData::SetEachSelected(const std::function<bool(const TNode*)>& selected)
{
    BatchUpdate([&] {
        for (TNode* node = GetFirstNode(); node; node = GetNextNoInit(node))
            SetNodeSelected(node, selected(node));
    });
}

void TVirtualTreeData::ClearSelection()
{
    if (m_selectedCount > 0)
        SetEachSelected([](const TNode*) { return false; });
}

void TVirtualTreeData::SelectAll()
{
    SetEachSelected([](const TNode*) { return true; });
}

void TVirtualTreeData::InvertSelection()
{
    SetEachSelected([](const TNode* node) { return !GetNodeSelected(node); });
}

// The search starts behind the given node, or at the first one for null, so a caller can pass each
// result back in until null comes. The walk does not initialise nodes, hence the InitNode on the
// one that is returned.
TVirtualTreeDataNode* TVirtualTreeData::GetNextSelected(TNode* node)
{
    if (m_selectedCount == 0)
        return nullptr;
    node = node ? GetNextNoInit(node) : GetFirstNode();
    while (node && !GetNodeSelected(node))
        node = GetNextNoInit(node);
    if (node)
        InitNode(node);
    return node;
}

void TVirtualTreeData::SetFocusedNode(TNode* node)
{
    if (node == m_focusedNode)
        return;
    // The list holds the old and the new node, either of which may be null. The field already
    // names the new node when the flags are set, the nodes are invalidated and the event fires.
    for (TNode* changed : {std::exchange(m_focusedNode, node), node}) {
        if (changed) {
            changed->States.Set(nsFocused, changed == node);
            InvalidateNode(changed);
        }
    }
    Fire(OnFocusChanged);
}

void TVirtualTreeData::DoSelection(TNode* node, TVirtualTreeDataClickMode clickMode, Qt::KeyboardModifiers shift)
{
    if (!HitsNodeBody(clickMode))
        return;
    // A top-level node's parent is the hidden root, which must not be selected, so the node itself
    // is used.
    if (clickMode == cmParentNode && !node->IsTopLevel())
        node = node->Parent();
    BatchUpdate([&] {
        // Shift selects the range from the anchor and drops the rest; with Ctrl as well, the range
        // is added to what is selected. Shift without an anchor falls through to the toggle below.
        if (clickMode == cmNode && shift.testFlag(Qt::ShiftModifier) && m_selectionAnchor) {
            SelectNodes(m_selectionAnchor, node, !shift.testFlag(Qt::ControlModifier));
        } else if (ExtendsSelection(shift)) {
            SetNodeSelected(node, !GetNodeSelected(node));
        } else {
            // A node that is already the only one selected is left alone, which avoids deselecting
            // and reselecting it.
            if (m_selectedCount > 1 || !GetNodeSelected(node))
                ClearSelection();
            SetNodeSelected(node, true);
        }
        SetFocusedNode(node);
    });
}

// Gives the keyboard a place to start from: without any selection, the first node is selected and
// focused.
void TVirtualTreeData::DoStandardSelection()
{
    if (hasFocus() && m_selectedCount == 0 && GetFirstNode())
        DoSelection(GetFirstNode(), cmNode, {});
}

void TVirtualTreeData::SetShowHint(bool value)
{
    m_showHint = value;
    m_hintNode = nullptr;
    setToolTip({});
}

QString TVirtualTreeData::GetNodeHint(TNode* node)
{
    return OnGetHint ? OnGetHint(*this, node) : QString();
}

void TVirtualTreeData::SetHintNode(TNode* node, const QMouseEvent& event)
{
    // Leaving early for the same node means that the hint is fetched once on entering it, not on
    // each mouse move.
    if (node == m_hintNode || !m_showHint)
        return;
    m_hintNode = node;
    setToolTip(PlainTextHint(GetNodeHint(node)));
    if (node && !ButtonHeld(event))
        QToolTip::showText(event.globalPosition().toPoint(), toolTip(), this);
    else
        QToolTip::hideText();
}

void TVirtualTreeData::Edit(TNode* node)
{
    // The old editor is cancelled first, so there is at most one, and m_editNode belongs to it.
    CancelEdit();
    if (!OnCreateEditor)
        return;
    m_nodeEditor = OnCreateEditor(*this, node);
    // GetNodeEditor is only the fallback for a handler that returns no editor; without a handler
    // nothing is edited.
    if (!m_nodeEditor)
        m_nodeEditor = GetNodeEditor(node);
    if (m_nodeEditor) {
        m_editNode = node;
        m_nodeEditor->SetNode(node);
    }
}

void TVirtualTreeData::CancelEdit()
{
    // Both fields are emptied before the event fires, so a handler that calls CancelEdit again
    // finds nothing to cancel.
    TNode* node = std::exchange(m_editNode, nullptr);
    if (const auto editor = std::exchange(m_nodeEditor, nullptr))
        Fire(OnEditCancelled, node, *editor);
}

void TVirtualTreeData::MouseDown(const QMouseEvent& event)
{
    if (AutoScroll)
        m_scrollTimer.start();
    // A second button changes nothing but that the first one no longer selects when it is released.
    if (m_press && event.buttons() != event.button()) {
        m_press->SelectOnMouseUp = false;
        return;
    }

    // The press is kept in absolute coordinates, the same ones that MouseMove uses to measure the
    // distance.
    const TPoint point = RelativeToAbsolute(ToPoint(event.pos()));
    m_press = {.Point = point, .Node = NodeAt(point.X, point.Y, false)};
    // Holds for a press beside the nodes; PressNode overwrites it when a node was hit.
    if (event.button() == Qt::LeftButton)
        m_lastLeftClickMode = cmEmptySpace;
    m_editorClick = false;
    BatchUpdate([&] {
        if (m_press->Node) {
            PressNode(event);
            return;
        }
        if (!ExtendsSelection(event.modifiers()))
            ClearSelection();
        SetFocusedNode(nullptr);
    });
}

void TVirtualTreeData::PressNode(const QMouseEvent& event)
{
    // Handlers may delete the node or end the press.
    const TGuardedPtr<TNode> node = m_press->Node;
    InitNode(node);
    const TVirtualTreeDataClickMode mode = GetClickMode(m_press->Point.X, m_press->Point.Y, node);
    m_press->ClickMode = mode;
    if (event.button() == Qt::LeftButton)
        m_lastLeftClickMode = mode;
    // Pressing a selected node leaves the selection as it is until the release, so that a drag can
    // take all of it. With three nodes selected, pressing one and dragging moves three; releasing
    // without a drag leaves just that one selected.
    m_press->SelectOnMouseUp = HitsNodeBody(mode) && GetNodeSelected(node);

    if (mode == cmButton || mode == cmParentButton) {
        TNode* group = mode == cmButton ? node.get() : node->Parent();
        SetNodeExpanded(group, !GetNodeExpanded(group));
    } else if (!m_press->SelectOnMouseUp) {
        DoSelection(node, mode, event.modifiers());
    }

    // The guarded pointer is null if a handler has deleted the node during the selection or the
    // expanding.
    if (mode != cmNode || !node) {
        CancelEdit();
        return;
    }
    if (node != m_editNode)
        Edit(node);
    const auto editor = m_nodeEditor;
    m_editorClick = editor && editor->MouseDown(*this, event);
    // The editor's own handling may have ended the press, so it is checked again.
    if (m_editorClick && m_press)
        m_press->ClickMode = cmNodeEditor;
}

void TVirtualTreeData::MouseMove(const QMouseEvent& event)
{
    // A release that never reached the control shows here as a move without buttons.
    if (!ButtonHeld(event))
        EndPress();
    const TPoint point = RelativeToAbsolute(ToPoint(event.pos()));
    SetHintNode(NodeAt(point.X, point.Y, false), event);
    // The node is looked up afresh, as the hint handler that may just have run can change the
    // tree.
    setCursor(GetCursor(point.X, point.Y, NodeAt(point.X, point.Y, false)));
    if (!m_press)
        return;

    if (const auto editor = m_nodeEditor; editor && m_press->ClickMode == cmNodeEditor) {
        editor->MouseMove(*this, event);
    } else if (event.buttons().testFlag(Qt::LeftButton) && HitsNodeBody(m_press->ClickMode)
               && std::hypot(point.X - m_press->Point.X, point.Y - m_press->Point.Y) >= DragThreshold) {
        // The drag runs its own event loop, and the control may be gone when it returns, so
        // nothing after this call may touch a member.
        BeginDragSelection(point.X, point.Y);
    }
}

void TVirtualTreeData::MouseUp(const QMouseEvent& event)
{
    // The copy outlives EndPress, which comes first so that handlers called below find no press in
    // progress.
    const std::optional<TPress> press = m_press;
    EndPress();
    if (!press)
        return;
    if (const auto editor = m_nodeEditor; editor && press->ClickMode == cmNodeEditor)
        editor->MouseUp(*this, event);
    else if (press->SelectOnMouseUp && press->Node)
        DoSelection(press->Node, press->ClickMode, event.modifiers());
}

void TVirtualTreeData::EndPress()
{
    m_press.reset();
    m_scrollTimer.stop();
}

// The position is read from the cursor because a mouse that is held still sends no move events.
void TVirtualTreeData::DoOnScrollTimer()
{
    if (hasFocus()) {
        const QPoint position = mapFromGlobal(QCursor::pos());
        CorrectWindowPos(position.x(), position.y());
    }
}

/// Whether the key is one of those that move the focus.
bool TVirtualTreeData::KeyDown(const QKeyEvent& event)
{
    const auto* key = std::ranges::find(NavigationKeys, event.key(), &TNavigationKey::Key);
    const bool navigates = key != std::end(NavigationKeys);
    // Other keys, and navigation keys without a target, end in DoStandardSelection.
    if (TNode* target = navigates ? (this->*key->Target)() : nullptr) {
        (this->*key->Scroll)(target);
        DoSelection(target, cmNode, event.modifiers());
    } else {
        DoStandardSelection();
    }
    // True even without a target, so that Up on the first node is still accepted and not passed on
    // to the parent widget.
    return navigates;
}

void TVirtualTreeData::mousePressEvent(QMouseEvent* event)
{
    Inherited::mousePressEvent(event);
    CatchAndReport([&] { MouseDown(*event); });
}

void TVirtualTreeData::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press opened or closed a group: the second neither closes it again nor acts on the focused node.
    const TVirtualTreeDataClickMode first = std::exchange(m_lastLeftClickMode, cmNone);
    if (event->button() == Qt::LeftButton && (first == cmButton || first == cmParentButton))
        return;
    Inherited::mouseDoubleClickEvent(event);
}

void TVirtualTreeData::mouseMoveEvent(QMouseEvent* event)
{
    Inherited::mouseMoveEvent(event);
    CatchAndReport([&] { MouseMove(*event); });
}

void TVirtualTreeData::mouseReleaseEvent(QMouseEvent* event)
{
    Inherited::mouseReleaseEvent(event);
    CatchAndReport([&] { MouseUp(*event); });
}

void TVirtualTreeData::leaveEvent(QEvent* event)
{
    // Forgetting the node lets its hint appear again when the mouse comes back to it.
    m_hintNode = nullptr;
    setToolTip({});
    Inherited::leaveEvent(event);
}

void TVirtualTreeData::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    CatchAndReport([&] { handled = KeyDown(*event); });
    // The base class may ignore the event, so it has to be accepted after this call.
    Inherited::keyPressEvent(event);
    if (handled)
        event->accept();
}

void TVirtualTreeData::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_editorClick)
        return;
    // The menu opens while the button is still down, and takes the release.
    EndPress();
    CatchAndReport([this] { Fire(OnBeforePoPup); });
    // Tested after the event, so a handler can still set or remove the menu.
    if (PopupMenu)
        PopupMenu->popup(event->globalPos());
    else
        event->ignore();
}

void TVirtualTreeData::focusInEvent(QFocusEvent* event)
{
    Inherited::focusInEvent(event);
    CatchAndReport([this] {
        InvalidateFocusMarks();
        Fire(OnWMSetFocus);
    });
}

void TVirtualTreeData::focusOutEvent(QFocusEvent* event)
{
    // An open menu only borrows the keyboard.
    if (hasFocus())
        return;
    Inherited::focusOutEvent(event);
    CatchAndReport([this] {
        InvalidateFocusMarks();
        Fire(OnWMKillFocus);
    });
}

void TVirtualTreeData::InvalidateFocusMarks()
{
    InvalidateSelectedNodes();
    // The focused node need not be selected: a Ctrl-click that deselects a node focuses it all the
    // same.
    if (m_focusedNode)
        InvalidateNode(m_focusedNode);
}

}  // namespace Lumora
