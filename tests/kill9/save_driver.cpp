// Saves the profile as the game-over screen does, over and over, until it is
// killed: load, one coin more, save_profile, save_character_highscore. After
// each completed save it prints "saved <coins>", so that whoever kills it
// knows the least the file must now hold.
//   quorvex_save_driver DATA_DIR
#include <cstdio>
#include <string>

#include "core/game_globals.hpp"
#include "platform/storage/ini_storage.hpp"
#include "state/save_file.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvex_save_driver DATA_DIR\n");
        return 2;
    }
    qv::IniStorage storage{std::string(argv[1])};
    qv::SaveFile save(storage);
    for (;;) {
        qv::GameGlobals g;
        std::string name;
        save.load_profile(g, name);
        g.Coins_player += 1;
        g.character_highscore = g.Coins_player;
        save.save_profile(g);
        save.save_character_highscore(g);
        std::printf("saved %.17g\n", g.Coins_player);
        std::fflush(stdout);
    }
}
