/*
 * Renders a tracker module or MIDI file as 16-bit stereo frames at the mixer's rate, with
 * libopenmpt for the one and FluidSynth for the other. OpenSong checks the size and picks the
 * source, whose constructor takes all it needs from the file, since the file object is gone when
 * OpenSong returns. After that, Read renders the next frames, and Seek goes back to the start
 * whatever frame it is given.
 */
#include "Platform/Sound/Backend.h"
#include "Platform/Sound/InputFile.h"
#include "Platform/Sound/Source.h"

#include <algorithm>
#include <string>

#include <fluidsynth.h>
#include <libopenmpt/libopenmpt.h>

namespace Lumora::SoundLibrary {

namespace {

/// Songs are read whole.
constexpr std::int64_t LargestSong = 256 << 20;

template <typename T>
using TOwned = std::unique_ptr<T, void (*)(T*)>;

template <typename T>
TOwned<T> Own(T* created, void (*destroy)(T*))
{
    Require(created, "cannot set up the song");
    return {created, destroy};
}

struct TOpenMpt : TBackend {
    TOpenMpt() : TBackend("libopenmpt.so.0") {}

    LUMORA_IMPORT(openmpt_log_func_silent);
    LUMORA_IMPORT(openmpt_module_create_from_memory2);
    LUMORA_IMPORT(openmpt_module_destroy);
    LUMORA_IMPORT(openmpt_module_read_interleaved_stereo);
    LUMORA_IMPORT(openmpt_module_set_position_seconds);
    LUMORA_IMPORT(openmpt_probe_file_header);
    LUMORA_IMPORT(openmpt_probe_file_header_get_recommended_size);
};

class TModuleSource final : public TSource {
public:
    TModuleSource(const TInputFile& file, int rate) : m_module(Load(file)), m_rate(rate) {}

    std::size_t Read(std::span<TFrame> frames) override
    {
        // The library counts frames, not samples: 1024 frames fill 2048 16-bit values. It returns
        // 0 once the song is over, which the caller takes as the end.
        return m_api.openmpt_module_read_interleaved_stereo(m_module.get(), m_rate, frames.size(),
                                                            reinterpret_cast<std::int16_t*>(frames.data()));
    }

    void Seek(std::int64_t) override { m_api.openmpt_module_set_position_seconds(m_module.get(), 0); }

private:
    TOwned<openmpt_module> Load(const TInputFile& file) const
    {
        // The probe needs only the head, so a large file of another kind is refused before all of
        // it is in memory. An answer that asks for more data counts as a refusal too.
        const std::string head = file.Head(std::int64_t(m_api.openmpt_probe_file_header_get_recommended_size()));
        Require(m_api.openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_MODULES, head.data(), head.size(),
                                                file.Size(), m_api.openmpt_log_func_silent, nullptr, nullptr, nullptr,
                                                nullptr, nullptr)
                    == OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS,
                "not a tracker module");
        const std::string bytes = file.Head(file.Size());
        return Own(m_api.openmpt_module_create_from_memory2(bytes.data(), bytes.size(), m_api.openmpt_log_func_silent,
                                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                   m_api.openmpt_module_destroy);
    }

    // Declared before m_module, because Load already calls through it while m_module is being
    // initialized.
    const TOpenMpt& m_api = Loaded<TOpenMpt>();
    TOwned<openmpt_module> m_module;
    int m_rate;
};

struct TFluidSynth : TBackend {
    TFluidSynth() : TBackend("libfluidsynth.so.3")
    {
        // In this body the names mean the imported members, not the functions of the header. A
        // null function silences its level.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        const char* noDrivers[] = {nullptr};  // or it would go and look at every audio system
        fluid_audio_driver_register(noDrivers);
    }

