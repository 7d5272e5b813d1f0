// Scripted HTTP for headless runs: reading reply rules from input-file words,
// and answering requests by them at the right frame.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sstream>
#include <stdexcept>

#include "platform/headless/scripted_http.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

using Rule = ScriptedHttp::Rule;

// Splits on any run of spaces, so the parser never sees how wide a gap was. That is why a reply
// written as "two   words  apart" is expected back with single spaces.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

class ScriptedHttpTest : public ::testing::Test {
protected:
    // The sound PNG has to be saved first, since the oversized one is made from its bytes.
    void SetUp() override {
        png_ = (dir_.path() / "ads1.png").string();
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s.get(), png_.c_str()), 0);
        not_png_ = (dir_.path() / "notes.png").string();
        testing::write_bytes(not_png_, "just text");
        huge_ = (dir_.path() / "huge.png").string();
        std::string bytes = testing::read_bytes(png_);
        // A PNG's width and height are two big-endian 32-bit numbers at bytes 16 to 23; 0x000186A0
        // is 100000. The header's checksum is left as it was, so the size has to be judged from
        // the header before a decoder can refuse the file for another reason. The length 8 is
        // given because the bytes hold zeros, at which a plain C string would end.
        bytes.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
        testing::write_bytes(huge_, bytes);
    }
    // The second argument stands for the place of the rule in its input file; every error must
    // begin with it.
    Rule parse(const std::string& line) { return ScriptedHttp::parse_rule(words(line), "in.txt:7"); }

    testing::TempDir dir_;
    // A sound 4 x 2 picture, plain text under a .png name, and the sound picture with its header
    // claiming 100000 x 100000.
    std::string png_, not_png_, huge_;
};

TEST_F(ScriptedHttpTest, ReadsEveryFormOfRule) {
    struct Case {
        std::string line;
        Rule::Method method;
        std::string address;
        bool prefix;
        long delay;
        bool fail;
        int status;
        std::string body;
    } cases[] = {
        {"GET /Quorvex//Quorvex_Names.php 3 200 text ANNA7\\nBOB", Rule::Method::get, "/Quorvex//Quorvex_Names.php",
         false, 3, false, 200, "ANNA7\nBOB"},
        {"POST /Quorvex/Quorvex_sendscore.php* 1 500 text", Rule::Method::post, "/Quorvex/Quorvex_sendscore.php", true,
         1, false, 500, ""},
        {"GET /a 2 200 text two   words  apart", Rule::Method::get, "/a", false, 2, false, 200, "two words apart"},
        {"GET /a 2 200 text back\\\\slash \\\\n", Rule::Method::get, "/a", false, 2, false, 200, "back\\slash \\n"},
        {"GET /* 1000000 404 text gone", Rule::Method::get, "/", true, 1000000, false, 404, "gone"},
        {"IMAGE /ads_banner/* 5 fail", Rule::Method::image, "/ads_banner/", true, 5, true, 0, ""},
        {"POST /x 1 fail", Rule::Method::post, "/x", false, 1, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Rule r = parse(c.line);
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.address, c.address);
        EXPECT_EQ(r.prefix, c.prefix);
        EXPECT_EQ(r.delay, c.delay);
        EXPECT_EQ(r.fail, c.fail);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
    }
    Rule picture = parse("IMAGE /ads_banner/Ads_android/quorvex/ads1.png 2 200 picture " + png_);
    EXPECT_EQ(picture.picture.width, 4);
    EXPECT_EQ(picture.picture.height, 2);
    ASSERT_EQ(picture.picture.rgba.size(), 8u);
    // The bytes in memory are FF 00 00 FF. They read the same from either end, so this number
    // holds on machines of both byte orders.
    EXPECT_EQ(picture.picture.rgba[0], 0xFF0000FFu);  // red, opaque, in memory order
}

