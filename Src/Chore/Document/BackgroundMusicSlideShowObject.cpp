#include "Chore/Document/BackgroundMusicSlideShowObject.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/MusicPlayList.h"
#include "Chore/Sound/SlideShowSound.h"

namespace Lumora {

namespace {

constexpr QLatin1String OpenSoundBenchmark("OpenSound");
constexpr int UsualOpeningTime = 200;

}  // namespace

TSlideShowObjectInitialization TOpenSoundStep::Estimate(TCustomSlideShowPlayer& player, const QString& fileName)
{
    const auto size = TFileSizeBenchmarkValue::CreateWithValue(fileName);
    return {ID, player.Benchmark().GetDuration(OpenSoundBenchmark, size, UsualOpeningTime), Level};
}

bool TOpenSoundStep::Run(TCustomSlideShowPlayer& player, const QString& fileName, const std::function<bool()>& open)
{
    return player.Benchmark().Measure(OpenSoundBenchmark, TFileSizeBenchmarkValue::CreateWithValue(fileName), open);
}

QString TBackgroundMusicSlideShowObject::SongFilename() const
{
    return Song ? RelFilename(Song->Filename) : QString();
}

void TBackgroundMusicSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    Inherited::FillInitializationList(player, level);
    if (WantsSteps(level, TOpenSoundStep::Level))
        InitializationList()->Add(TOpenSoundStep::Estimate(player, SongFilename()));
}

bool TBackgroundMusicSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    const bool result = Inherited::Initialize(player, id);
    if (id != TOpenSoundStep::ID)
        return result;
    if (Song && !Song->Sound) {
        const QString fileName = SongFilename();
        TOpenSoundStep::Run(player, fileName, [&] {
            Song->CreateSoundObject(fileName);
            return true;  // finding out that a file does not open takes its time too
        });
    }
    return Initialized();
}

bool TBackgroundMusicSlideShowObject::Initialized() const
{
    return Song && Song->Sound && Song->Sound->Initialized();
}

}  // namespace Lumora
