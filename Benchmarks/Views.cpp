#include "Benchmarks/Figure.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "GUI/Views/CatalogView.h"
#include "GUI/Views/SlideShowTree.h"

#include <QApplication>

namespace Lumora::Benchmarks {

namespace {

constexpr QSize ViewSize(820, 560);

/// The views sit in a window, as they do in the editor. A view that is a window of its own would pass its size limits
/// to the offscreen platform at every show, which has no use for them and warns each time.
class TWindow : public QWidget {
public:
    TWindow()
    {
        resize(ViewSize);
        show();
    }
};

void Fill(TSlideShow& show, int count)
{
    for (int i = 0; i < count; ++i)
        show.Objects.AddNew<TDummySlideShowObject>().Text = QString::number(100'000 + i);
}

template <int Count>
void ScrollCatalog(benchmark::State& state)
{
    TSlideShow show;
    Fill(show, Count);
    TWindow window;
    TCatalogView view(&window);
    view.resize(ViewSize);
    view.InitSlideShow(&show, nullptr);
    view.show();
    QApplication::processEvents();

    TSlideShowCatalog& catalog = *view.Catalog;
    const int pages = catalog.GetTotalHeight() / catalog.Height();
    int page = 0;
    for (auto _ : state) {
        catalog.SetOffsetY(++page % pages * catalog.Height());
        catalog.repaint();
    }
}

template <int Count>
void BindViews(benchmark::State& state)
{
    TSlideShow show;
    Fill(show, Count);
    TWindow window;
    for (auto _ : state) {
        TCatalogView catalog(&window);
        catalog.resize(ViewSize);
        catalog.InitSlideShow(&show, nullptr);
        catalog.show();
        TSlideShowTree tree(&window);
        tree.resize(ViewSize);
        tree.CreateSlideShowColumns();
        tree.SetSlideShow(&show);
        tree.show();
        QApplication::processEvents();
    }
}

const bool added = AddFigures(
    {{"scroll the catalog by one page and repaint, with 10,000 objects", ScrollCatalog<10'000>, 1.5,
      "the same with 100", ScrollCatalog<100>},
     {"bind tree and catalog to 100,000 objects", BindViews<100'000>, 12, "the same with 10,000", BindViews<10'000>}});

}  // namespace

}  // namespace Lumora::Benchmarks