    LUMORA_IMPORT(delete_fluid_player);
    LUMORA_IMPORT(delete_fluid_settings);
    LUMORA_IMPORT(delete_fluid_synth);
    LUMORA_IMPORT(fluid_audio_driver_register);
    LUMORA_IMPORT(fluid_player_add_mem);
    LUMORA_IMPORT(fluid_player_get_status);
    LUMORA_IMPORT(fluid_player_play);
    LUMORA_IMPORT(fluid_set_log_function);
    LUMORA_IMPORT(fluid_settings_setint);
    LUMORA_IMPORT(fluid_settings_setnum);
    LUMORA_IMPORT(fluid_synth_sfload);
    LUMORA_IMPORT(fluid_synth_system_reset);
    LUMORA_IMPORT(fluid_synth_write_s16);
    LUMORA_IMPORT(new_fluid_player);
    LUMORA_IMPORT(new_fluid_settings);
    LUMORA_IMPORT(new_fluid_synth);
};

constexpr const char* SoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                      "/usr/share/soundfonts/default.sf2"};
/// About as loud as recorded music, with room for a full orchestra.
constexpr double MidiGain = 0.6;

class TMidiSource final : public TSource {
public:
    TMidiSource(const TInputFile& file, int rate)
        : m_score(ReadScore(file)), m_settings(Settings(rate)),
          m_synth(Own(m_api.new_fluid_synth(m_settings.get()), m_api.delete_fluid_synth))
    {
        const auto load = [this](const char* font) {
            return m_api.fluid_synth_sfload(m_synth.get(), font, true) != FLUID_FAILED;
        };
        // The search stops at the first font that loads, so the order of SoundFonts is the order
        // of preference.
        Require(std::ranges::any_of(SoundFonts, load), "no sound font");
        Seek(0);
    }

    std::size_t Read(std::span<TFrame> frames) override
    {
        // The player moves on only as the synthesizer renders. The block in which the score ends
        // is therefore still returned in full, and the next call gives 0.
        if (m_api.fluid_player_get_status(m_player.get()) != FLUID_PLAYER_PLAYING)
            return 0;
        // Both sides go into the same buffer, at offsets 0 and 1 with a step of 2: frame 3 lands
        // in values 6 and 7.
        m_api.fluid_synth_write_s16(m_synth.get(), int(frames.size()), frames.data(), 0, 2, frames.data(), 1, 2);
        return frames.size();
    }

    void Seek(std::int64_t) override
    {
        // The old player goes first, so that it and the new one do not share the synthesizer. The
        // reset then ends notes that would otherwise ring into the new start.
        m_player.reset();
        m_api.fluid_synth_system_reset(m_synth.get());
        m_player = Own(m_api.new_fluid_player(m_synth.get()), m_api.delete_fluid_player);
        Require(m_api.fluid_player_add_mem(m_player.get(), m_score.data(), m_score.size()) == FLUID_OK
                    && m_api.fluid_player_play(m_player.get()) == FLUID_OK,
                "cannot play the score");
    }

private:
    /// Without the wrapper of an RMI file.
    static std::string ReadScore(const TInputFile& file)
    {
        std::string bytes = file.Head(file.Size());
        // In a plain MIDI file this is 0 and nothing is cut. Behind a wrapper of 20 bytes it is
        // 20, and whatever follows the score stays.
        const std::size_t start = bytes.find("MThd");
        Require(start != std::string::npos && bytes.find("MTrk", start) != std::string::npos, "no score");
        return bytes.substr(start);
    }

    TOwned<fluid_settings_t> Settings(int rate) const
    {
        auto settings = Own(m_api.new_fluid_settings(), m_api.delete_fluid_settings);
        Require(m_api.fluid_settings_setnum(settings.get(), "synth.sample-rate", rate) == FLUID_OK, "unusable rate");
        m_api.fluid_settings_setnum(settings.get(), "synth.gain", MidiGain);
        m_api.fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
        // Loading all instruments at once would take longer, and leave a pool of threads behind.
        m_api.fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
        return settings;
    }

    // Kept because every Seek loads it into a new player. The order of the members below matters
    // as well: they are destroyed from the last to the first, the player before its synthesizer
    // and that before its settings.
    std::string m_score;
    const TFluidSynth& m_api = Loaded<TFluidSynth>();
    TOwned<fluid_settings_t> m_settings;
    TOwned<fluid_synth_t> m_synth;
    TOwned<fluid_player_t> m_player{nullptr, m_api.delete_fluid_player};
};

}  // namespace

std::unique_ptr<TSource> OpenSong(const char* fileName, int rate)
{
    const TInputFile file(fileName);
    Require(file.Size() <= LargestSong, "too large for a song");
    if (file.IsMidi())
        return std::make_unique<TMidiSource>(file, rate);
    return std::make_unique<TModuleSource>(file, rate);
}

}  // namespace Lumora::SoundLibrary
