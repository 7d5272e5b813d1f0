#pragma once
// The player's profile on storage: the five moments the game reads or writes
// the save file. Each operation opens the file, goes through its keys in the
// fixed order of save_keys and closes it, so the file holds what it wrote when
// the call returns. SaveFile keeps no state of its own.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/game_globals.hpp"
#include "engine/platform.hpp"

namespace qv {

// Longest name save_new_player stores, in bytes.
inline constexpr std::size_t max_saved_name = 256;

// Printable ASCII of at most max_saved_name bytes: the name keyboard types only
// A-Z and 0-9, and every such text is one that storage keeps byte for byte.
bool savable_name(std::string_view name);

class SaveFile {
public:
    explicit SaveFile(Storage& storage) : storage_(storage) {}

    // Every key but the first-run flag; missing or unreadable keys take their defaults.
    void load_profile(GameGlobals& g, std::string& player_name);
    // The 57 keys of the full profile: not the name, the best run's fruit or the flag.
    void save_profile(const GameGlobals& g);
    void save_character_highscore(const GameGlobals& g);
    void read_new_game_flag(GameGlobals& g);
    // "newgame" = 1, then "pname". A name that cannot be saved writes neither
    // (no half-done first run) and gives false.
    bool save_new_player(const std::string& confirmed_name);

private:
    Storage& storage_;
};

}  // namespace qv
