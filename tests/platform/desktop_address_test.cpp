// Opening addresses on a desktop: store addresses become the store's web
// pages, only web addresses are handed to the browser, and the SDL opener
// really runs the desktop's opener with the mapped address.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/common/desktop_address.hpp"
#include "platform/common/logging_ads.hpp"
#include "platform/common/page_opener.hpp"
#include "platform/headless/recording_ads.hpp"
#include "platform/headless/recording_urls.hpp"
#include "platform/sdl/sdl_urls.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

// Web root the expected store pages are built on, and the host handed to desktop_address and
// PageOpener.
const std::string store = "https://play.google.com";

TEST(DesktopAddress, MapsStoreAddressesAndRefusesAllButTheWeb) {
    struct Case {
        std::string url, host, opened;
    } cases[] = {
        {"market://details?id=com.vantorel.quorvex", store, store + "/store/apps/details?id=com.vantorel.quorvex"},
        {"market://search?q=pub:Vantorel", store, store + "/store/search?q=pub:Vantorel&c=apps"},
        {"market://details?id=x", store + "/", store + "/store/apps/details?id=x"},
        {"https://twitter.com/intent/tweet?original_referer=https%3A%2F%2Fx&hashtags=Quorvex,game", store,
         "https://twitter.com/intent/tweet?original_referer=https%3A%2F%2Fx&hashtags=Quorvex,game"},
        {"http://www.facebook.com/vantorel", store, "http://www.facebook.com/vantorel"},
        {"HTTPS://example.com/", store, "HTTPS://example.com/"},
        {"market://details?id=", store, ""},
        {"market://search?q=", store, ""},
        {"market://other?id=x", store, ""},
        {"market://details?id=x", "file:///tmp", ""},
        {"file:///etc/passwd", store, ""},
        {"javascript:alert(1)", store, ""},
        {"mailto:a@b.c", store, ""},
        {"ftp://example.com/x", store, ""},
        {"https://", store, ""},
        {"http:/example.com", store, ""},
        {"https://example.com/a b", store, ""},
        {"https://example.com/a\nb", store, ""},
        {"https://example.com/\x7f", store, ""},
        {"", store, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop_address(c.url, c.host), c.opened) << c.url;
}

// A stand-in for the desktop's opener first on PATH, writing what it was given to a file.
class FakeOpener {
public:
    // PATH is copied before it is changed, since the destructor needs the old value and a getenv
    // pointer need not outlive a setenv.
    FakeOpener() : old_path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        log_ = dir_.path() / "opened.txt";
        auto script = dir_.path() / "xdg-open";
        // Appends the first argument and a line end, so the lines in the file count the runs and a
        // later address does not overwrite an earlier one.
        testing::write_bytes(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log_.string() + "'\n");
        // A PATH search passes over a file that is not executable, and a real opener further along
        // could then run.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (dir_.path().string() + ":" + old_path_).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", old_path_.c_str(), 1); }
    // What the opener was given, once it has run (it runs apart from the game).
    std::string opened(size_t lines) const {
        // Polls for up to two seconds, 200 waits of 10 ms. A file that is not there yet reads back
        // as a marker text, which must not be taken for output.
        for (int i = 0; i < 200; ++i) {
            std::string got = testing::read_bytes(log_);
            if (got != "<missing>" && static_cast<size_t>(std::count(got.begin(), got.end(), '\n')) >= lines)
                return got;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Time is up: whatever is there is handed back, so the caller's comparison fails showing
        // it.
        return testing::read_bytes(log_);
    }

private:
    testing::TempDir dir_;
    std::filesystem::path log_;
    std::string old_path_;
};

TEST(PageOpener, OpensTheMappedAddressInTheBrowserAndReportsRefusalsOnOneLine) {
    FakeOpener opener;
    std::ostringstream errors;
    PageOpener urls(store, show_in_browser, errors);
    urls.open("market://details?id=com.vantorel.quorvex");
    // Waiting for the first line before opening the second address fixes their order in the file.
    EXPECT_EQ(opener.opened(1), store + "/store/apps/details?id=com.vantorel.quorvex\n");
    urls.open("http://www.facebook.com/vantorel");
    EXPECT_EQ(opener.opened(2),
              store + "/store/apps/details?id=com.vantorel.quorvex\nhttp://www.facebook.com/vantorel\n");
    EXPECT_EQ(errors.str(), "");

    urls.open("file:///etc/passwd");
    urls.open("https://example.com/\nrm -rf");
    // The line break inside the second address is printed as a question mark, which keeps its
    // report on one line.
    EXPECT_EQ(errors.str(),
              "not opening file:///etc/passwd: only web addresses are opened\n"
              "not opening https://example.com/?rm -rf: only web addresses are opened\n");
    // Both wanted lines are already there, so opened(2) returns at once; the pause gives an opener
    // started in error time to add a third.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(opener.opened(2),
              store + "/store/apps/details?id=com.vantorel.quorvex\nhttp://www.facebook.com/vantorel\n")
        << "refused addresses never reach the opener";
}

TEST(RecordedCalls, UrlsAndAdsAsTraceEvents) {
    // One log takes the calls of both recorders, so their order across the two is checked as well.
    EventLog log;
    RecordingUrls urls(log);
    RecordingAds ads(log);
    urls.open("market://search?q=pub:Vantorel");
    ads.preload("main_menu");
    ads.trigger("main_menu");
    ads.disable(0);
    using Args = std::vector<std::pair<std::string, std::string>>;
    const std::pair<std::string, Args> expected[] = {
        {"open_url", {{"url", "market://search?q=pub:Vantorel"}}},
        {"ads", {{"call", "preload"}, {"event", "main_menu"}}},
        {"ads", {{"call", "trigger"}, {"event", "main_menu"}}},
        {"ads", {{"call", "disable"}, {"slot", "0"}}},
    };
    // Stops here on a wrong count, since the loop below indexes the events by the expected ones.
    ASSERT_EQ(log.events().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(log.events()[i].kind, expected[i].first);
        EXPECT_EQ(log.events()[i].args, expected[i].second);
    }
}

TEST(LoggingAds, OneLinePerCall) {
    std::ostringstream out;
    LoggingAds ads(out);
    ads.preload("main_menu");
    ads.trigger("main_menu");
    ads.disable(0);
    EXPECT_EQ(out.str(), "ads: preload main_menu\nads: trigger main_menu\nads: disable slot 0\n");
}

}  // namespace
}  // namespace qv
