#include "Benchmarks/Figure.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/Timeline.h"
#include "Objects/Pictures/MergeSlideShowObject.h"
#include "Objects/Pictures/PicSlideShowObject.h"

namespace Lumora::Benchmarks {

namespace {

constexpr int GroupCount = 10;
constexpr int PicturesPerGroup = 10;

void AddPictures(TSlideShowObjectList& list)
{
    for (int i = 0; i < GroupCount; ++i) {
        TSlideShowObjectList& group = list.AddNew<TContainerSlideShowObject>().CreateCollection();
        for (int j = 0; j < PicturesPerGroup; ++j)
            group.AddNew<TPicSlideShowObject>().SetFilename(QString("%1-%2.jpg").arg(i).arg(j));
    }
}

/// What the player asks of an object that waits to be prepared, at every pass.
int Ask(TSlideShowObject& object)
{
    const auto& ahead = dynamic_cast<IPreparedAhead&>(object);
    return Timeline::PreparedAheadCount(object) + int(ahead.PreparationUnderWay());
}

/// A collage of 100 pictures in groups, as the player asks after it while it is merged.
void AskCollage(benchmark::State& state)
{
    TSlideShow show;
    auto& collage = show.Objects.AddNew<TMergeSlideShowObject>();
    AddPictures(collage.CreateCollection());
    for (auto _ : state)
        benchmark::DoNotOptimize(Ask(collage));
}

/// The same pictures in groups of the show, each asked after on its own.
void AskPictures(benchmark::State& state)
{
    TSlideShow show;
    AddPictures(show.Objects);
    TSlideShowObjectRefList pictures;
    pictures.AddObjectsFlat(show.Objects);
    std::vector<TSlideShowObject*> asked;
    for (TSlideShowObject* object : pictures) {
        if (Is<IPreparedAhead>(object))
            asked.push_back(object);
    }
    for (auto _ : state) {
        int sum = 0;
        for (TSlideShowObject* picture : asked)
            sum += Ask(*picture);
        benchmark::DoNotOptimize(sum);
    }
}

const bool added = AddFigures({
    {"a pass's questions of a collage of 100 pictures", AskCollage, 1.0, "the same pictures prepared on their own",
     AskPictures},
});

}  // namespace

}  // namespace Lumora::Benchmarks
