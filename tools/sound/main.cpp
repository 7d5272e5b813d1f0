// sound_builder OUT: synthesises every sound of the game into OUT/sounds/ as
// mono 44.1 kHz Ogg Vorbis. The same build writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "levels.hpp"
#include "ogg_file.hpp"
#include "sounds.hpp"

namespace {

// The set is mixed as one: every effect is heard at about the same level,
// the fruit's crash (the moment that matters most) a little above the rest,
// and the music well under them all.
constexpr double effect_level = -12, crash_level = -10, music_level = -19;  // dB, see loudness_db
// Peak sample before encoding: the encoder's ringing lifts sharp peaks, and
// every shipped file must stay at or under -0.5 dBFS once decoded.
constexpr double ceiling = 0.85;
constexpr double edge_fade = 0.004;  // seconds: effects start and stop on silence
// The new-highscore fanfare always sounds three times at once, in step (the
// three celebrating fruits start it in one frame): each copy has a third of
// the level and of the ceiling, so the three heard together reach the
// effects' level and never clip.
constexpr int fanfare_copies = 3;
constexpr double fanfare_level = effect_level - 9.54;  // 20 log10(3)
// libvorbis's VBR quality: the effects' sharp hits ring less at a higher one;
// the music, the one long sound, stays small.
constexpr double effect_quality = 0.6, music_quality = -0.1;

struct SoundDef {
    const char* name;
    snd::Samples (*make)();
    double level;
    bool loop;       // the music: its two ends already join, so no fade and no filtering
    int copies = 1;  // played this many times at once
};

constexpr SoundDef sound_defs[] = {
    {"sound_jump", snd::make_jump, effect_level, false},
    {"sound_coins", snd::make_coins, effect_level, false},
    {"sound_slap_enemy", snd::make_slap_enemy, effect_level, false},
    {"sound_rocket_effect", snd::make_rocket_effect, effect_level, false},
    {"sound_shield", snd::make_shield, effect_level, false},
    {"sound_crash_fruit", snd::make_crash_fruit, crash_level, false},
    {"sound_new_highscore", snd::make_new_highscore, fanfare_level, false, fanfare_copies},
    {"music_1", snd::make_music, music_level, true},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_builder OUT_DIR  (writes OUT_DIR/sounds/*.ogg)\n");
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
        const double peak = ceiling / def.copies;
        if (def.loop) {
            snd::remove_mean(s);
            snd::set_loudness(s, def.level, peak);
            snd::remove_mean(s);
        } else {
            snd::remove_dc(s);
            snd::set_loudness(s, def.level, peak);
            snd::remove_mean(s);
            snd::fade_edges(s, edge_fade);
        }
        std::string path = (dir / (std::string(def.name) + ".ogg")).string();
        if (!snd::write_ogg(path, s, static_cast<float>(def.loop ? music_quality : effect_quality))) {
            std::fprintf(stderr, "sound_builder: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
