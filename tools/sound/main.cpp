// sound_builder OUT: synthesises every sound of the game into OUT/sounds/ as
// 16-bit mono 44.1 kHz WAV. The same build writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "sounds.hpp"
#include "wav_file.hpp"

namespace {

struct SoundDef {
    const char* name;
    snd::Samples (*make)();
    double peak;  // the music sits under the effects
    double fade;  // seconds at each end; the music's is short, its loop already joins up
};

constexpr SoundDef sound_defs[] = {
    {"sound_jump", snd::make_jump, 0.89, 0.004},
    {"sound_coins", snd::make_coins, 0.89, 0.004},
    {"sound_slap_enemy", snd::make_slap_enemy, 0.89, 0.004},
    {"sound_rocket_effect", snd::make_rocket_effect, 0.89, 0.004},
    {"sound_shield", snd::make_shield, 0.89, 0.004},
    {"sound_crash_fruit", snd::make_crash_fruit, 0.89, 0.004},
    {"sound_new_highscore", snd::make_new_highscore, 0.89, 0.004},
    {"music_1", snd::make_music, 0.7, 0.002},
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
        snd::normalise(s, def.peak);
        snd::fade_edges(s, def.fade);
        std::string path = (dir / (std::string(def.name) + ".wav")).string();
        if (!snd::write_wav(path, s)) {
            std::fprintf(stderr, "sound_builder: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
