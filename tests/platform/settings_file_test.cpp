// The settings: shipped values, the user's file over them, refused values.
#include <gtest/gtest.h>

#include <sstream>

#include "app/settings_file.hpp"
#include "temp_dir.hpp"

namespace qv {
namespace {

// Loads the settings file from the asset directory and uses the result as the base for the other
// tests, which lay small ini texts over it. Each text is applied to a Settings object that already
// has values, so a refused key shows as the old value left in place. Warnings go to a stream the
// caller passes in, which lets the tests tell a refused value from a line that was merely ignored.
// The shipped file itself must load without a warning.
Settings shipped() {
    Settings s;
    std::ostringstream warnings;
    EXPECT_TRUE(apply_settings_file(std::filesystem::path(QUORVEX_ASSET_DIR) / settings_file_name, s, warnings));
    EXPECT_EQ(warnings.str(), "");
    return s;
}

TEST(SettingsFile, TheShippedFileSetsEveryValue) {
    Settings s = shipped();
    EXPECT_EQ(s.server, "") << "the bundled score server";
    for (const std::string* v :
         {&s.access_code, &s.package, &s.publisher, &s.twitter, &s.facebook, &s.store_web, &s.share})
        EXPECT_FALSE(v->empty());
    EXPECT_TRUE(valid_access_code(s.access_code));
    EXPECT_EQ(s.publisher, "Vantorel");
}

TEST(SettingsFile, TheUsersValuesOverrideKeyByKeyAndBadOnesAreRefused) {
    struct Case {
        const char* text;
        // A pointer to member lets one table check different settings.
        std::string Settings::*field;
        const char* expected;  // null: the shipped value stays
        bool warns;
    };
    const Case cases[] = {
        {"[online]\nserver=https://scores.example.org:8443/\n", &Settings::server, "https://scores.example.org:8443",
         false},
        {"[online]\nserver = http://10.0.0.5 \n", &Settings::server, "http://10.0.0.5", false},
        {"[online]\nserver=ftp://x\n", &Settings::server, nullptr, true},
        {"[online]\nserver=http://a b\n", &Settings::server, nullptr, true},
        {"[online]\nserver=http://\n", &Settings::server, nullptr, true},
        {"[online]\nserver=\n", &Settings::server, "", false},
        {"[online]\nserver=javascript:alert(1)\n", &Settings::server, nullptr, true},
        {"[online]\nserver=http://127.0.0.1:65535\n", &Settings::server, "http://127.0.0.1:65535", false},
        {"[online]\nserver=http://127.0.0.1:1/scores\n", &Settings::server, "http://127.0.0.1:1/scores", false},
        {"[online]\nserver=http://[::1]:8080\n", &Settings::server, "http://[::1]:8080", false},
        {"[online]\nserver=http://127.0.0.1:99999\n", &Settings::server, nullptr, true},
        {"[online]\nserver=http://127.0.0.1:65536\n", &Settings::server, nullptr, true},
        {"[online]\nserver=http://127.0.0.1:0\n", &Settings::server, nullptr, true},
        {"[online]\nserver=http://127.0.0.1:\n", &Settings::server, nullptr, true},
        {"[online]\nserver=http://127.0.0.1:80x\n", &Settings::server, nullptr, true},
        {"[online]\nserver=http://127.0.0.1:-80\n", &Settings::server, nullptr, true},
        {"[online]\nserver=http://[::1]:99999\n", &Settings::server, nullptr, true},
        {"[links]\nshare=https://x.example:70000/share\n", &Settings::share, nullptr, true},
        {"[online]\naccess_code=zyxwv987654\n", &Settings::access_code, "zyxwv987654", false},
        {"[online]\naccess_code=abc&name=x\n", &Settings::access_code, nullptr, true},
        {"[links]\npublisher=Other Games Ltd.\n", &Settings::publisher, "Other Games Ltd.", false},
        {"[links]\npackage=com.x;rm -rf\n", &Settings::package, nullptr, true},
        {"[links]\ntwitter=https://twitter.com/someone\n", &Settings::twitter, "https://twitter.com/someone", false},
        {"garbage without a section\nserver=http://evil\n", &Settings::server, nullptr, false},
        {"[other]\nserver=http://elsewhere\n", &Settings::server, nullptr, false},
    };
    const Settings base = shipped();
    for (const Case& c : cases) {
        // A new copy for each case, so a value accepted in one can't carry over to the next.
        Settings s = base;
        std::ostringstream warnings;
        apply_settings_text(c.text, "settings.ini", s, warnings);
        EXPECT_EQ(s.*c.field, c.expected ? std::string(c.expected) : base.*c.field) << c.text;
        // The shipped server is empty, so for that key a refused value and an accepted empty one
        // leave the same result, and the warning alone tells them apart. Keys outside a known
        // section are passed over without one.
        EXPECT_EQ(!warnings.str().empty(), c.warns) << c.text << warnings.str();
    }
}

TEST(SettingsFile, ARefusedAccessCodeIsNeverEchoed) {
    Settings s = shipped();
    std::ostringstream warnings;
    // The spaces make this code invalid, so it goes down the path that writes a warning.
    apply_settings_text("[online]\naccess_code=secret code 99\n", "f", s, warnings);
    EXPECT_NE(warnings.str(), "");
    // Warnings may end up in a terminal or a log, so they must not repeat what was typed as the
    // code.
    EXPECT_EQ(warnings.str().find("secret"), std::string::npos) << warnings.str();
}

TEST(SettingsFile, AMissingOrUnreadableFileChangesNothing) {
    qv::testing::TempDir dir;
    Settings s = shipped(), before = s;
    std::ostringstream warnings;
    EXPECT_FALSE(apply_settings_file(dir.path() / "absent.ini", s, warnings));
    // Has to be checked before the next call, which writes to the same stream. A missing file is
    // normal and stays silent, while a path that exists but can't be read as a file gives a
    // warning.
    EXPECT_EQ(warnings.str(), "");
    EXPECT_FALSE(apply_settings_file(dir.path(), s, warnings)) << "a directory";
    EXPECT_NE(warnings.str(), "");
    EXPECT_EQ(s.server, before.server);
}

}  // namespace
}  // namespace qv
