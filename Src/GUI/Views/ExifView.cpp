/*
 * Shows the EXIF entries of the active picture as a list of names and values. UpdateView fetches
 * the entries into m_lines and tells the tree how many rows there are, and the tree then asks for
 * the text of each cell through OnGetText, which splits the matching line. Switching between the
 * short and the full list simply runs UpdateView again. The switch and the column widths are
 * stored with the view's state.
 */
#include "GUI/Views/ExifView.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "GUI/Views/ViewToolBar.h"
#include "GUI/Views/VirtualTreeColumnSizeManager.h"
#include "Media/Exif.h"
#include "MiscUnits/TextTools.h"
#include "Platform/Widgets/VirtualStringTree.h"

#include <QAction>
#include <QLayout>
#include <QToolBar>

namespace Lumora {

namespace {

constexpr TResourceString _sExifViewCaption{"EXIF-Daten"};
constexpr TResourceString _sExifViewDescription{"Auswertung der EXIF-Dateien"};
constexpr TResourceString _sExifNotSupported{"Objekt unterstützt keine EXIF-Daten"};
constexpr TResourceString _sNoExifData{"Das Bild enthält keine EXIF-Daten"};
constexpr TResourceString _sShowAllExifData{"Alle EXIF-Daten zeigen"};
constexpr TResourceString _sExifName{"Name"};
constexpr TResourceString _sExifValue{"Wert"};

constexpr int NameWidth = 120;
// The index of the second column passed to SetColumns, so the two have to change together.
constexpr int ValueColumn = 1;

}  // namespace

TIExifView::TIExifView(QWidget* owner)
    : TSlideShowObjectPropertyInterfaceBase(owner),
      ShowRawDataCheck(new QAction(ViewToolBar::Icon(ViewToolBar::TGlyph::AllLines), _sShowAllExifData, this)),
      EXIFDataTree(new TVirtualStringTree(MainPanel)), ColumnManager(new TVirtualTreeColumnSizeManager(this))
{
    ShowRawDataCheck->setCheckable(true);
    connect(ShowRawDataCheck, &QAction::toggled, this, [this] { CatchAndReport([this] { UpdateView(); }); });
    QToolBar* toolBar = ViewToolBar::Create(MainPanel);
    toolBar->addAction(ShowRawDataCheck);
    MainPanel->layout()->addWidget(toolBar);
    MainPanel->layout()->addWidget(EXIFDataTree);

    EXIFDataTree->setFrameShape(QFrame::NoFrame);
    EXIFDataTree->setRootIsDecorated(false);
    EXIFDataTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EXIFDataTree->HideFocusRect = true;
    EXIFDataTree->SetColumns({{_sExifName, NameWidth}, {_sExifValue}});
    EXIFDataTree->OnGetText = [this](TVirtualNode& node, int column) {
        // The line is split at its tab, and the column picks the part. UpdateView can return with
        // m_lines empty while the tree still has its former rows, and value() then yields an empty
        // string where an index operator would go out of bounds.
        return SupportedObject() ? Tools::GetStrNrDiv(m_lines.value(node.Index()), "\t", column) : QString();
    };
    ColumnManager->SetVirtualTree(EXIFDataTree);
    // The manager needs its tree before columns can be fixed. The qualified name shows that an
    // override in a derived class is not reached from here.
    TIExifView::InitColumnManager();
}

QString TIExifView::Caption() const
{
    return _sExifViewCaption;
}

bool TIExifView::ShowAll() const
{
    return ShowRawDataCheck->isChecked();
}

void TIExifView::InitColumnManager()
{
    ColumnManager->FixAllColumnsBut(ValueColumn);
}

std::optional<QString> TIExifView::NotSupported() const
{
    // The cast also yields null when there is no object, so that case gets the same message as an
    // object without EXIF support. A picture that supports EXIF but holds none gets the other
    // message.
    auto* picture = dynamic_cast<IEXIF*>(SupportedObject());
    if (!picture)
        return _sExifNotSupported.Text();
    return picture->HasExif() ? std::nullopt : std::optional(_sNoExifData.Text());
}

void TIExifView::UpdateView()
{
    Inherited::UpdateView();
    // Cleared before the early return, so that the entries of the last picture do not linger for
    // an object that has none.
    m_lines.clear();
    auto* picture = dynamic_cast<IEXIF*>(SupportedObject());
    if (!picture)
        return;
    // A picture may have no EXIF data to hand out, in which case the list is set to zero rows.
    if (const TExif* exif = picture->GetExif())
        m_lines = ShowAll() ? exif->GetExifDataLong() : exif->GetExifData();
    EXIFDataTree->SetRootNodeCount(int(m_lines.size()));
    // Another list begins at its first entry, not where the last one was left.
    EXIFDataTree->scrollToTop();
    // The next picture can have just as many entries as the last, so the row count alone does not
    // tell the tree that its texts are different.
    EXIFDataTree->Invalidate();
}

bool TIExifView::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    // The chain stops at the first part that fails. LoadFromQBFStream reads the parts in the same
    // order: inherited state, switch, columns.
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] { stream.WriteBool(ShowAll()); })
           && ColumnManager->SaveToSubChunk(stream);
}

bool TIExifView::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // If the stored state differs from the current one, setChecked emits toggled, and UpdateView
    // already runs while the view is loading.
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] { ShowRawDataCheck->setChecked(stream.ReadBool()); })
           && ColumnManager->LoadFromSubChunk(stream, [this] { InitColumnManager(); });
}

QString TIExifViewPlugin::Description() const
{
    return _sExifViewDescription;
}

void ExifView::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TIExifViewPlugin::Class());
}

void ExifView::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TIExifViewPlugin::Class());
}

}  // namespace Lumora
