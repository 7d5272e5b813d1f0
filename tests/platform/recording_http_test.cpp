// The HTTP recorder: what it puts in the trace, and that the score server's
// access code never reaches it.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/common/offline_http.hpp"
#include "platform/headless/recording_http.hpp"
#include "platform/headless/scripted_http.hpp"

namespace qv {
namespace {

// Flattens the log to one line an event, its kind and then its arguments as key=value in the order
// they were logged. A whole trace then compares as one string, so a change in the order of events
// fails the test too.
std::string as_text(const EventLog& log) {
    std::ostringstream out;
    for (const PlatformEvent& e : log.events()) {
        out << e.kind;
        for (const auto& [k, v] : e.args) out << ' ' << k << '=' << v;
        out << '\n';
    }
    return out.str();
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The list holds an empty secret, which must be passed over since it would match everywhere, and
// abcde, which begins abcde123456. Where both fit the longer must win: taking abcde first would
// turn the code into [secret]123456 and leave its tail in the trace.
TEST(RecordingHttp, RedactsEverySecretWhereverItStands) {
    EventLog log;
    OfflineHttp inner;
    RecordingHttp http(inner, log, {"abcde123456", "", "secret", "abcde"});
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"/s.php?game1&score=987&code=abcde123456&name=ANNA7", "/s.php?game1&score=987&code=[secret]&name=ANNA7"},
        {"abcde123456abcde123456", "[secret][secret]"},
        {"abcde12345", "[secret]12345"},  // the shorter secret still counts
        {"[secret]", "[[secret]]"},       // a replacement is not searched again
        {"no code here", "no code here"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(http.redact(c.text), c.shown) << c.text;
}

TEST(RecordingHttp, RecordsRequestsAndRepliesWithoutTheAccessCode) {
    const std::string code = "qwert654321";
    EventLog log;
    ScriptedHttp inner;
    // The reply's text repeats the code, so the secret comes in as well as going out. "ok " and
    // the 11 characters of the code make the 14 bytes the trace reports; the trace gives a reply's
    // length and never its body.
    inner.add_rule(0,
                   ScriptedHttp::parse_rule(words("POST /Quorvex/Quorvex_sendscore.php* 1 200 text ok " + code), "t"));
    inner.add_rule(0, ScriptedHttp::parse_rule(words("GET /Quorvex//Quorvex_Names.php 2 200 text ANNA7\\nBOB"), "t"));
    inner.add_rule(0, ScriptedHttp::parse_rule(words("IMAGE /ads1.png 1 fail"), "t"));
    RecordingHttp http(inner, log, {code});
    EXPECT_EQ(
        http.post("http://h/Quorvex/Quorvex_sendscore.php?game1&score=987&code=" + code + "&name=ANNA7&game=SBerry",
                  ""),
        1);
    EXPECT_EQ(http.get("http://h/Quorvex//Quorvex_Names.php"), 2);
    EXPECT_EQ(http.load_image("http://h/ads1.png"), 3);
    std::vector<HttpReply> replies;
    std::vector<ImageReply> images;
    // No poll came before the requests, so they count from frame 0. The POST and the image, with
    // delay 1, fall due here and the names, with delay 2, in the next poll, which is why the trace
    // shows the reply to 3 before the reply to 2.
    http.poll(1, replies, images);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].body, "ok " + code) << "what the game receives is not touched";
    http.poll(2, replies, images);
    EXPECT_EQ(as_text(log),
              "http_request id=1 method=POST url=http://h/Quorvex/Quorvex_sendscore.php?game1&score=987&code=[secret]"
              "&name=ANNA7&game=SBerry\n"
              "http_request id=2 method=GET url=http://h/Quorvex//Quorvex_Names.php\n"
              "http_request id=3 method=IMAGE url=http://h/ads1.png\n"
              "http_reply id=1 status=200 bytes=14\n"
              "image_reply id=3 status=-1 width=0 height=0\n"
              "http_reply id=2 status=200 bytes=9\n");
    EXPECT_EQ(as_text(log).find(code), std::string::npos);
}

TEST(OfflineHttp, EveryRequestFailsInTheNextPoll) {
    OfflineHttp http;
    std::vector<HttpReply> replies;
    std::vector<ImageReply> images;
    EXPECT_EQ(http.get("http://h/a"), 1);
    EXPECT_EQ(http.load_image("http://h/b.png"), 2);
    EXPECT_EQ(http.post("http://h/c", "body"), 3);
    // Text and image requests share one count of ids but are answered in separate lists, so
    // replies holds 1 and 3 and images holds 2. A failed text request has status 0, a failed image
    // a negative one.
    http.poll(0, replies, images);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].id, 1);
    EXPECT_EQ(replies[1].id, 3);
    for (const HttpReply& r : replies) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.body, "");
    }
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].id, 2);
    EXPECT_LT(images[0].status, 0);
    // Emptied so that what the first poll left cannot pass for a second delivery.
    replies.clear();
    images.clear();
    http.poll(1, replies, images);
    EXPECT_TRUE(replies.empty() && images.empty()) << "each failure comes once";
}

}  // namespace
}  // namespace qv
