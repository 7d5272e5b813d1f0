// The score server bundled with the game takes its port as the game starts
// and serves only once told to (the window tells it after its first frame is
// shown): the title's banner and the leaderboard's columns asked of it before
// then are answered once it serves, and a server that cannot open its
// database fails them instead of leaving them waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "app/online_services.hpp"
#include "app/settings_file.hpp"
#include "online/banner.hpp"
#include "platform/common/loopback_http.hpp"
#include "platform/temp_dir.hpp"
#include "server/format/score_paths.hpp"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

Settings shipped_settings() {
    Settings s;
    std::ostringstream ignored;
    apply_settings_file(fs::path(QUORVEX_ASSET_DIR) / settings_file_name, s, ignored);
    return s;
}

// The title's banner and two of the leaderboard's columns, as the game asks them.
struct Asked {
    RequestId banner, names, scores;
};

// What came back, once all three replies are in or ten seconds have gone.
struct Answered {
    std::vector<HttpReply> replies;
    std::vector<ImageReply> images;
};

Asked ask(LoopbackHttp& http, const std::string& server) {
    return {http.load_image(banner_image_address(server, 1)), http.get(server + names_path),
            http.get(server + scores_path)};
}

Answered collect(LoopbackHttp& http) {
    Answered a;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (long frame = 0; a.replies.size() + a.images.size() < 3 && std::chrono::steady_clock::now() < until; ++frame) {
        http.poll(frame, a.replies, a.images);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return a;
}

TEST(BundledServer, WhatTheGameAskedBeforeItServedIsAnsweredOnceItServes) {
    TempDir dir;
    Settings settings = shipped_settings();
    std::ostringstream err;
    BundledServer bundled(settings, dir.path() / "data", QUORVEX_ASSET_DIR, err);
    ASSERT_TRUE(bundled.listening());
    ASSERT_EQ(settings.server.rfind("http://127.0.0.1:", 0), 0u) << settings.server;
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "scores.sqlite")) << "its database opens only when it serves";

    LoopbackHttp http("test");
    Asked asked = ask(http, settings.server);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the requests wait on the socket
    bundled.start_in_background();
    Answered answered = collect(http);

    ASSERT_EQ(answered.images.size(), 1u);
    EXPECT_EQ(answered.images[0].id, asked.banner);
    EXPECT_GE(answered.images[0].status, 0);
    EXPECT_GT(answered.images[0].picture.width, 0);
    ASSERT_EQ(answered.replies.size(), 2u);
    for (const HttpReply& r : answered.replies) {
        EXPECT_TRUE(r.id == asked.names || r.id == asked.scores);
        EXPECT_EQ(r.status, 200) << r.body;
    }
    EXPECT_TRUE(fs::exists(dir.path() / "data" / "scores.sqlite"));
    EXPECT_EQ(err.str(), "");
}

TEST(BundledServer, OneThatCannotOpenItsDatabaseFailsWhatWasAskedOfIt) {
    TempDir dir;
    testing::write_bytes(dir.path() / "file", "not a folder");
    Settings settings = shipped_settings();
    std::ostringstream err;
    BundledServer bundled(settings, dir.path() / "file" / "data", QUORVEX_ASSET_DIR, err);
    ASSERT_TRUE(bundled.listening());

    LoopbackHttp http("test");
    ask(http, settings.server);
    bundled.start();
    Answered answered = collect(http);

    ASSERT_EQ(answered.images.size(), 1u);
    EXPECT_LT(answered.images[0].status, 0);
    ASSERT_EQ(answered.replies.size(), 2u);
    for (const HttpReply& r : answered.replies) EXPECT_EQ(r.status, 0);
    EXPECT_NE(err.str().find("the bundled score server did not start"), std::string::npos) << err.str();
}

TEST(BundledServer, NoneIsStartedForAServerOfThePlayersOwnOrOffline) {
    TempDir dir;
    for (bool offline : {false, true}) {
        Settings settings = shipped_settings();
        settings.offline = offline;
        if (!offline) settings.server = "https://scores.example";
        const std::string before = settings.server;
        std::ostringstream err;
        BundledServer bundled(settings, dir.path(), QUORVEX_ASSET_DIR, err);
        bundled.start();
        EXPECT_FALSE(bundled.listening()) << offline;
        EXPECT_EQ(settings.server, before);
        EXPECT_FALSE(fs::exists(dir.path() / "scores.sqlite"));
    }
}

}  // namespace
}  // namespace qv
