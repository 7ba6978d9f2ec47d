#pragma once

#include "Chore/Core/Benchmark.h"
#include "Chore/Core/WinPaintBox32.h"
#include "Chore/Document/CustomSlideShowPlayer.h"

#include <QStringList>

namespace Lumora::Testing {

/// A player that plays nothing: the test sets the time, calls the objects and looks at the frame.
class TFakePlayer : public TCustomSlideShowPlayer {
    LUMORA_CLASS(TFakePlayer, TCustomSlideShowPlayer)
public:
    TSlideShow* SlideShow = nullptr;
    TSoundSystem* SoundSystem = nullptr;
    int Time = 0;
    bool Paused = false;
    /// The fades asked for, such as "music 40 in 300".
    QStringList Fades;

    /// The frame starts black.
    explicit TFakePlayer(TSlideShow* show = nullptr, QSize frameSize = {1024, 768}) : SlideShow(show)
    {
        m_paintBox.FixBufferSize(frameSize);
    }

    TBitmap32& Frame() { return m_paintBox.Buffer(); }

    TSlideShow* Show() const override { return SlideShow; }
    TWinPaintBox32* GetPaintBox() override { return &m_paintBox; }
    TSoundSystem* GetSoundSystem() override { return SoundSystem; }
    TBenchmark& Benchmark() override { return m_benchmark; }
    int GetSlideShowTime() override { return Time; }
    int GetMusicTime() override { return Time; }
    void SetPaused(bool value) override { Paused = value; }
    void FadeSoundTo(Byte volume, int time) override { NoteFade("sound", volume, time); }
    void FadeMusicTo(Byte volume, int time) override { NoteFade("music", volume, time); }
    void FadeSoundAndMusicTo(Byte volume, int time) override { NoteFade("both", volume, time); }

private:
    void NoteFade(const char* channel, int volume, int time)
    {
        Fades << QString("%1 %2 in %3").arg(channel).arg(volume).arg(time);
    }

    TWinPaintBox32 m_paintBox;
    TBenchmark m_benchmark;
};

}  // namespace Lumora::Testing
