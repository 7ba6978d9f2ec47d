#pragma once

#include "Chore/Core/Properties.h"
#include "GUI/Docking/ViewPlugin.h"
#include "GUI/Views/SlideShowCatalog.h"
#include "GUI/Views/VirtualTreeDataView.h"

class QScrollBar;

namespace Lumora {

/// The editor's thumbnail catalog: the document as a grid in which groups open in place.
class TCatalogView : public TCustomVirtualTreeDataView {
    LUMORA_CLASS(TCatalogView, TCustomVirtualTreeDataView)
public:
    TSlideShowCatalog* const Catalog;
    QScrollBar* const OffsetXScrollBar;
    QScrollBar* const OffsetYScrollBar;

    explicit TCatalogView(QWidget* owner = nullptr);
    ~TCatalogView() override;

    QString Caption() const override;

    TSlideShowObject* GetSlideShowObject(TNode* node) override { return Catalog->ObjectOf(node); }
    TNode* FindNode(const TSlideShowObject* object) override { return Catalog->FindNode(object); }

    void InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects) override;
    /// Sizes the cells for the document's thumbnails, and for captions if they are shown.
    void SlideShowPropertiesModified() override;
    void ProgramPropertiesModified() override;
    void FrameEnter() override;

protected:
    TTransferFormats GetDropFormats() const override { return Catalog->DropFormats(); }
    /// Only for changes that show in a cell.
    void SlideShowObjectModified(const TUpdateItem& item) override;

private:
    void CatalogInitNode(TNode* parent, TNode* node);
    bool CatalogExpandNode(TNode* node);
    bool CatalogCollapseNode(TNode* node);
    QString CatalogGetHint(TNode* node);
    void CatalogSizeChanged();
};

/// The program-wide options of all catalog views.
class TCatalogViewProperties : public TProperties {
    LUMORA_CLASS(TCatalogViewProperties, TProperties)
public:
    bool ShowFilenames = true;
    bool ShowHint = false;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
    QString PropertyEditorClassName() const override;
};

class TCatalogViewPlugin : public TViewPlugin {
    LUMORA_CLASS(TCatalogViewPlugin, TViewPlugin)
public:
    const TClass* ViewClass() const override { return TCatalogView::Class(); }
    QString Description() const override;
};

}  // namespace Lumora

namespace Lumora::CatalogView {

/// Owned by ProgramProperties.
extern TCatalogViewProperties* CatalogViewProperties;

/// "1:05"; with withMs "1:05.050", unless the seconds are whole.
QString FormatDuration(int milliseconds, bool withMs);

void StartUp();
void ShutDown();

}  // namespace Lumora::CatalogView
