// The [audio] section of the settings file: what any text reads as, what a
// write keeps of the rest of the file, and files that must be left alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "app/settings_file.hpp"
#include "platform/sdl/audio_settings.hpp"
#include "platform/storage/ini_document.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

using qv::testing::read_bytes;
using qv::testing::TempDir;
using qv::testing::write_bytes;

// Rows that set only some keys show the defaults for the rest: 100, 100 and not muted.
TEST(AudioSettings, ReadsWholeNumbersInRangeAndDefaultsTheRest) {
    struct Case {
        const char* name;
        const char* text;
        // An empty want means the defaults, so a bad value is dropped rather than clamped:
        // effects_volume=-1 must read as 100, not 0. The 101 row can't tell the two apart, as both
        // give 100.
        AudioSettings want;
    };
    // The strict rows matter as much as the good ones: " 50" and "50 " count as no number at all,
    // and both volumes come out as 100.
    const Case cases[] = {
        {"all set", "[audio]\nmusic_volume=40\neffects_volume=75\nmuted=1\n", {40, 75, true}},
        {"the ends of the range", "[audio]\nmusic_volume=0\neffects_volume=100\nmuted=0\n", {0, 100, false}},
        {"no section", "[online]\nmusic_volume=10\n", {}},
        {"out of range", "[audio]\nmusic_volume=101\neffects_volume=-1\nmuted=2\n", {}},
        {"not whole numbers", "[audio]\nmusic_volume=50.5\neffects_volume=lots\nmuted=yes\n", {}},
        {"spaces around a value", "[audio]\nmusic_volume= 50\neffects_volume=50 \n", {}},
        {"a later line wins", "[audio]\nmusic_volume=10\nmusic_volume=20\n", {20, 100, false}},
        {"CRLF and a byte order mark", "\xEF\xBB\xBF[audio]\r\nmuted=1\r\n", {100, 100, true}},
        {"binary garbage", "\x01\x02[audio\n\xFF\xFE=3\n", {}},
        {"empty", "", {}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row overwrites the same file, so a result held over from the row before would fail
        // the next one.
        write_bytes(dir.path() / "settings.ini", c.text);
        EXPECT_EQ(read_audio_settings(dir.path() / "settings.ini"), c.want);
    }
    EXPECT_EQ(read_audio_settings(dir.path() / "missing.ini"), AudioSettings{});
}

TEST(AudioSettings, WritingKeepsTheOtherSectionsAndReadsBack) {
    TempDir dir;
    // Neither the folder nor the file exists yet, so this first write has to start from nothing.
    auto file = dir.path() / "quorvex" / "settings.ini";  // the folder is made
    ASSERT_TRUE(write_audio_settings(file, {30, 60, true}));
    EXPECT_EQ(read_audio_settings(file), (AudioSettings{30, 60, true}));
    // The new text puts [audio] between two other sections, with a key the settings don't use and
    // no volume lines. The next write must therefore change muted and add both volumes without
    // losing the rest.
    write_bytes(file, "[online]\nserver=http://example.org\n[audio]\nmuted=1\nnote=kept\n[links]\nshop=x\n");
    ASSERT_TRUE(write_audio_settings(file, {5, 6, false}));
    IniDocument doc = IniDocument::parse(read_bytes(file));
    ASSERT_TRUE(doc.find("online", "server"));
    EXPECT_EQ(*doc.find("online", "server"), "http://example.org");
    ASSERT_TRUE(doc.find("links", "shop"));
    ASSERT_TRUE(doc.find("audio", "note"));
    EXPECT_EQ(read_audio_settings(file), (AudioSettings{5, 6, false}));
    // A finished write leaves nothing behind under the .tmp name beside the file.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(AudioSettings, AFileThatCannotBeReadIsNotReplaced) {
    TempDir dir;
    // The path exists but can't be read as a file, which is a different case from a missing file,
    // where a write succeeds.
    auto as_dir = dir.path() / "a_directory.ini";
    std::filesystem::create_directory(as_dir);
    EXPECT_FALSE(write_audio_settings(as_dir, {}));
    EXPECT_TRUE(std::filesystem::is_directory(as_dir));
    // Opening a FIFO for reading normally waits for a writer. There is none here, so a plain
    // blocking open would hang the test instead of failing it.
    auto fifo = dir.path() / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(read_audio_settings(fifo), AudioSettings{}) << "read without blocking";
    EXPECT_FALSE(write_audio_settings(fifo, {}));
    // 16 bytes of settings plus 2 << 20 filler bytes make 2097168, just over 2 MiB. The size check
    // below needs more than 2097152, so a file cut down or replaced by a short one fails.
    auto huge = dir.path() / "huge.ini";
    write_bytes(huge, "[audio]\nmuted=1\n" + std::string(2 << 20, '#'));
    EXPECT_FALSE(write_audio_settings(huge, {}));
    EXPECT_GT(std::filesystem::file_size(huge), 2u << 20);
    // An empty path is what default_settings_file gives when neither variable is set, so saving
    // then reports failure.
    EXPECT_FALSE(write_audio_settings({}, {})) << "no settings file";
}

TEST(AudioSettings, TheFileFollowsXdgConfigHome) {
    struct Case {
        const char* config;  // null: unset
        const char* home;
        const char* want;
    };
    // A relative or empty XDG_CONFIG_HOME counts as unset and falls back to .config under HOME.
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/quorvex/settings.ini"},
        {nullptr, "/home/p", "/home/p/.config/quorvex/settings.ini"},
        {"relative/cfg", "/home/p", "/home/p/.config/quorvex/settings.ini"},
        {"", "/home/p", "/home/p/.config/quorvex/settings.ini"},
        {nullptr, nullptr, ""},
    };
    const char* saved_config = std::getenv("XDG_CONFIG_HOME");
    const char* saved_home = std::getenv("HOME");
    // The values are copied before the loop because setenv and unsetenv may invalidate what getenv
    // returned. Afterwards the saved pointers serve only as a test for null.
    std::string keep_config = saved_config ? saved_config : "", keep_home = saved_home ? saved_home : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        // EXPECT lets the loop go on after a mismatch; an ASSERT would return here and skip the
        // restoring below.
        EXPECT_EQ(default_settings_file().string(), c.want);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    saved_config ? setenv("XDG_CONFIG_HOME", keep_config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    saved_home ? setenv("HOME", keep_home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace qv
