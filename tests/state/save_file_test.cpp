/*
 * Tests that what the save file calls write to disk comes back into the globals and the player
 * name unchanged, and that missing, unreadable or refused input leaves a defined result. A table
 * of keys, kept apart from the game's own, drives the checks: helpers give its number rows
 * distinct values, a save call writes them, and the test then reads the raw bytes or loads them
 * into fresh globals. Tests share no file, because each one gets its own temporary directory from
 * the fixture. The new-game flag is loaded by a separate call from the rest of the profile, so
 * tests that need both make both calls.
 */
#include "state/save_file.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/fields.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

// The save file's keys as existing files hold them, written out here on their
// own so that a key or field mix-up in the game's table shows.
struct Row {
    const char* key;
    const char* field;  // "" for the name
    // What load_profile must yield when the key is missing or unreadable. The name row's 0 is a
    // filler, since a missing name loads as "error".
    double fallback;
    // False for pname and newgame, which save_new_player writes, and for characterHS, which
    // save_character_highscore writes.
    bool full;  // written by save_profile
};

// The order matters: save_profile must write the full rows in this sequence, and a row's index
// also picks its test value.
const std::vector<Row> rows = {
    {"highscore", "highscore_player", 0, true},
    {"coins", "Coins_player", 0, true},
    {"character", "fruit_character_skin", 1, true},
    {"pname", "", 0, false},
    {"characterHS", "character_highscore", 1, false},
    {"sapple", "apple_character_select", 1, true},
    {"slemon", "lemon_character_select", 0, true},
    {"sstrawberry", "strawberry_character_select", 0, true},
    {"spear", "pear_character_select", 0, true},
    {"speach", "peach_character_select", 0, true},
    {"sorange", "orange_character_select", 0, true},
    {"swatermelon", "watermelon_character_select", 0, true},
    {"blemon", "lemon_obtained", 0, true},
    {"bstrawberry", "strawberry_obtained", 0, true},
    {"bpear", "pear_obtained", 0, true},
    {"bpeach", "peach_obtained", 0, true},
    {"borange", "orange_obtained", 0, true},
    {"bwatermelon", "watermelon_obtained", 0, true},
    {"oeyeglass", "item1_eyeglass_obtained", 0, true},
    {"oredglasses", "item1_red_glasses_obtained", 0, true},
    {"onerdglasses", "item1_nerd_glasses_obtained", 0, true},
    {"ocoolglasses", "item1_cool_glasses_obtained", 0, true},
    {"olaserglasses", "item1_laser_glasses_obtained", 0, true},
    {"o3Dglasses", "item1_3D_glasses_obtained", 0, true},
    {"odiscoglasses", "item1_disco_glasses_obtained", 0, true},
    {"oplasticglasses", "item1_plastic_glasses_obtained", 0, true},
    {"oloveeyes", "item1_love_eyes_obtained", 0, true},
    {"ocowboyhay", "item2_cowboy_hat_obtained", 0, true},
    {"ochinesehat", "item2_chinese_hat_obtained", 0, true},
    {"ooctopushood", "item2_octopus_hood_obtained", 0, true},
    {"olittlehat", "item2_little_hat_obtained", 0, true},
    {"omousebandana", "item2_mouse_bandana_obtained", 0, true},
    {"owhoolcap", "item2_whool_cap_obtained", 0, true},
    {"ofantasycrown", "item2_fantasy_crown_obtained", 0, true},
    {"oguitarhat", "item2_guitar_hat_obtained", 0, true},
    {"ohairstyleafro", "item2_hairstyle_afro_obtained", 0, true},
    {"opiratehat", "item2_pirate_hat_obtained", 0, true},
    {"noselect", "item_no_select", 1, true},
    {"seyeglass", "item1_eyeglass_select", 0, true},
    {"sredglasses", "item1_red_glasses_select", 0, true},
    {"snerdglasses", "item1_nerd_glasses_select", 0, true},
    {"scoolglasses", "item1_cool_glasses_select", 0, true},
    {"slaserglasses", "item1_laser_glasses_select", 0, true},
    {"s3Dglasses", "item1_3D_glasses_select", 0, true},
    {"sdiscoglasses", "item1_disco_glasses_select", 0, true},
    {"splasticglasses", "item1_plastic_glasses_select", 0, true},
    {"sloveeyes", "item1_love_eyes_select", 0, true},
    {"scowboyhat", "item2_cowboy_hat_select", 0, true},
    {"schinesehat", "item2_chinese_hat_select", 0, true},
    {"soctopushood", "item2_octopus_hood_select", 0, true},
    {"slittlehat", "item2_little_hat_select", 0, true},
    {"smousebandana", "item2_mouse_bandana_select", 0, true},
    {"swhoolcap", "item2_whool_cap_select", 0, true},
    {"sfantasycrown", "item2_fantasy_crown_select", 0, true},
    {"sguitarhat", "item2_guitar_hat_select", 0, true},
    {"shairstyleafro", "item2_hairstyle_afro_select", 0, true},
    {"spiratehat", "item2_pirate_hat_select", 0, true},
    {"jetpack", "jetpack_obtained", 0, true},
    {"shield", "shield_obtained", 0, true},
    {"newgame", "check_new_game", 0, false},
};

