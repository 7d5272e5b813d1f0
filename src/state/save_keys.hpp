/*
 * Ties each key of the save file to the GameGlobals member it fills, so that loading and saving
 * are loops over data instead of long lists of calls. load_profile takes the rows marked
 * in_profile and puts the fallback where a number is missing; the two number-saving operations
 * pick rows by writer. The first-run flag and the name are looked up by their field at compile
 * time, so removing either row breaks the build. A new row also needs the array's size raised, and
 * its place in the table is its place in the reading and writing order.
 */
#pragma once
// Every key of the save file, one row each, in the order load_profile reads
// them. The five save operations all walk this one table.
#include <array>

#include "core/game_globals.hpp"

namespace qv {

// Every operation opens this same name and closes it again before returning. With another name
// here, existing profiles would no longer be found and players would start from the fallbacks.
inline constexpr const char* save_file_name = "QV.dat";
// Reads and writes both pass this section, which is what lets a loaded key find the value saved
// earlier. Changing it would hide every stored key just as a new file name would.
inline constexpr const char* save_section = "save";
// The name shown and sent with scores when none was ever saved.
inline constexpr const char* unnamed_player = "error";

// Which operation writes a key.
enum class SaveWriter { profile, character_highscore, new_player };

// Rows are filled by position, so the order of these members must match the table. The
// "characterHS" row, for example, reads as 1 when missing, is loaded with the profile, and is
// passed over by save_profile because its writer is character_highscore.
struct SaveKey {
    // The exact text stored in players' files: a renamed key is simply missing from an old save
    // and reads as its fallback.
    const char* key;
    // A pointer to member, applied as g.*k.field to whichever GameGlobals the caller passes. It
    // must be tested for null before use. load_profile takes a null field to mean the player's
    // name and write_numbers skips it, so a second text key would need code of its own. Each
    // number field should appear in one row, since row_of returns the first match.
    double GameGlobals::*field;  // null for "pname": the name is text, kept outside GameGlobals
    // Four rows use 1 so that an empty file still gives a complete choice: fruit 1 as the
    // character and as the best run's fruit, the apple selected, and no accessory worn. The name's
    // row holds 0 here but never uses it, because load_profile falls back to unnamed_player.
    double fallback;             // what a number reads as when the key is missing or unreadable
    // Independent of writer: "pname" and "characterHS" are loaded with the profile although
    // save_profile does not write them. Where it is false, load_profile leaves the field in
    // GameGlobals as it was.
    bool in_profile;             // read by load_profile
    // One writer per row keeps the saves apart: of the 60 rows save_profile writes 57 and
    // save_character_highscore one. The two new_player rows are written by name in
    // save_new_player, not by a loop, so giving a further row that writer would not get it saved.
    SaveWriter writer;
};

// "ocowboyhay" (owned) and "scowboyhat" (worn) differ in more than their
// first letter, and the 3D glasses keys have a capital D: keep both as they are,
// existing save files use them.
inline constexpr std::array<SaveKey, 60> save_keys = {{
    {"highscore", &GameGlobals::highscore_player, 0, true, SaveWriter::profile},
    {"coins", &GameGlobals::Coins_player, 0, true, SaveWriter::profile},
    {"character", &GameGlobals::fruit_character_skin, 1, true, SaveWriter::profile},
    {"pname", nullptr, 0, true, SaveWriter::new_player},
    {"characterHS", &GameGlobals::character_highscore, 1, true, SaveWriter::character_highscore},
    {"sapple", &GameGlobals::apple_character_select, 1, true, SaveWriter::profile},
    {"slemon", &GameGlobals::lemon_character_select, 0, true, SaveWriter::profile},
    {"sstrawberry", &GameGlobals::strawberry_character_select, 0, true, SaveWriter::profile},
    {"spear", &GameGlobals::pear_character_select, 0, true, SaveWriter::profile},
    {"speach", &GameGlobals::peach_character_select, 0, true, SaveWriter::profile},
    {"sorange", &GameGlobals::orange_character_select, 0, true, SaveWriter::profile},
    {"swatermelon", &GameGlobals::watermelon_character_select, 0, true, SaveWriter::profile},
    {"blemon", &GameGlobals::lemon_obtained, 0, true, SaveWriter::profile},
    {"bstrawberry", &GameGlobals::strawberry_obtained, 0, true, SaveWriter::profile},
    {"bpear", &GameGlobals::pear_obtained, 0, true, SaveWriter::profile},
    {"bpeach", &GameGlobals::peach_obtained, 0, true, SaveWriter::profile},
    {"borange", &GameGlobals::orange_obtained, 0, true, SaveWriter::profile},
    {"bwatermelon", &GameGlobals::watermelon_obtained, 0, true, SaveWriter::profile},
    {"oeyeglass", &GameGlobals::item1_eyeglass_obtained, 0, true, SaveWriter::profile},
    {"oredglasses", &GameGlobals::item1_red_glasses_obtained, 0, true, SaveWriter::profile},
    {"onerdglasses", &GameGlobals::item1_nerd_glasses_obtained, 0, true, SaveWriter::profile},
    {"ocoolglasses", &GameGlobals::item1_cool_glasses_obtained, 0, true, SaveWriter::profile},
    {"olaserglasses", &GameGlobals::item1_laser_glasses_obtained, 0, true, SaveWriter::profile},
    {"o3Dglasses", &GameGlobals::item1_3D_glasses_obtained, 0, true, SaveWriter::profile},
    {"odiscoglasses", &GameGlobals::item1_disco_glasses_obtained, 0, true, SaveWriter::profile},
    {"oplasticglasses", &GameGlobals::item1_plastic_glasses_obtained, 0, true, SaveWriter::profile},
    {"oloveeyes", &GameGlobals::item1_love_eyes_obtained, 0, true, SaveWriter::profile},
    {"ocowboyhay", &GameGlobals::item2_cowboy_hat_obtained, 0, true, SaveWriter::profile},
    {"ochinesehat", &GameGlobals::item2_chinese_hat_obtained, 0, true, SaveWriter::profile},
    {"ooctopushood", &GameGlobals::item2_octopus_hood_obtained, 0, true, SaveWriter::profile},
    {"olittlehat", &GameGlobals::item2_little_hat_obtained, 0, true, SaveWriter::profile},
    {"omousebandana", &GameGlobals::item2_mouse_bandana_obtained, 0, true, SaveWriter::profile},
    {"owhoolcap", &GameGlobals::item2_whool_cap_obtained, 0, true, SaveWriter::profile},
    {"ofantasycrown", &GameGlobals::item2_fantasy_crown_obtained, 0, true, SaveWriter::profile},
    {"oguitarhat", &GameGlobals::item2_guitar_hat_obtained, 0, true, SaveWriter::profile},
    {"ohairstyleafro", &GameGlobals::item2_hairstyle_afro_obtained, 0, true, SaveWriter::profile},
    {"opiratehat", &GameGlobals::item2_pirate_hat_obtained, 0, true, SaveWriter::profile},
    {"noselect", &GameGlobals::item_no_select, 1, true, SaveWriter::profile},
    {"seyeglass", &GameGlobals::item1_eyeglass_select, 0, true, SaveWriter::profile},
    {"sredglasses", &GameGlobals::item1_red_glasses_select, 0, true, SaveWriter::profile},
    {"snerdglasses", &GameGlobals::item1_nerd_glasses_select, 0, true, SaveWriter::profile},
    {"scoolglasses", &GameGlobals::item1_cool_glasses_select, 0, true, SaveWriter::profile},
    {"slaserglasses", &GameGlobals::item1_laser_glasses_select, 0, true, SaveWriter::profile},
    {"s3Dglasses", &GameGlobals::item1_3D_glasses_select, 0, true, SaveWriter::profile},
    {"sdiscoglasses", &GameGlobals::item1_disco_glasses_select, 0, true, SaveWriter::profile},
    {"splasticglasses", &GameGlobals::item1_plastic_glasses_select, 0, true, SaveWriter::profile},
    {"sloveeyes", &GameGlobals::item1_love_eyes_select, 0, true, SaveWriter::profile},
    {"scowboyhat", &GameGlobals::item2_cowboy_hat_select, 0, true, SaveWriter::profile},
    {"schinesehat", &GameGlobals::item2_chinese_hat_select, 0, true, SaveWriter::profile},
    {"soctopushood", &GameGlobals::item2_octopus_hood_select, 0, true, SaveWriter::profile},
    {"slittlehat", &GameGlobals::item2_little_hat_select, 0, true, SaveWriter::profile},
    {"smousebandana", &GameGlobals::item2_mouse_bandana_select, 0, true, SaveWriter::profile},
    {"swhoolcap", &GameGlobals::item2_whool_cap_select, 0, true, SaveWriter::profile},
    {"sfantasycrown", &GameGlobals::item2_fantasy_crown_select, 0, true, SaveWriter::profile},
    {"sguitarhat", &GameGlobals::item2_guitar_hat_select, 0, true, SaveWriter::profile},
    {"shairstyleafro", &GameGlobals::item2_hairstyle_afro_select, 0, true, SaveWriter::profile},
    {"spiratehat", &GameGlobals::item2_pirate_hat_select, 0, true, SaveWriter::profile},
    {"jetpack", &GameGlobals::jetpack_obtained, 0, true, SaveWriter::profile},
    {"shield", &GameGlobals::shield_obtained, 0, true, SaveWriter::profile},
    // The first-run flag is read on its own, before the profile exists.
    {"newgame", &GameGlobals::check_new_game, 0, false, SaveWriter::new_player},
}};

}  // namespace qv
