/*
 * Drives a mix function from a thread of its own, either the audio callback of SDL or a timer that
 * throws the sound away. OpenDevice tries SDL first and falls back to the timer, so the mix
 * advances in both cases. The mix function may be called before the constructor of an output
 * returns, and is no longer called once its destructor has finished.
 */
#include "Platform/Sound/Output.h"

#include "Platform/Sound/Backend.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <SDL.h>

namespace Lumora::SoundLibrary {

namespace {

struct TSDL : TBackend {
    TSDL() : TBackend("libSDL2-2.0.so.0") {}

    LUMORA_IMPORT(SDL_CloseAudioDevice);
    LUMORA_IMPORT(SDL_InitSubSystem);
    LUMORA_IMPORT(SDL_OpenAudioDevice);
    LUMORA_IMPORT(SDL_PauseAudioDevice);
    LUMORA_IMPORT(SDL_QuitSubSystem);
    LUMORA_IMPORT(SDL_SetHint);
};

class TDeviceOutput final : public TOutput {
public:
    TDeviceOutput(int rate, int blockFrames, TMix mix) : m_mix(std::move(mix))
    {
        m_api.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // signals are the host's business
        Require(m_api.SDL_InitSubSystem(SDL_INIT_AUDIO) == 0, "no audio system");
        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        // The longest block TMixer asks for, 250 ms at a rate of 192000, is 48000 frames and fits
        // 16 bits.
        wanted.samples = Uint16(blockFrames);
        wanted.callback = Fill;
        wanted.userdata = this;
        // The last 0 allows no changes to the format, so SDL converts if the device differs and
        // Fill can count on TFrame.
        m_device = m_api.SDL_OpenAudioDevice(nullptr, false, &wanted, nullptr, 0);
        if (m_device == 0) {
            // The destructor will not run after the throw, so the subsystem is given back here.
            m_api.SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw ESoundError("no audio device");
        }
        m_api.SDL_PauseAudioDevice(m_device, false);
    }

    ~TDeviceOutput() override
    {
        // Closing waits for a running callback, so m_mix is not used after this.
        m_api.SDL_CloseAudioDevice(m_device);
        m_api.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    static void Fill(void* output, Uint8* bytes, int size) noexcept
    {
        static_cast<TDeviceOutput*>(output)->m_mix({reinterpret_cast<TFrame*>(bytes), size / sizeof(TFrame)});
    }

    const TSDL& m_api = Loaded<TSDL>();
    const TMix m_mix;
    SDL_AudioDeviceID m_device = 0;
};

class TSilentOutput final : public TOutput {
public:
    // The period is the block's length in time: 882 frames at a rate of 44100 last 20 ms.
    TSilentOutput(int rate, int blockFrames, TMix mix)
        : m_mix(std::move(mix)), m_block(blockFrames),
          m_period(std::chrono::nanoseconds(std::chrono::seconds(blockFrames)) / rate),
          m_thread(std::bind_front(&TSilentOutput::Run, this))
    {
    }

private:
    void Run(const std::stop_token& stop)
    {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any sleep;
        // Deadlines advance by whole periods from the first one, so delays do not add up: after a
        // late block the next wait is shorter.
        for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested(); due += m_period) {
            m_mix(m_block);
            // Only the deadline or a stop request ends the wait. The mutex guards nothing and is
            // there because the wait needs a lock.
            sleep.wait_until(lock, stop, due + m_period, [] { return false; });
        }
    }

    const TMix m_mix;
    std::vector<TFrame> m_block;
    const std::chrono::nanoseconds m_period;
    // Last, so that it starts when the other members are ready, and is stopped and joined before
    // they are destroyed.
    std::jthread m_thread;
};

}  // namespace

std::unique_ptr<TOutput> OpenDevice(int rate, int blockFrames, const TOutput::TMix& mix)
{
    try {
        return std::make_unique<TDeviceOutput>(rate, blockFrames, mix);
    } catch (const ESoundError&) {
        return OpenSilentOutput(rate, blockFrames, mix);
    }
}

std::unique_ptr<TOutput> OpenSilentOutput(int rate, int blockFrames, const TOutput::TMix& mix)
{
    return std::make_unique<TSilentOutput>(rate, blockFrames, mix);
}

}  // namespace Lumora::SoundLibrary