// Looks the field up by its name in text. A failed lookup marks the test as failed and names the
// field, but the test carries on.
double field(GameGlobals& g, const char* name) {
    double v = 0;
    EXPECT_TRUE(read_number_field(g, name, v)) << name;
    return v;
}

void set_field(GameGlobals& g, const char* name, double v) { EXPECT_TRUE(write_number_field(g, name, v)) << name; }

// A value for row i that no other row has and no default equals: fractions
// such as 0.1 and whole numbers too large for an int.
double distinct_value(std::size_t i) {
    // Row 0 gets 1e12 and row 1 gets 2.1; the last row, 59, gets 7.9. Even rows stay at or above
    // 1e12 and odd ones below 8, so the two kinds cannot collide. No value is negative, because a
    // negative highscore would load as 0 and break the round trip.
    return i % 2 == 0 ? 1e12 + static_cast<double>(i) : 0.1 * static_cast<double>(i) + 2;
}

// Every number row of the profile set to its own distinct value.
GameGlobals distinct_globals() {
    GameGlobals g;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (*rows[i].field != '\0') set_field(g, rows[i].field, distinct_value(i));
    return g;
}

// The file's "key=value" lines after the section header, in order.
std::vector<std::pair<std::string, std::string>> entries(const std::string& text) {
    // Expects a sealed file: the begin line, the section header, the entries, then the end line.
    // The checks here are EXPECT because ASSERT needs a function that returns void.
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    // getline drops the newline that the begin and end line constants include, so it is put back
    // before comparing.
    EXPECT_EQ(line + '\n', save_begin_line);
    std::getline(in, line);
    EXPECT_EQ(line, "[save]");
    while (std::getline(in, line)) {
        if (line + '\n' == save_end_line) break;
        std::size_t eq = line.find('=');
        // Splits at the first equals sign, so a value may contain more of them. A line with none
        // becomes a key with an empty value.
        out.emplace_back(line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1));
    }
    return out;
}

double number(const std::string& text) {
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "12abc" fails here instead of passing as 12. from_chars
    // also ignores the locale, which keeps the decimal point a dot.
    EXPECT_TRUE(r.ec == std::errc{} && r.ptr == text.data() + text.size()) << text;
    return v;
}

// Members are built in the order they are declared: storage needs the path of dir, and save needs
// storage, so the order must stay as it is.
class SaveFileTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir.path() / "QV.dat"; }

    TempDir dir;
    IniStorage storage{dir.path()};
    SaveFile save{storage};
};

TEST_F(SaveFileTest, EveryKeyRoundTrips) {
    GameGlobals g = distinct_globals();
    save.save_profile(g);
    save.save_character_highscore(g);
    ASSERT_TRUE(save.save_new_player("QW12"));

    // Loading into a second, fresh object makes sure that the values compared come from the file
    // and not from the globals that were saved.
    GameGlobals loaded;
    std::string name;
    save.load_profile(loaded, name);
    save.read_new_game_flag(loaded);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (*rows[i].field == '\0') continue;
        // save_new_player stores 1 for the flag whatever the globals hold, so the distinct value
        // set for that row never reaches the file.
        double expected = rows[i].key == std::string("newgame") ? 1 : distinct_value(i);
        EXPECT_EQ(field(loaded, rows[i].field), expected) << rows[i].key;
    }
    EXPECT_EQ(name, "QW12");
}

