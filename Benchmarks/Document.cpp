/*
 * Times a slide show of small text objects in two ways: saving it to a file and loading it back,
 * and deleting a tenth of its objects and undoing that. The round trip of 10,000 objects is the
 * rival of both rows, so the first row tells how the time grows when the objects become ten times
 * as many.
 */
#include "Benchmarks/Figure.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/SlideShow.h"

#include <QDir>

namespace Lumora::Benchmarks {

namespace {

void Fill(TSlideShow& show, int count)
{
    RegisterClass(TDummySlideShowObject::Class());
    for (int i = 0; i < count; ++i) {
        auto& object = show.Objects.AddNew<TDummySlideShowObject>();
        object.Text = QString("Bild %1").arg(i);
        object.SetKeywords("Urlaub");
    }
}

template <int Count>
void SaveAndLoad(benchmark::State& state)
{
    const QString name = QDir::temp().filePath("objects.qsx");
    TSlideShow show;
    Fill(show, Count);
    const auto roundTrip = [&] {
        TSlideShow loaded;
        return show.SaveToFile(name) && loaded.LoadFromFile(name) == sslrOk && loaded.Objects.Count() == Count;
    };

    // The large show is timed over one round and the small one over many, so without a round in advance only the
    // large one would pay for getting its memory from the system.
    roundTrip();
    for (auto _ : state) {
        if (!roundTrip())
            state.SkipWithError("the show did not come back");
    }
}

void DeleteAndUndo(benchmark::State& state)
{
    constexpr int Count = 10'000;
    TSlideShow show;
    Fill(show, Count);
    for (auto _ : state) {
        show.UndoList.Record({}, utDeleted, [&] {
            // Goes from the end so that a deletion does not shift the indexes still to come: 9999,
            // 9989 and so on down to 9, which makes 1,000 deletions.
            for (int i = Count - 1; i >= 0; i -= 10) {
                TSlideShowObject& object = *show.Objects.GetItem(i);
                show.UpdateList.Add(nullptr, object, utDeleted);
                show.UndoList.AddUndo(object, true);
                show.Objects.Delete(i);
            }
        });
        // The undo must bring all 10,000 objects back, as the next pass deletes by the same
        // indexes.
        if (!show.UndoList.ExecuteUndoStep() || show.Objects.Count() != Count)
            state.SkipWithError("the objects did not come back");
        show.FreeUpdates();
    }
}

const bool added = AddFigures({
    {"save and load 100,000 objects", SaveAndLoad<100'000>, 12, "10,000 objects", SaveAndLoad<10'000>},
    {"delete 1,000 of 10,000 objects and undo it", DeleteAndUndo, 5, "saving and loading them", SaveAndLoad<10'000>},
});

}  // namespace

}  // namespace Lumora::Benchmarks
