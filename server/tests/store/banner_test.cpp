// The title screen's banner from the server: the shipped picture by default,
// an operator's own folder with --banner-dir, and a folder the game could not
// use refused at start in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/format/download_limits.hpp"
#include "server/settings_cli.hpp"
#include "support/http_probe.hpp"
#include "support/running_server.hpp"

namespace qv::server::test {
namespace {

namespace fs = std::filesystem;

// The start of a PNG of the given size: its signature and IHDR chunk, then filler.
std::string png(unsigned w, unsigned h, const std::string& rest = "IDAT...IEND") {
    // The length is given because the literal holds zero bytes and would otherwise end at the
    // first one: 8 bytes of signature, 4 of chunk length (13) and 4 of chunk name.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores sizes with the high byte first: 400 becomes 00 00 01 90.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    // Bit depth 8, colour type 6, then three zero bytes. No checksum or pixel data follows, so a
    // server that accepts these pictures goes by their start. A different `rest` gives pictures of
    // one size different bytes.
    return b + std::string("\x08\x06\0\0\0", 5) + rest;
}

// The leading line break ties the match to the start of a header line, and the 4 skips that break
// plus the colon and space. The name is matched with its exact case; a missing header gives an
// empty string.
std::string header(const Reply& r, const std::string& name) {
    size_t at = r.headers.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    at += name.size() + 4;
    return r.headers.substr(at, r.headers.find("\r\n", at) - at);
}

// Gives each test an empty folder of its own to fill before it starts a server on it. `write` is
// public because the case lambdas below call it through a plain BannerFixture reference, which
// protected access would not allow.
class BannerFixture : public ::testing::Test {
public:
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("quorvex-banner-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a folder under the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    Settings with_banner() const {
        Settings s = test_settings();
        s.banner_dir = dir_.string();
        return s;
    }
    fs::path dir_;
};

TEST_F(BannerFixture, TheShippedPictureIsTheDefault) {
    const char* code[] = {"QUORVEX_ACCESS_CODE", test_code};
    static const char* const* env = code;
    // The lookup knows the access code and answers null for other names, so the banner folder
    // checked below is the built-in default and not something from the machine's environment.
    auto parsed = settings_from_command_line(
        {}, [](const char* n) -> const char* { return std::string(n) == env[0] ? env[1] : nullptr; });
    ASSERT_TRUE(std::holds_alternative<Settings>(parsed));
    Settings s = std::get<Settings>(parsed);
    EXPECT_EQ(s.banner_dir, shipped_banner_dir);
    // Port 0 lets the system pick a free port, which server.port() then reports.
    s.port = 0;
    TestDatabase db;
    RunningServer server(db, s);
    std::ifstream in(fs::path(shipped_banner_dir) / "ads1.png", std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(in)), {});
    // Both banner numbers must return the shipped ads1.png byte for byte.
    for (const char* n : {"1", "2"}) {
        Reply r = request(server.port(), "GET", std::string(banner_path_prefix) + n + ".png");
        EXPECT_EQ(r.status, 200) << n;
        EXPECT_EQ(header(r, "Content-Type"), "image/png");
        EXPECT_EQ(r.body, shipped);
    }
    EXPECT_EQ(banner_picture_fault(shipped), "") << "the shipped picture is one the game takes";
    // A tap leads to the server's own page, which leads to the game.
    Reply landing = request(server.port(), "GET", std::string(banner_path_prefix) + "1.php");
    EXPECT_EQ(landing.status, 200);
    EXPECT_NE(landing.body.find("<a href=\"/\">Play</a>"), std::string::npos);
}

TEST_F(BannerFixture, AnOperatorsFolderGivesItsPicturesAndLandingAddress) {
    // Same size but different filler, so swapped pictures would show up in the body comparison.
    write("ads1.png", png(400, 520, "first"));
    write("ads2.png", png(400, 520, "second"));
    // Surrounding blanks, a carriage return and a second line are put in on purpose: the redirect
    // must carry the first line alone, trimmed.
    write("landing.url", "  https://games.example/quorvex?from=banner \r\nignored\n");
    TestDatabase db;
    RunningServer server(db, with_banner());
    EXPECT_EQ(request(server.port(), "GET", std::string(banner_path_prefix) + "1.png").body, png(400, 520, "first"));
    EXPECT_EQ(request(server.port(), "GET", std::string(banner_path_prefix) + "2.png").body, png(400, 520, "second"));
    for (const char* n : {"1", "2"}) {
        Reply r = request(server.port(), "GET", std::string(banner_path_prefix) + n + ".php");
        EXPECT_EQ(r.status, 302);
        EXPECT_EQ(header(r, "Location"), "https://games.example/quorvex?from=banner");
    }
    // There are two banners, so a third number is not found even with a folder in use.
    EXPECT_EQ(request(server.port(), "GET", std::string(banner_path_prefix) + "3.png").status, 404);
}

// With no ads2.png in the folder, number 2 falls back to the first picture instead of failing.
TEST_F(BannerFixture, ALoneFirstPictureServesBothBanners) {
    write("ads1.png", png(10, 10, "only"));
    TestDatabase db;
    RunningServer server(db, with_banner());
    EXPECT_EQ(request(server.port(), "GET", std::string(banner_path_prefix) + "2.png").body, png(10, 10, "only"));
}

// Each case fills the folder with one fault; starting the server must then throw a ServerError
// that contains `says` and has no line break.
TEST_F(BannerFixture, AFolderTheGameCouldNotUseStopsTheServerInOneLine) {
    struct Case {
        const char* what;
        std::function<void(BannerFixture&)> make;
        std::string says;
    };
    // Sized so that the header made by png() plus this filler comes to exactly one byte over the
    // limit.
    const std::string big(picture_file_cap + 1 - png(1, 1, "").size(), 'x');
    // The "too wide" text spells out 2049 and 2048, so a change of picture_side_cap must be
    // matched here.
    const Case cases[] = {
        {"no first picture", [](BannerFixture& f) { f.write("ads2.png", png(1, 1)); }, "has no ads1.png"},
        {"over the file limit", [&](BannerFixture& f) { f.write("ads1.png", png(1, 1, big)); },
         "bytes, over the game's limit of " + std::to_string(picture_file_cap)},
        {"too wide", [](BannerFixture& f) { f.write("ads1.png", png(picture_side_cap + 1, 10)); },
         "2049 x 10 pixels, over the game's limit of 2048 a side"},
        {"too tall", [](BannerFixture& f) { f.write("ads1.png", png(10, 5000)); }, "10 x 5000 pixels"},
        {"no pixels", [](BannerFixture& f) { f.write("ads1.png", png(0, 10)); }, "no pixels"},
        {"no PNG", [](BannerFixture& f) { f.write("ads1.png", "GIF89a......................"); }, "not a PNG"},
        {"a bad second picture",
         [](BannerFixture& f) {
             // The first picture is good, so the refusal can only come from the second.
             f.write("ads1.png", png(1, 1));
             f.write("ads2.png", "short");
         },
         "ads2.png is not a PNG"},
        {"a landing that is no web address",
         [](BannerFixture& f) {
             // A valid picture again, so that the landing address is what gets refused.
             f.write("ads1.png", png(1, 1));
             f.write("landing.url", "javascript:alert(1)\n");
         },
         "landing.url: the landing address must be one http:// or https:// address"},
        {"a landing with a blank inside",
         [](BannerFixture& f) {
             f.write("ads1.png", png(1, 1));
             // The tab sits inside the address; blanks around it are trimmed, as the operator's
             // folder test shows, but one within is refused.
             f.write("landing.url", "https://a.example/x\ty\n");
         },
         "blank or a control character"},
    };
    TestDatabase db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the case before would otherwise remain: the first case leaves an ads2.png, and
        // a bad landing.url would spoil the cases after it.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(*this);
        try {
            RunningServer server(db, with_banner());
            // Reached only if the constructor did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "the server started";
        } catch (const ServerError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
    // A folder that does not exist is refused at start too, rather than replaced by the shipped
    // picture.
    Settings missing = test_settings();
    missing.banner_dir = (dir_ / "nowhere").string();
    EXPECT_THROW(RunningServer(db, missing), ServerError);
}

}  // namespace
}  // namespace qv::server::test