TEST_F(SaveFileTest, SaveProfileWritesExactlyTheFullKeysInOrder) {
    GameGlobals g = distinct_globals();
    save.save_profile(g);
    auto written = entries(read_bytes(file()));

    std::vector<std::size_t> full;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].full) full.push_back(i);
    // The table's 60 rows less pname, characterHS and newgame. The literal catches a row dropped
    // from the table or a flag changed by mistake.
    ASSERT_EQ(full.size(), 57u);
    // Must stop the test on a mismatch, as the loop below indexes both lists with the same n.
    ASSERT_EQ(written.size(), full.size());
    for (std::size_t n = 0; n < full.size(); ++n) {
        const Row& row = rows[full[n]];
        EXPECT_EQ(written[n].first, row.key);
        // Compares for exact equality, so the number's text must carry enough digits to give back
        // the same double.
        EXPECT_EQ(number(written[n].second), distinct_value(full[n])) << row.key << " holds another field";
    }
}

TEST_F(SaveFileTest, OwnedCowboyHatStaysOwnedAndUnworn) {
    GameGlobals g;
    g.item2_cowboy_hat_obtained = 1;
    save.save_profile(g);
    const std::string text = read_bytes(file());
    // The owned key ends in "hay" and the worn key in "hat". Existing files use both spellings, so
    // correcting either would lose the stored value. The newlines around the text make it match a
    // whole line.
    EXPECT_NE(text.find("\nocowboyhay=1\n"), std::string::npos);
    EXPECT_NE(text.find("\nscowboyhat=0\n"), std::string::npos);

    GameGlobals loaded;
    std::string name;
    save.load_profile(loaded, name);
    EXPECT_EQ(loaded.item2_cowboy_hat_obtained, 1);
    EXPECT_EQ(loaded.item2_cowboy_hat_select, 0);
}

