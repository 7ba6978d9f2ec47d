#pragma once

#include "Chore/Document/SlideShowObject.h"
#include "GUI/TreeData/CustomCatalog.h"
#include "GUI/Views/SlideShowTransfer.h"
#include "Platform/Graphics/Font.h"

namespace Lumora {

class TSlideShowCatalogNode : public TCatalogNode {
    LUMORA_CLASS(TSlideShowCatalogNode, TCatalogNode)
public:
    /// Set by the owner's OnInitNode.
    TGuardedPtr<TSlideShowObject> SlideShowObject;
};

/// A grid of slide show objects, each with its thumbnail or its glyph and a caption. Which objects the nodes show, and
/// what a drop does, is up to the owner.
class TSlideShowCatalog : public TCustomCatalog {
    LUMORA_CLASS(TSlideShowCatalog, TCustomCatalog)
public:
    /// Between a cell's edge and its picture.
    int Border = 5;
    bool ShowFilenames = true;
    TStretchFilter ThumbnailStretchFilter = sfNearest;
    TFont Font;

    /// @name The formats that Loaded() puts to use; before that the catalog neither offers nor accepts any
    /// @{
    bool RegisterSlideShowObjectDragDataFormatAdapter = true;
    bool RegisterSlideShowObjectRefDragDataFormatAdapter = true;
    bool RegisterApplicationHandleDragDataFormatAdapter = true;
    bool RegisterSlideShowPointerDragDataFormatAdapter = true;
    bool RegisterFilenameDragDataFormatAdapter = true;
    bool RegisterSlideShowObjectDropDataFormatAdapter = true;
    bool RegisterSlideShowObjectRefDropDataFormatAdapter = true;
    bool RegisterApplicationHandleDropDataFormatAdapter = true;
    bool RegisterSlideShowPointerDropDataFormatAdapter = true;
    bool RegisterFilenameDropDataFormatAdapter = true;
    bool RegisterToolBoxPresetDropDataFormatAdapter = true;
    /// @}

    using TCustomCatalog::TCustomCatalog;

    void Loaded() override;
    TTransferFormats DragFormats() const { return m_dragFormats; }
    TTransferFormats DropFormats() const { return m_dropFormats; }

    /// Initialises the node if need be. Null for null, and for a node without an object.
    TSlideShowObject* ObjectOf(TNode* node);
    /// Null when no node shows the object.
    virtual TNode* FindNode(const TSlideShowObject* object);
    /// Sizes the cells for pictures of that size; Resize() lays them out.
    virtual void SetThumbnailSize(int width, int height);

    /// Offers the selected objects; a group's children go with the group.
    void FillDropSource() override;
    void PaintNode(TBitmap32& bitmap, TNode* node, const TRect& nodeRect, const TRect& clipRect) override;

protected:
    const TClass* GetDefaultNodeClass() const override { return TSlideShowCatalogNode::Class(); }
    bool TakesChildren(TNode* node) override;
    bool AcceptsDropData(const QMimeData& data) const override;

private:
    int CaptionHeight() const;
    void PaintObject(TBitmap32& bitmap, TSlideShowObject& object, const TRect& cell, bool selected);

    TTransferFormats m_dragFormats;
    TTransferFormats m_dropFormats;
};

}  // namespace Lumora
