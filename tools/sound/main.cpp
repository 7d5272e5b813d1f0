// sound_builder OUT: synthesises every sound of the game into OUT/sounds/ as
// 16-bit mono 44.1 kHz WAV. The same build writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "levels.hpp"
#include "sounds.hpp"
#include "wav_file.hpp"

namespace {

// The set is mixed as one: every effect is heard at about the same level,
// the fruit's crash (the moment that matters most) a little above the rest,
// and the music well under them all.
constexpr double effect_level = -12, crash_level = -10, music_level = -19;  // dB, see loudness_db
constexpr double ceiling = 0.94;      // peak sample, short of clipping
constexpr double edge_fade = 0.004;  // seconds: effects start and stop on silence

struct SoundDef {
    const char* name;
    snd::Samples (*make)();
    double level;
    bool loop;  // the music: its two ends already join, so no fade and no filtering
};

constexpr SoundDef sound_defs[] = {
    {"sound_jump", snd::make_jump, effect_level, false},
    {"sound_coins", snd::make_coins, effect_level, false},
    {"sound_slap_enemy", snd::make_slap_enemy, effect_level, false},
    {"sound_rocket_effect", snd::make_rocket_effect, effect_level, false},
    {"sound_shield", snd::make_shield, effect_level, false},
    {"sound_crash_fruit", snd::make_crash_fruit, crash_level, false},
    {"sound_new_highscore", snd::make_new_highscore, effect_level, false},
    {"music_1", snd::make_music, music_level, true},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_builder OUT_DIR  (writes OUT_DIR/sounds/*.wav)\n");
        return 2;
    }
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sound_builder: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const SoundDef& def : sound_defs) {
        snd::Samples s = def.make();
        // The limiter inside set_loudness may bend a lopsided wave off centre
        // again, hence the mean taken out on both sides of it.
        if (def.loop) {
            snd::remove_mean(s);
            snd::set_loudness(s, def.level, ceiling);
            snd::remove_mean(s);
        } else {
            snd::remove_dc(s);
            snd::set_loudness(s, def.level, ceiling);
            snd::remove_mean(s);
            snd::fade_edges(s, edge_fade);
        }
        std::string path = (dir / (std::string(def.name) + ".wav")).string();
        if (!snd::write_wav(path, s)) {
            std::fprintf(stderr, "sound_builder: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