// Missing or unreadable keys take their row's default, not the value in memory.
TEST_F(SaveFileTest, MissingAndUnreadableKeysTakeTheirDefaults) {
    struct Case {
        const char* name;
        std::string text;
        double coins;  // the one key each file may hold readably
    };
    const Case cases[] = {
        {"no file", "<none>", 0},
        {"only coins", "[save]\ncoins=5\n", 5},
        {"every key unreadable",
         "[save]\ncoins=12abc\ncharacter=nan\ncharacterHS=inf\nsapple=1e999\nnoselect=0x10\nhighscore=\n", 0},
        {"keys in another section", "[other]\ncoins=5\nsapple=0\npname=BOB\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file());
        if (c.text != "<none>") write_bytes(file(), c.text);

        GameGlobals g;
        // 77 is no row's default, so a field that load_profile skips shows up as 77 instead of
        // passing by luck.
        for (const Row& r : rows)
            if (*r.field != '\0') set_field(g, r.field, 77);
        g.last_score = 77;
        g.game_worlds_skin = 77;
        std::string name = "stale";
        save.load_profile(g, name);
        for (const Row& r : rows) {
            if (*r.field == '\0') continue;
            double expected = r.key == std::string("coins") ? c.coins : r.fallback;
            // The first-run flag is not part of the profile and keeps its value.
            if (r.key == std::string("newgame")) expected = 77;
            EXPECT_EQ(field(g, r.field), expected) << r.key;
        }
        EXPECT_EQ(name, "error");
        // These two fields have no key in the save file, so loading must leave them alone.
        EXPECT_EQ(g.last_score, 77);
        EXPECT_EQ(g.game_worlds_skin, 77);

        // Unlike load_profile, this call does replace the 77, and gives 0 when the key is absent.
        save.read_new_game_flag(g);
        EXPECT_EQ(g.check_new_game, 0);
    }
}

// No run scores below 0, so a stored highscore below 0 (a hand edit) loads as
// 0; the others stay as they were.
TEST_F(SaveFileTest, ANegativeHighscoreLoadsAsZero) {
    struct Case {
        const char* stored;
        double loaded;
    };
    // -0.5 shows that fractions just below zero are caught too, and -1e300 that the check holds
    // far outside the range of an int. 0 and 12 must pass through unchanged.
    for (Case c : {Case{"-5", 0}, Case{"-0.5", 0}, Case{"-1e300", 0}, Case{"0", 0}, Case{"12", 12}}) {
        SCOPED_TRACE(c.stored);
        write_bytes(file(), std::string("[save]\nhighscore=") + c.stored + "\n");
        GameGlobals g;
        std::string name;
        save.load_profile(g, name);
        EXPECT_EQ(g.highscore_player, c.loaded);
    }
}

TEST_F(SaveFileTest, EachSaveKeepsTheKeysOfTheOthers) {
    ASSERT_TRUE(save.save_new_player("BOB"));
    // Compares the entire file, which fixes the order as well: the flag comes before the name.
    EXPECT_EQ(read_bytes(file()), sealed_text("[save]\nnewgame=1\npname=BOB\n"));

    GameGlobals g;
    g.Coins_player = 40;
    g.character_highscore = 3;
    save.save_profile(g);
    const std::string after_profile = read_bytes(file());
    // The globals hold 3 for this field, yet save_profile must not write it.
    EXPECT_EQ(after_profile.find("characterHS"), std::string::npos);

    save.save_character_highscore(g);
    const std::string after_hs = read_bytes(file());
    // Cuts off the begin and end lines to leave the bare section, so that one more entry can be
    // added and the result sealed again for the comparison below.
    const std::string profile_body = after_profile.substr(
        save_begin_line.size(), after_profile.size() - save_begin_line.size() - save_end_line.size());
    EXPECT_EQ(after_hs, sealed_text(profile_body + "characterHS=3\n"));

    GameGlobals loaded;
    std::string name;
    save.load_profile(loaded, name);
    save.read_new_game_flag(loaded);
    EXPECT_EQ(name, "BOB");
    EXPECT_EQ(loaded.check_new_game, 1);
    EXPECT_EQ(loaded.Coins_player, 40);
    EXPECT_EQ(loaded.character_highscore, 3);
}

TEST_F(SaveFileTest, EmptyNameIsSavedAsEmpty) {
    // A name deleted to nothing while the confirm button waits is still saved.
    ASSERT_TRUE(save.save_new_player(""));
    GameGlobals g;
    std::string name = "stale";
    save.load_profile(g, name);
    // An empty stored name differs from a missing one, which would load as "error".
    EXPECT_EQ(name, "");
}

TEST_F(SaveFileTest, RefusedNamesLeaveTheFileUntouched) {
    // Covers control characters, bytes outside ASCII and a name one character over the limit of
    // 256. The name with a zero byte needs its explicit length of 3, or the string would end after
    // the A.
    const std::vector<std::string> refused = {
        "A\nB", "A\rB", std::string("A\0B", 3), "A\tB", "\x7F", std::string(257, 'A'), "Zo\xC3\xAB", "\xFF"};
    const std::vector<std::string> before_cases = {"<missing>", "[save]\ncoins=5\n"};
    for (const std::string& before : before_cases) {
        for (const std::string& name : refused) {
            std::filesystem::remove(file());
            if (before != "<missing>") write_bytes(file(), before);
            EXPECT_FALSE(save.save_new_player(name)) << name;
            // With no file on disk, read_bytes is expected to return "<missing>", so the same
            // comparison also proves that the refused save created nothing.
            EXPECT_EQ(read_bytes(file()), before) << name;
            // A backup would show that a write had been started before the name was refused.
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "QV.dat.bak"));
        }
    }
}

// save_new_player checks the name before it writes the flag; every name it
// lets through must then be one the save file keeps, or the flag would be
// saved without the name.
TEST_F(SaveFileTest, EveryNameLetThroughIsKeptExactly) {
    // Holds the 95 characters from space to tilde. The other names are the longest one allowed,
    // one that trimming would shorten, and one made of characters that have a meaning in ini
    // files.
    std::string printable;
    for (char c = 0x20; c < 0x7F; ++c) printable += c;
    for (const std::string& name : {printable, std::string(256, 'Z'), std::string(" padded "), std::string("=;[#")}) {
        ASSERT_TRUE(savable_name(name));
        ASSERT_TRUE(save.save_new_player(name)) << name;
        GameGlobals g;
        std::string loaded;
        save.load_profile(g, loaded);
        EXPECT_EQ(loaded, name);
    }
}

}  // namespace
}  // namespace qv
