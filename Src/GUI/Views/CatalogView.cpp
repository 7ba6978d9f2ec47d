/*
 * Hosts the thumbnail catalog with its two scroll bars and feeds it from the document on demand.
 * InitSlideShow sets just the number of top-level nodes, CatalogInitNode ties a node to its object
 * when the catalog asks for it, and CatalogExpandNode supplies the number of children when a group
 * opens. The scroll bars move the catalog, and the catalog's size and offset events lead to
 * CatalogSizeChanged, which sets the bars with their signals blocked so that the two do not chase
 * each other. StartUp has to run before a view is created, because the constructor reads the
 * options through CatalogViewProperties.
 */
#include "GUI/Views/CatalogView.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/MainPropertiesUnit.h"
#include "Media/Thumbnail.h"

#include <QFrame>
#include <QGridLayout>
#include <QScrollBar>

namespace Lumora {

namespace {

constexpr TResourceString _sCatalogViewCaption{"Katalog"};
constexpr TResourceString _sCatalogViewDescription{"Katalogübersicht der Lumora"};
constexpr TResourceString _sDurationHint{"Dauer: %s.%.2d"};

constexpr int StepsPerPage = 5;

/// Shows a window of that size at that offset, without calling back.
void SetUpScrollBar(QScrollBar& bar, int total, int size, int offset)
{
    // Both setMaximum and setValue can emit valueChanged, which would scroll the catalog while its
    // bar is still being set up.
    const QSignalBlocker quiet(bar);
    const int range = std::max(0, total - size);
    // A total of 1000 at a size of 300 gives a range of 700, a page of 300 and a single step of
    // 60. If everything fits, range and page are 0, both steps become 1 and the bar is disabled.
    const int page = std::max(0, std::min(range - 1, size));
    bar.setMaximum(range);
    bar.setSingleStep(std::max(1, page / StepsPerPage));
    bar.setPageStep(std::max(bar.singleStep(), page));
    // The maximum has to be set before this, since the bar confines the value to its range.
    // CatalogSizeChanged relies on that and reads the value back.
    bar.setValue(offset);
    bar.setEnabled(range > 0);
}

}  // namespace

TCatalogView::TCatalogView(QWidget* owner)
    : TCustomVirtualTreeDataView(owner), Catalog(new TSlideShowCatalog(this)),
      OffsetXScrollBar(new QScrollBar(Qt::Horizontal, this)), OffsetYScrollBar(new QScrollBar(Qt::Vertical, this))
{
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->addWidget(Catalog, 0, 0);
    grid->addWidget(OffsetYScrollBar, 0, 1);
    grid->addWidget(OffsetXScrollBar, 1, 0);
    auto* fill = new QGridLayout(this);
    fill->setContentsMargins({});
    fill->addWidget(panel);

    Catalog->Color = clBtnShadow;
    Catalog->OnInitNode = [this](auto&, TNode* parent, TNode* node) { CatalogInitNode(parent, node); };
    Catalog->OnExpandNode = [this](auto&, TNode* node) { return CatalogExpandNode(node); };
    Catalog->OnCollapseNode = [this](auto&, TNode* node) { return CatalogCollapseNode(node); };
    Catalog->OnGetHint = [this](auto&, TNode* node) { return CatalogGetHint(node); };
    // One handler serves all three events, because it works out both bars afresh each time.
    Catalog->OnSizeChanged = Catalog->OnOffsetXChanged =
        Catalog->OnOffsetYChanged = [this](auto&) { CatalogSizeChanged(); };
    // The handlers are assigned before this call, so any event it fires already arrives here.
    Catalog->Loaded();
    // The catalog is the context object of these connections, so they end as soon as the
    // destructor deletes it, although the bars live on for a while.
    connect(OffsetXScrollBar, &QScrollBar::valueChanged, Catalog,
            [this](int value) { CatchAndReport([&] { Catalog->SetOffsetX(value); }); });
    connect(OffsetYScrollBar, &QScrollBar::valueChanged, Catalog,
            [this](int value) { CatchAndReport([&] { Catalog->SetOffsetY(value); }); });

    SetVirtualTreeData(*Catalog);
    // The qualified name makes it plain that this class's version runs, as a virtual call from a
    // constructor does not reach an override in a derived class.
    TCatalogView::ProgramPropertiesModified();
}

TCatalogView::~TCatalogView()
{
    // Its handlers lead here, and it would still hear of losing the focus when this view is half gone.
    delete Catalog;
}

QString TCatalogView::Caption() const
{
    return _sCatalogViewCaption;
}

void TCatalogView::FrameEnter()
{
    Inherited::FrameEnter();
    Catalog->setFocus();
}

void TCatalogView::InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects)
{
    Inherited::InitSlideShow(slideShow, activeObjects);
    // The old nodes hold pointers to objects of the previous document, so they go before new ones
    // are counted. Without a document the catalog stays empty.
    Catalog->Clear();
    if (slideShow) {
        Catalog->SetRootNodeCount(slideShow->Objects.Count());
        SlideShowPropertiesModified();
    }
}

void TCatalogView::SlideShowPropertiesModified()
{
    if (!SlideShow())
        return;
    Catalog->SetThumbnailSize(SlideShow()->ThumbnailProperties.Width, SlideShow()->ThumbnailProperties.Height);
    // Another cell size changes the extent of the content, so the layout and the offset have to be
    // fitted again.
    Catalog->Resize();
}

