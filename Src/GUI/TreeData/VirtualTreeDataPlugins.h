#pragma once

#include "Chore/Core/Plugins.h"

class QMouseEvent;

namespace Lumora {

class TBitmap32;
class TVirtualTreeData;
class TVirtualTreeDataNode;
struct TRect;

/// Base of the classes that paint nodes for a control which does not do that itself.
class TVirtualTreeDataNodeRenderer : public TPlugin {
    LUMORA_CLASS(TVirtualTreeDataNodeRenderer, TPlugin)
public:
    /// A class function.
    virtual void Render(TVirtualTreeData& tree, TBitmap32& bitmap, TVirtualTreeDataNode* node, const TRect& nodeRect,
                        const TRect& clipRect) const = 0;
};

/// Edits a node in place. An editor that takes a press also gets the moves and the release that follow it.
class IVirtualTreeDataNodeEditor : public virtual IInterface {
public:
    static constexpr TGUID IID = "{73C24553-AB12-4266-A812-F28BC9DD4C95}";

    /// @name True when the editor handled the event
    /// @{
    virtual bool MouseDown(TVirtualTreeData& sender, const QMouseEvent& event) = 0;
    virtual bool MouseMove(TVirtualTreeData& sender, const QMouseEvent& event) = 0;
    virtual bool MouseUp(TVirtualTreeData& sender, const QMouseEvent& event) = 0;
    /// @}
    virtual void SetNode(TVirtualTreeDataNode* node) = 0;
    virtual TVirtualTreeDataNode* GetNode() const = 0;
};

/// Base of the editors that a control's owner supplies; it handles nothing.
class TVirtualTreeDataNodeEditor : public TInterfacedPlugin, public IVirtualTreeDataNodeEditor {
    LUMORA_CLASS(TVirtualTreeDataNodeEditor, TInterfacedPlugin)
public:
    bool MouseDown(TVirtualTreeData&, const QMouseEvent&) override { return false; }
    bool MouseMove(TVirtualTreeData&, const QMouseEvent&) override { return false; }
    bool MouseUp(TVirtualTreeData&, const QMouseEvent&) override { return false; }
    void SetNode(TVirtualTreeDataNode* node) override { m_node = node; }
    TVirtualTreeDataNode* GetNode() const override { return m_node; }

    /// A class function.
    virtual bool CanEdit(const TVirtualTreeDataNode*) const { return false; }

private:
    TVirtualTreeDataNode* m_node = nullptr;
};

}  // namespace Lumora
