#pragma once

#include "Platform/Sound/Source.h"

#include <functional>

namespace Lumora::SoundLibrary {

/// While it lives, it asks for one block after another in real time, on a thread of its own.
class TOutput {
public:
    using TMix = std::function<void(std::span<TFrame> block)>;

    TOutput() = default;
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;
    virtual ~TOutput() = default;
};

/// The default audio device, or the silent output when there is none.
std::unique_ptr<TOutput> OpenDevice(int rate, int blockFrames, const TOutput::TMix& mix);
std::unique_ptr<TOutput> OpenSilentOutput(int rate, int blockFrames, const TOutput::TMix& mix);

}  // namespace Lumora::SoundLibrary
