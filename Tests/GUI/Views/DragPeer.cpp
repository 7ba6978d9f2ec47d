// Shows an object tree beside a catalog of the same document on a real display, and prints the document's outline and
// where its objects are shown after every change, so that a test can drive both with the pointer. With "files" it
// offers a file for dragging instead, as another program would.

#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "GUI/Views/CatalogView.h"
#include "GUI/Views/SlideShowTree.h"
#include "Lumora.h"
#include "Platform/Runtime/Files.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Sandbox.h"

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>

#include <cstdio>

namespace Lumora::Testing {
namespace {

/// A window that starts a drag of one file at every press.
class TFileSource : public QWidget {
public:
    QString File;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(File)});
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }
};

/// The outline, then where the rows of the tree and the top-level cells of the catalog are on the screen.
/// Shows the window and returns when the display shows it, so that the pointer finds it there.
void ShowOnScreen(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 10'000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
}

void Report(const TSlideShow& show, TSlideShowTree& tree, TCatalogView& catalog)
{
    QStringList rows;
    for (TVirtualNode* node = tree.GetFirst(); node; node = node->Next()) {
        const QPoint middle = tree.viewport()->mapToGlobal(tree.NodeRect(*node).center());
        rows << QString("%1=%2,%3")
                    .arg(Names(TSlideShowObjectRefList{tree.GetSlideShowObject(node)}))
                    .arg(middle.x())
                    .arg(middle.y());
    }
    QStringList cells;
    TSlideShowCatalog& grid = *catalog.Catalog;
    for (TVirtualTreeDataNode* node = grid.GetFirstNode(); node; node = node->NextSibling()) {
        const QPoint middle = grid.mapToGlobal(ToQRect(grid.AbsoluteToRelative(grid.NodeRect(node))).center());
        cells << QString("%1=%2,%3")
                     .arg(Names(TSlideShowObjectRefList{catalog.GetSlideShowObject(node)}))
                     .arg(middle.x())
                     .arg(middle.y());
    }
    std::puts(QStringList{Outline(show.Objects), rows.join(u';'), cells.join(u';')}.join(u'|').toUtf8().constData());
    std::fflush(stdout);
}

int ShowViews()
{
    TSlideShow show;
    AddObjects(show.Objects, "A B G(C) D");
    show.FreeUpdates();
    TSlideShowObjectRefList active;

    QWidget window;
    window.setGeometry(0, 0, 800, 400);
    TSlideShowTree tree(&window);
    tree.setGeometry(0, 0, 300, 400);
    tree.CreateSlideShowColumns();
    tree.SetSlideShow(&show);
    TCatalogView catalog(&window);
    catalog.setGeometry(300, 0, 500, 400);
    catalog.InitSlideShow(&show, &active);

    const auto replay = [&] {
        tree.ApplySlideShowUpdates();
        catalog.SlideShowModified();
        show.FreeUpdates();
        Report(show, tree, catalog);
    };
    show.OnChange = [&](auto*) { replay(); };
    tree.OnSlideShowChanged = [&](auto*) { replay(); };
    catalog.SetOnSlideShowChanged([&](auto*) { replay(); });
    const auto dropped = [&](const QStringList& files, TSlideShowObjectList& list, int index) {
        for (const QString& file : files) {
            auto object = std::make_unique<TDummySlideShowObject>();
            object->Text = ExtractFileName(file);
            list.Insert(index < 0 ? list.Count() : index++, std::move(object));
        }
        replay();
    };
    tree.OnGetFiles = [&](auto*, const QStringList& files, auto& list, int index) { dropped(files, list, index); };
    catalog.SetOnGetFiles([&](auto*, const QStringList& files, auto& list, int index) { dropped(files, list, index); });

    ShowOnScreen(window);
    Report(show, tree, catalog);
    return QApplication::exec();
}

int OfferFile(const QString& file)
{
    TFileSource source;
    source.File = file;
    source.setGeometry(0, 450, 200, 100);
    ShowOnScreen(source);
    std::puts("ready");
    std::fflush(stdout);
    return QApplication::exec();
}

}  // namespace
}  // namespace Lumora::Testing

int main(int argc, char** argv)
{
    using namespace Lumora;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    Testing::StartLibrary();
    int result = 0;
    {
        const Testing::TRegistration registration{TDummySlideShowObject::Class()};
        result = argc > 2 ? Testing::OfferFile(QString::fromLocal8Bit(argv[2])) : Testing::ShowViews();
    }
    ShutDown();
    return result;
}