void TCatalogView::ProgramPropertiesModified()
{
    Catalog->ShowFilenames = CatalogView::CatalogViewProperties->ShowFilenames;
    Catalog->SetShowHint(CatalogView::CatalogViewProperties->ShowHint);
    Catalog->Invalidate(true, true);
    FollowFocus = MainPropertiesUnit::MainProperties->FollowFocusedObject;
}

void TCatalogView::SlideShowObjectModified(const TUpdateItem& item)
{
    if (item.More.ContainsAny({uimFullUpdate, uimThumbnailChanged, uimEnabledChanged, uimContentChanged}))
        Inherited::SlideShowObjectModified(item);
}

void TCatalogView::CatalogInitNode(TNode* parent, TNode* node)
{
    // The objects come from the parent's group, or from the document for a top-level node. If
    // neither has a list, the node is left with a null object, which CatalogGetHint allows for.
    const TSlideShowObjectList* list = nullptr;
    if (const TSlideShowObject* group = GetSlideShowObject(parent))
        list = group->ChildList();
    else if (node->IsTopLevel() && SlideShow())
        list = &SlideShow()->Objects;

    TSlideShowObject* object = list ? list->GetItem(node->Index) : nullptr;
    dynamic_cast<TSlideShowCatalogNode&>(*node).SlideShowObject = object;
    // This only marks the node as one that can be opened. Its children do not exist until
    // CatalogExpandNode sets their number.
    node->States.Set(nsHasChildren, object && object->ChildList() && !object->ChildList()->Empty());
    if (object) {
        node->CheckType = ctCheckBox;
        node->CheckState = object->Enabled() ? csCheckedNormal : csUncheckedNormal;
    }
}

bool TCatalogView::CatalogExpandNode(TNode* node)
{
    // The number comes from Collection(), while CatalogInitNode fetches the objects from
    // ChildList() by index, so the two have to agree. A group without a collection gets no
    // children.
    if (const auto* group = dynamic_cast<const ICollection*>(GetSlideShowObject(node)))
        node->ChildCount = group->Collection() ? group->Collection()->Count() : 0;
    return true;
}

bool TCatalogView::CatalogCollapseNode(TNode* node)
{
    // Only top-level groups give up their child nodes, and CatalogExpandNode counts them anew on
    // the next opening. Deeper groups keep theirs.
    if (node->IsTopLevel() && Is<ICollection>(GetSlideShowObject(node)))
        Catalog->DeleteChildren(node);
    return true;
}

QString TCatalogView::CatalogGetHint(TNode* node)
{
    const TSlideShowObject* object = GetSlideShowObject(node);
    if (!object)
        return {};
    // Rounding comes before the split into seconds and hundredths, so that 1996 ms become 200
    // hundredths and read "0:02.00". 65432 ms become 6543 hundredths and read "1:05.43". A
    // negative duration counts as 0.
    const int hundredths = Round(std::max(0, object->GetDuration()) / 10.0);
    return object->ObjectCaption() + u'\r'
           + Format(_sDurationHint, CatalogView::FormatDuration(hundredths / 100 * 1000, false), hundredths % 100);
}

void TCatalogView::CatalogSizeChanged()
{
    SetUpScrollBar(*OffsetXScrollBar, Catalog->GetTotalWidth(), Catalog->Width(), Catalog->GetOffsetX());
    SetUpScrollBar(*OffsetYScrollBar, Catalog->GetTotalHeight(), Catalog->Height(), Catalog->GetOffsetY());
    // The content may have shrunk from under the window.
    if (const TPoint offset{OffsetXScrollBar->value(), OffsetYScrollBar->value()}; offset != Catalog->GetOffsetXY())
        Catalog->SetOffsetXY(offset);
}

bool TCatalogViewProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               // The values carry no names in the stream, so LoadFromQBFStream must read them in
               // exactly this order, after the inherited part.
               stream.WriteBool(ShowFilenames);
               stream.WriteBool(ShowHint);
           });
}

bool TCatalogViewProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               ShowFilenames = stream.ReadBool();
               ShowHint = stream.ReadBool();
           });
}

QString TCatalogViewProperties::PropertyEditorClassName() const
{
    return "TCatalogViewPropertyEditorFrame" + CRLF + Inherited::PropertyEditorClassName();
}

QString TCatalogViewPlugin::Description() const
{
    return _sCatalogViewDescription;
}

}  // namespace Lumora

namespace Lumora::CatalogView {

constinit TCatalogViewProperties* CatalogViewProperties = nullptr;

QString FormatDuration(int milliseconds, bool withMs)
{
    // Fractions of a second are cut off, not rounded, so 1999 ms without withMs read "0:01".
    // Minutes are not carried over into hours: 3725000 ms read "62:05".
    const int seconds = milliseconds / 1000;
    const QString text = Format("%d:%.2d", seconds / 60, seconds % 60);
    return withMs && milliseconds % 1000 > 0 ? text + Format(".%.3d", milliseconds % 1000) : text;
}

void StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TCatalogViewPlugin::Class());
    CatalogViewProperties = SlideShowGlobals::RegisterProgramProperties<TCatalogViewProperties>(
        SlideShowConsts::_sControlsPropertiesCategory, TCatalogView::Class());
}

void ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TCatalogViewPlugin::Class());
    // The pointer does not own the options, so it is cleared and nothing is deleted.
    CatalogViewProperties = nullptr;
}

}  // namespace Lumora::CatalogView