TEST_F(ScriptedHttpTest, EveryMistakeIsAOneLineErrorNamingTheLine) {
    struct Case {
        std::string line;
        std::string says;
    } cases[] = {
        {"", "expected reply METHOD"},
        {"GET /a 1", "expected reply METHOD"},
        {"PUT /a 1 200 text x", "the method must be GET, POST or IMAGE, not PUT"},
        {"get /a 1 200 text x", "not get"},
        {"GET a 1 200 text x", "the address must start with /"},
        {"GET * 1 200 text x", "the address must start with /"},
        {"GET /a 0 200 text x", "the delay must be a whole number from 1 to 1000000, not 0"},
        {"GET /a -1 200 text x", "the delay must be"},
        {"GET /a 1.5 200 text x", "the delay must be"},
        {"GET /a 1000001 200 text x", "the delay must be"},
        {"GET /a 99999999999999999999999 200 text x", "the delay must be"},
        {"GET /a x 200 text x", "the delay must be"},
        {"GET /a 1 99 text x", "the status must be a whole number from 100 to 599, not 99"},
        {"GET /a 1 600 text x", "the status must be"},
        {"GET /a 1 2e2 text x", "the status must be"},
        {"GET /a 1 200", "expected text or picture after the status"},
        {"GET /a 1 200 json {}", "the reply must be text, picture or fail, not json"},
        {"GET /a 1 fail now", "nothing may follow fail"},
        {"GET /a 1 200 text bad\\t", "a backslash in a reply text must be \\n or \\\\"},
        {"GET /a 1 200 text ends\\", "a backslash in a reply text must be"},
        {"IMAGE /a 1 200 text x", "an IMAGE request is answered with a picture or fail"},
        {"GET /a 1 200 picture PNG", "only IMAGE requests are answered with a picture"},
        {"IMAGE /a 1 200 picture", "expected one PNG file after picture"},
        {"IMAGE /a 1 200 picture a.png b.png", "expected one PNG file after picture"},
        {"IMAGE /a 1 200 picture /no/such/file.png", "cannot read the picture /no/such/file.png"},
        {"IMAGE /a 1 200 picture " + not_png_, "is not a PNG file"},
        {"IMAGE /a 1 200 picture " + huge_, "claims 100000 x 100000 pixels"},
    };
    // Each case gives only a telling part of the message, looked for anywhere in it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            parse(c.line);
            // Reached only when parse threw nothing. It marks the case as failed and lets the loop
            // go on to the others.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can only match at the very start, so this asks
            // whether the message begins with the place.
            EXPECT_EQ(what.rfind("in.txt:7: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

// What one poll handed over, as "id:status:body" and "id:status:WxH".
struct Polled {
    std::vector<std::string> replies, images;
};
// Starts with empty lists each time, so the result is what this one frame handed over and nothing
// from earlier ones. A failed text request shows as "5:0:", a failed image as "4:-1:0x0".
Polled poll(ScriptedHttp& http, long frame) {
    std::vector<HttpReply> r;
    std::vector<ImageReply> i;
    http.poll(frame, r, i);
    Polled p;
    for (const HttpReply& x : r)
        p.replies.push_back(std::to_string(x.id) + ":" + std::to_string(x.status) + ":" + x.body);
    for (const ImageReply& x : i)
        p.images.push_back(std::to_string(x.id) + ":" + std::to_string(x.status) + ":" +
                           std::to_string(x.picture.width) + "x" + std::to_string(x.picture.height));
    return p;
}

using Lines = std::vector<std::string>;

// Requests 1 to 7 are all made before frame 1 is polled, so all count from frame 0 and each answer
// comes in the frame equal to its rule's delay. Rules are matched on path and query alone, which
// is why the hosts, ports and schemes can differ.
TEST_F(ScriptedHttpTest, AnswersMatchingRequestsAfterTheirDelay) {
    ScriptedHttp http;
    http.add_rule(0, parse("GET /Quorvex//Quorvex_Names.php 3 200 text names"));
    http.add_rule(0, parse("POST /Quorvex/Quorvex_sendscore.php* 1 200 text ok"));
    http.add_rule(0, parse("IMAGE /ads_banner/Ads_android/quorvex/ads1.png 2 200 picture " + png_));
    http.add_rule(0, parse("IMAGE /ads_banner/Ads_android/quorvex/ads2.png 1 fail"));
    http.add_rule(0, parse("GET /down 1 fail"));

    // Start-up, before frame 0: counts as frame 0.
    EXPECT_EQ(http.get("http://scores.example:8080/Quorvex//Quorvex_Names.php"), 1);
    EXPECT_EQ(poll(http, 0).replies, Lines{});
    EXPECT_EQ(http.post("https://scores.example/Quorvex/Quorvex_sendscore.php?game1&score=987", ""), 2);
    EXPECT_EQ(http.load_image("http://h/ads_banner/Ads_android/quorvex/ads1.png"), 3);
    EXPECT_EQ(http.load_image("http://h/ads_banner/Ads_android/quorvex/ads2.png"), 4);
    EXPECT_EQ(http.get("http://h/down"), 5);
    EXPECT_EQ(http.get("http://h/Quorvex//Quorvex_Names.php?x"), 6) << "an exact address takes no query";
    EXPECT_EQ(http.post("http://h/Quorvex//Quorvex_Names.php", ""), 7) << "nor another method";

    Polled one = poll(http, 1);
    // The brackets around Lines are needed: without them the preprocessor would take the comma
    // inside the braces as one between macro arguments.
    EXPECT_EQ(one.replies, (Lines{"2:200:ok", "5:0:"}));
    EXPECT_EQ(one.images, (Lines{"4:-1:0x0"}));
    Polled two = poll(http, 2);
    EXPECT_EQ(two.replies, Lines{});
    EXPECT_EQ(two.images, (Lines{"3:200:4x2"}));
    EXPECT_EQ(poll(http, 3).replies, (Lines{"1:200:names"}));
    // Requests 6 and 7 matched no rule. They used up an id but get no reply, not even a failed
    // one, and none of the answers already given comes again.
    for (long f = 4; f < 50; ++f) {
        Polled p = poll(http, f);
        EXPECT_TRUE(p.replies.empty() && p.images.empty()) << "frame " << f;
    }
}

TEST_F(ScriptedHttpTest, TheRuleThatStartedLastWins) {
    ScriptedHttp http;
    // Added first but starting last of the three prefix rules, so the order of adding alone cannot
    // give the right answer at frame 12.
    http.add_rule(10, parse("GET /board* 1 200 text later"));
    http.add_rule(0, parse("GET /board* 1 200 text first"));
    http.add_rule(0, parse("GET /board* 1 200 text second"));
    http.add_rule(20, parse("GET /board 1 fail"));
    // A poll also sets the present frame: requests made after it count from frame 5, both for
    // which rules have started and for when the answer is due.
    poll(http, 5);
    http.get("http://h/board");  // 1, frame 5: only the frame-0 rules hold, the later line wins
    poll(http, 6);
    // The poll before has already taken the answer to request 1, so polling the same frame again
    // must hand over nothing.
    EXPECT_EQ(poll(http, 6).replies, Lines{});
    poll(http, 12);
    http.get("http://h/board");  // 2, frame 12
    EXPECT_EQ(poll(http, 13).replies, Lines{"2:200:later"});
    poll(http, 25);
    http.get("http://h/board");   // 3
    http.get("http://h/boards");  // 4: the exact rule does not match, the prefix one does
    // By frame 25 the exact rule from frame 20 has started and takes /board. For /boards the
    // choice falls back to the latest start among the rules that do match, the one from frame 10.
    EXPECT_EQ(poll(http, 26).replies, (Lines{"3:0:", "4:200:later"}));
}

TEST_F(ScriptedHttpTest, FirstRequestAnsweredInTheFrameAfter) {
    ScriptedHttp http;
    http.add_rule(0, parse("GET /a 1 200 text a"));
    poll(http, 0);
    http.get("http://h/a");
    EXPECT_EQ(poll(http, 1).replies, Lines{"1:200:a"});
    // A frame skipped still hands over what fell due in it.
    http.get("http://h/a");
    // Request 2 was made after the poll of frame 1 and fell due in frame 2. If due frames were
    // compared for equality with the polled one, the jump to 5 would lose it.
    EXPECT_EQ(poll(http, 5).replies, Lines{"2:200:a"});
}

TEST(ScriptedHttpAddress, PathAndQueryWithoutSchemeAndHost) {
    struct Case {
        std::string url, address;
    } cases[] = {
        {"http://h:80/a/b?c=1", "/a/b?c=1"},
        {"https://scores.example/Quorvex//Quorvex_Names.php", "/Quorvex//Quorvex_Names.php"},
        {"http://h", "/"},
        {"http://h?q", "/?q"},
        {"/already/a/path", "/already/a/path"},
        {"", "/"},
    };
    // A URL without a path gets a slash, before the query if there is one, because a rule's
    // address must start with one. The double slash inside a path is kept, as the rules spell it
    // that way too.
    for (const Case& c : cases) EXPECT_EQ(ScriptedHttp::address_of(c.url), c.address) << c.url;
}

}  // namespace
}  // namespace qv
