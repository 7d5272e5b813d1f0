#include "state/save_file.hpp"

#include "state/save_keys.hpp"

namespace qv {

namespace {

// The row of a number field, or of the one text key (null field).
consteval const SaveKey& row_of(double GameGlobals::*field) {
    for (const SaveKey& k : save_keys)
        if (k.field == field) return k;
    throw "the save table has no such row";  // fails the build, never runs
}

constexpr const SaveKey& new_game_row = row_of(&GameGlobals::check_new_game);
constexpr const SaveKey& name_row = row_of(nullptr);

// Writes the number keys that `writer` owns, in table order.
void write_numbers(Storage& storage, const GameGlobals& g, SaveWriter writer) {
    storage.open(save_file_name);
    for (const SaveKey& k : save_keys)
        if (k.writer == writer && k.field != nullptr) storage.write_real(save_section, k.key, g.*k.field);
    storage.close();
}

}  // namespace

bool savable_name(std::string_view name) {
    if (name.size() > max_saved_name) return false;
    for (char c : name)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

void SaveFile::load_profile(GameGlobals& g, std::string& player_name) {
    storage_.open(save_file_name);
    for (const SaveKey& k : save_keys) {
        if (!k.in_profile) continue;
        if (k.field != nullptr)
            g.*k.field = storage_.read_real(save_section, k.key, k.fallback);
        else
            player_name = storage_.read_string(save_section, k.key, unnamed_player);
    }
    storage_.close();
    // No run scores below 0: a stored one (a hand edit) would make a run of 0
    // a new highscore, which the score server refuses.
    if (g.highscore_player < 0) g.highscore_player = 0;
}

void SaveFile::save_profile(const GameGlobals& g) { write_numbers(storage_, g, SaveWriter::profile); }

void SaveFile::save_character_highscore(const GameGlobals& g) {
    write_numbers(storage_, g, SaveWriter::character_highscore);
}

void SaveFile::read_new_game_flag(GameGlobals& g) {
    storage_.open(save_file_name);
    g.check_new_game = storage_.read_real(save_section, new_game_row.key, new_game_row.fallback);
    storage_.close();
}

bool SaveFile::save_new_player(const std::string& confirmed_name) {
    // Checked before anything is written: the flag must not be stored without the name.
    if (!savable_name(confirmed_name)) return false;
    storage_.open(save_file_name);
    storage_.write_real(save_section, new_game_row.key, 1);
    bool stored = storage_.write_string(save_section, name_row.key, confirmed_name);
    storage_.close();
    return stored;
}

}  // namespace qv
