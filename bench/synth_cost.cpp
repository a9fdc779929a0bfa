// What a MIDI track costs the synthesiser, and what a change of its settings would change: the
// track is rendered through FluidSynth as fast as it can go, once with the settings SDL_mixer
// gives it (the mixer's rate, the rest left as FluidSynth has them) and once with the settings
// named on the command line, with the soundfont SDL_mixer would load. Prints the CPU time per
// second of music for both, the most voices sounding at once, and how far the second output
// differs from the first (energy of the difference against that of the music, in dB).
// Usage: synth_cost track.mid [rate=44100] [polyphony=256] [chorus 0/1=1] [reverb 0/1=1]
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/limits.h"

namespace {

struct Settings {
    double rate = zb::kMixerRate;
    int polyphony = 256;
    int chorus = 1, reverb = 1;
};

struct Rendered {
    std::vector<float> samples; // stereo, interleaved
    double cpuSeconds = 0, musicSeconds = 0;
    int mostVoices = 0;
};

double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool render(const char* track, const char* soundfont, const Settings& s, Rendered& out)
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", s.rate);
    fluid_settings_setint(settings, "synth.polyphony", s.polyphony);
    fluid_settings_setint(settings, "synth.chorus.active", s.chorus);
    fluid_settings_setint(settings, "synth.reverb.active", s.reverb);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = nullptr;
    bool ok = fluid_synth_sfload(synth, soundfont, 1) != FLUID_FAILED;
    if (ok) {
        player = new_fluid_player(synth);
        ok = fluid_player_add(player, track) == FLUID_OK && fluid_player_play(player) == FLUID_OK;
    }
    constexpr int kBlock = 1024;
    std::vector<float> block(2 * kBlock);
    const double start = cpuNow();
    while (ok && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
        fluid_synth_write_float(synth, kBlock, block.data(), 0, 2, block.data(), 1, 2);
        out.mostVoices = std::max(out.mostVoices, fluid_synth_get_active_voice_count(synth));
        out.samples.insert(out.samples.end(), block.begin(), block.end());
    }
    out.cpuSeconds = cpuNow() - start;
    out.musicSeconds = double(out.samples.size() / 2) / s.rate;
    if (player)
        delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return ok;
}

void report(const char* what, const Rendered& r)
{
    std::printf("%s: %.1f s of music, %.3f s CPU, %.2f %% of a core, at most %d voices\n", what,
                r.musicSeconds, r.cpuSeconds, 100 * r.cpuSeconds / r.musicSeconds, r.mostVoices);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: synth_cost track.mid [rate] [polyphony] [chorus] [reverb]\n");
        return 2;
    }
    // SDL_mixer's list, or where it finds none, FluidSynth's default (Debian's GM soundfont).
    std::string soundfont;
    if (const char* fonts = Mix_GetSoundFonts())
        soundfont = std::string(fonts).substr(0, std::string(fonts).find(';'));
    if (soundfont.empty()) {
        fluid_settings_t* defaults = new_fluid_settings();
        char* path = nullptr;
        if (fluid_settings_dupstr(defaults, "synth.default-soundfont", &path) == FLUID_OK && path)
            soundfont = path;
        fluid_free(path);
        delete_fluid_settings(defaults);
    }
    Settings changed;
    if (argc > 2)
        changed.rate = std::atof(argv[2]);
    if (argc > 3)
        changed.polyphony = std::atoi(argv[3]);
    if (argc > 4)
        changed.chorus = std::atoi(argv[4]);
    if (argc > 5)
        changed.reverb = std::atoi(argv[5]);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    Rendered before, after;
    if (!render(argv[1], soundfont.c_str(), Settings{}, before) ||
        !render(argv[1], soundfont.c_str(), changed, after)) {
        std::fprintf(stderr, "cannot render %s with the soundfont %s\n", argv[1],
                     soundfont.c_str());
        return 1;
    }
    std::printf("%s (soundfont %s)\n", argv[1], soundfont.c_str());
    report("  as SDL_mixer sets it", before);
    report("  with the settings given", after);
    if (changed.rate != Settings{}.rate) {
        std::printf("  another rate: the outputs are not compared sample by sample\n");
        return 0;
    }
    double music = 0, difference = 0;
    const size_t n = std::min(before.samples.size(), after.samples.size());
    for (size_t i = 0; i < n; ++i) {
        music += double(before.samples[i]) * before.samples[i];
        const double d = double(before.samples[i]) - after.samples[i];
        difference += d * d;
    }
    if (difference == 0)
        std::printf("  the outputs are identical, sample for sample\n");
    else
        std::printf("  difference %.1f dB below the music\n", 10 * std::log10(difference / music));
    return 0;
}
