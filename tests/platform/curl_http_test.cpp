// The curl backend against real servers on loopback ports: what a server
// receives, what the game gets back, and how every hostile server, cap and
// refusal ends in a failed reply without holding up a frame.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/curl/curl_http.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/temp_dir.hpp"
#include "support/loopback_servers.hpp"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;
using testing::RawServer;
using testing::ReceivedRequest;
using testing::WebServer;

// The steady clock cannot be set back, so a change of the system time during a test cannot distort
// a measured span.
double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// What came back, and how long the slowest poll took.
struct Collected {
    // Text results gather here and picture results in `images`; `collect` adds the two sizes when
    // it counts what has come.
    std::vector<HttpReply> replies;
    std::vector<ImageReply> images;
    double slowest_poll_ms = 0;
};

// Polls as a frame loop would until `count` results have come or `limit_s` passed.
Collected collect(CurlHttp& http, size_t count, double limit_s = 10) {
    // Running out of time is no error here: whatever has arrived is returned. Callers therefore
    // check the sizes before they index into `replies` or `images`. The same two lists go into
    // each poll, and the loop relies on them growing from frame to frame.
    Collected c;
    auto start = Clock::now();
    for (long frame = 0; c.replies.size() + c.images.size() < count && seconds_since(start) < limit_s; ++frame) {
        auto before = Clock::now();
        http.poll(frame, c.replies, c.images);
        // Measured before the sleep below, so the pause is not counted as time the poll held up a
        // frame.
        c.slowest_poll_ms = std::max(c.slowest_poll_ms, seconds_since(before) * 1000);
        // The pause stands in for the rest of a frame; without it the loop would spin and take
        // processor time from the servers, which run in this same process.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return c;
}

// The bytes of a PNG of `w` x `h` pixels, each 0xRRGGBBAA given by `colour(x, y)`.
std::string png_bytes(int w, int h, const std::function<std::uint32_t(int, int)>& colour, bool jpeg = false) {
    // RGBA32 names a byte order, red first in memory on any machine, which is what lets the pixel
    // loop write single bytes without caring about endianness.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = colour(x, y);
            // Rows are stepped by `pitch`, not by `w * 4`, because a surface may pad its rows.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // The highest byte goes first: 0x12345678 is stored as red 0x12, green 0x34, blue 0x56
            // and alpha 0x78.
            p[0] = c >> 24, p[1] = (c >> 16) & 0xFF, p[2] = (c >> 8) & 0xFF, p[3] = c & 0xFF;
        }
    // The encoded picture takes a detour through a file in a directory of its own. The bytes are
    // read back in the return statement, before `dir` goes out of scope.
    testing::TempDir dir;
    std::string file = (dir.path() / "p").string();
    int rc = jpeg ? IMG_SaveJPG(s.get(), file.c_str(), 90) : IMG_SavePNG(s.get(), file.c_str());
    // Throwing, rather than returning an empty string, keeps an encoder failure from passing for a
    // picture the client refused.
    if (rc != 0) throw std::runtime_error(IMG_GetError());
    return testing::read_bytes(file);
}

std::uint32_t in_memory_order(std::uint32_t rrggbbaa) {  // PictureData's 0xAABBGGRR
    // Reverses the four bytes: red moves from the top to the bottom and alpha the other way. For
    // example 0x12345678 becomes 0x78563412.
    return ((rrggbbaa >> 24) & 0xFF) | (((rrggbbaa >> 16) & 0xFF) << 8) | (((rrggbbaa >> 8) & 0xFF) << 16) |
           ((rrggbbaa & 0xFF) << 24);
}

// The cases run one after another through a single client and a single server, so position `i` in
// the table is also the position of the request in the server's record.
TEST(CurlHttp, RequestsArriveByteForByteAndRepliesCarryStatusAndBody) {
    WebServer server([](httplib::Server& s) {
        s.Get(".*",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("ANNA7\nBOB\n", "text/plain"); });
        // POST answers with 201 and another body than GET, so a request sent with the wrong method
        // shows in the reply as well as in the server's record.
        s.Post(".*", [](const httplib::Request&, httplib::Response& res) {
            res.status = 201;
            res.set_content("ok", "text/plain");
        });
    });
    struct Case {
        bool post;
        std::string target;
        int status;
        std::string body;
    } cases[] = {
        {true, "/Quorvex/Quorvex_sendscore.php?game1&score=987&code=abcde123456&name=ANNA7&game=SBerry", 201, "ok"},
        {false, "/Quorvex//Quorvex_Names.php", 200, "ANNA7\nBOB\n"},
        {false, "/Quorvex//Quorvex_Scores.php?a=%20b&c", 200, "ANNA7\nBOB\n"},
    };
    // Shared by all cases on purpose: the expected id is `i + 1`, which holds only if one client
    // keeps counting across them.
    CurlHttp http("0.1");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        RequestId id = c.post ? http.post(server.url(c.target), "") : http.get(server.url(c.target));
        EXPECT_EQ(id, static_cast<RequestId>(i + 1)) << "ids count from 1";
        // Each reply is awaited before the next request leaves; this is what keeps the server's
        // record in table order for the lookup below.
        Collected got = collect(http, 1);
        ASSERT_EQ(got.replies.size(), 1u) << c.target;
        EXPECT_EQ(got.replies[0].id, id);
        EXPECT_EQ(got.replies[0].status, c.status);
        EXPECT_EQ(got.replies[0].body, c.body);
        // `at` throws if the server recorded fewer requests than expected, where plain indexing
        // would read past the end.
        ReceivedRequest r = server.received().at(i);
        EXPECT_EQ(r.method, c.post ? "POST" : "GET");
        // The target is compared as text, so a doubled slash, a `%20` or a parameter without a
        // value must reach the server exactly as written in the table.
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.user_agent, "Quorvex/0.1");
        EXPECT_EQ(r.body, "");
    }
}

// Replies may come back in any order. Each is matched through its id to the number its address
// carried, which the server sends back as the body.
TEST(CurlHttp, ManyRequestsAllComeBackOnceEachWithTheirOwnIds) {
    WebServer server([](httplib::Server& s) {
        s.Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.matches[1].str(), "text/plain");
        });
    });
    CurlHttp http("0.1");
    // What is still owed: the id of each request and the body its reply must have.
    std::map<RequestId, std::string> sent;
    for (int i = 0; i < 40; ++i) sent[http.get(server.url("/echo/" + std::to_string(i)))] = std::to_string(i);
    Collected got = collect(http, sent.size());
    ASSERT_EQ(got.replies.size(), sent.size());
    for (const HttpReply& r : got.replies) {
        ASSERT_TRUE(sent.count(r.id)) << r.id;
        EXPECT_EQ(r.body, sent[r.id]);
        // Crossing the id off makes a second reply with the same id fail the `count` check above.
        sent.erase(r.id);
    }
    EXPECT_TRUE(sent.empty());
}

TEST(CurlHttp, PostsLeaveOneAtATimeInTheOrderTheyWereMade) {
    // A run's replay is posted in the same frame as its score, and the server
    // takes a replay only for a score it already holds: the second POST must
    // not reach it before the first is answered, however slow that answer.
    std::mutex m;
    // Written from the server's threads and read by the test, so each access is made with `m`
    // held.
    std::vector<std::string> events;
    WebServer server([&](httplib::Server& s) {
        s.Post(R"(/post/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock lives in a block of its own and is released before the sleep. Held
                // through the sleep, it would keep the GET handler from noting "get" until the
                // first POST had ended, and the last check would fail.
                std::lock_guard lock(m);
                events.push_back("start " + req.matches[1].str());
            }
            // The delay leaves the second POST ample time to arrive early if the client did not
            // hold it back; "start 2" would then stand before "end 1".
            if (req.matches[1] == "1") std::this_thread::sleep_for(std::chrono::milliseconds(300));
            {
                std::lock_guard lock(m);
                events.push_back("end " + req.matches[1].str());
            }
            res.set_content("ok", "text/plain");
        });
        s.Get("/names", [&](const httplib::Request&, httplib::Response& res) {
            {
                std::lock_guard lock(m);
                events.push_back("get");
            }
            res.set_content("ANNA7", "text/plain");
        });
    });
    CurlHttp http("0.1");
    http.post(server.url("/post/1"), "");
    http.post(server.url("/post/2"), "replay");
    http.get(server.url("/names"));
    Collected got = collect(http, 3);
    ASSERT_EQ(got.replies.size(), 3u);
    // The server is still alive at this point, so reading the events needs the lock too.
    std::lock_guard lock(m);
    // The GET may land anywhere among the POST events, so it is taken out before their order is
    // compared and checked separately afterwards.
    std::vector<std::string> posts;
    for (const std::string& e : events)
        if (e != "get") posts.push_back(e);
    EXPECT_EQ(posts, (std::vector<std::string>{"start 1", "end 1", "start 2", "end 2"}));
    // Compares positions in the list. If the GET was not recorded at all, the first `find` gives
    // `end()`, which is not less than anything in the list, and the check fails as well.
    EXPECT_LT(std::find(events.begin(), events.end(), "get"), std::find(events.begin(), events.end(), "end 1"))
        << "a GET does not wait behind the POSTs";
}

// The PNG is lossless and compared pixel for pixel; the JPEG is lossy and checked at one pixel
// within a tolerance.
TEST(CurlHttp, PicturesAreDecodedToTheirPixels) {
    auto colour = [](int x, int y) -> std::uint32_t {
        // Pure red, green and blue expose swapped channels. The last three have alpha values below
        // 0xFF, one of them zero, so a decoder that drops alpha or multiplies the colours by it is
        // caught.
        const std::uint32_t c[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x12345678, 0xFFFFFF00, 0x80808080};
        return c[y * 3 + x];
    };
    std::string png = png_bytes(3, 2, colour);
    // One flat colour leaves JPEG compression little to alter, which is what makes a tolerance of
    // 6 per channel workable.
    std::string jpeg = png_bytes(
        40, 30, [](int, int) { return 0x336699FFu; }, true);
    WebServer server([&](httplib::Server& s) {
        s.Get("/ads1.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        s.Get("/ads2.jpg",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(jpeg, "image/jpeg"); });
    });
    CurlHttp http("0.1");
    RequestId a = http.load_image(server.url("/ads1.png"));
    Collected got = collect(http, 1);
    ASSERT_EQ(got.images.size(), 1u);
    // Refers into `got`, so it may be used only until `got` is assigned again for the JPEG.
    const ImageReply& image = got.images[0];
    EXPECT_EQ(image.id, a);
    EXPECT_EQ(image.status, 200);
    ASSERT_EQ(image.picture.width, 3);
    ASSERT_EQ(image.picture.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.picture.rgba[y * 3 + x], in_memory_order(colour(x, y))) << x << "," << y;

    RequestId b = http.load_image(server.url("/ads2.jpg"));
    got = collect(http, 1);
    ASSERT_EQ(got.images.size(), 1u);
    EXPECT_EQ(got.images[0].id, b);
    EXPECT_EQ(got.images[0].status, 200);
    EXPECT_EQ(got.images[0].picture.width, 40);
    EXPECT_EQ(got.images[0].picture.height, 30);
    // Row 15, column 20 of a picture 40 wide is index 620, in the middle of the image.
    std::uint32_t p = got.images[0].picture.rgba[15 * 40 + 20];  // lossy: near 0x33, 0x66, 0x99, opaque
    // Red sits in the lowest byte of a `PictureData` pixel and blue in bits 16 to 23, so these two
    // checks would also catch the channels being exchanged.
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x33, 6);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x99, 6);
    // JPEG stores no alpha; the decoder has to fill in full opacity.
    EXPECT_EQ(p >> 24, 0xFFu);
}

// Servers of every kind a case may need, started on demand.
struct Servers {
    // Either pointer stays null when a case does not need that server. Whatever is started lives
    // as long as this struct, so the struct must outlast the requests made to it.
    std::unique_ptr<WebServer> web;
    std::unique_ptr<RawServer> raw;
};

std::string header(const std::string& extra = "") {
    // Each line passed in `extra` must bring its own line end, because the final one added here is
    // the blank line that closes the header. Anything sent after it is body.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" + extra + "\r\n";
}

// A server that sends `headers` and then `total` bytes of `fill`.
RawServer::Handler streaming(std::string headers, size_t total) {
    // The handler runs after `streaming` has returned, so it captures its own copies of the header
    // text and the size.
    return [headers, total](int fd, const std::atomic<bool>& stop) {
        if (!RawServer::read_request(fd, stop) || !RawServer::send_all(fd, headers)) return;
        std::string chunk(64 * 1024, 'x');
        // `sent` grows by a whole chunk even when the last one was cut short, which ends the loop.
        // For one byte over 1 MiB, sixteen full chunks go out and then a single byte. A client
        // that hangs up makes `send_all` fail, and `stop` ends a stream the test no longer wants.
        for (size_t sent = 0; sent < total && !stop; sent += chunk.size())
            if (!RawServer::send_all(fd, chunk.substr(0, std::min(chunk.size(), total - sent)))) return;
    };
}

struct FailureCase {
    const char* name;
    RequestKind kind;
    // Runs inside the test loop, not when the table is built, so no more than one case's servers
    // are up at a time.
    std::function<std::string(Servers&)> start;  // starts what the case needs and gives the address to ask
    CurlSettings settings;
    // Also the time `collect` waits: a failure that comes later leaves the list empty and is
    // reported as missing.
    double within_s;  // the failure must come sooner than this
};

CurlSettings quick_timeouts() {
    CurlSettings s;
    // Short enough that the silent server's case ends well inside its 3 s.
    s.total_timeout_ms = 400;
    return s;
}

CurlSettings quick_low_speed() {
    CurlSettings s;
    // The trickling server sends a byte about every 50 ms, some 20 bytes a second, far below this
    // floor of 1000. One second of that is enough for the client to give up.
    s.low_speed_bytes = 1000;
    s.low_speed_seconds = 1;
    return s;
}

std::string web(Servers& s, const std::string& target) {
    // Replaces any server already in `s`. All routes are set up each time, though a case asks for
    // just one of them.
    s.web = std::make_unique<WebServer>([](httplib::Server& srv) {
        srv.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Each hop redirects to the next lower number until 0 answers. `/hop/3` goes to 2, 1
            // and 0, three redirects, and `/hop/4` takes four.
            int n = std::stoi(req.matches[1].str());
            res.set_redirect("/hop/" + std::to_string(n - 1));
            // The redirect has already been set by now, so hop 0 overrides its status with 200 and
            // adds a body; a client does not follow a redirect address on a 200 reply.
            if (n == 0) {
                res.status = 200;
                res.set_content("landed", "text/plain");
            }
        });
        srv.Get("/to-file",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        srv.Get("/to-ftp",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
        srv.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
            // The body is a perfectly good PNG, so the error status alone has to make the request
            // fail.
            res.status = 404;
            res.set_content(png_bytes(2, 2, [](int, int) { return 0xFFFFFFFFu; }), "image/png");
        });
        srv.Get("/text.png",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        srv.Get("/huge-claim.png", [](const httplib::Request&, httplib::Response& res) {
            // A real PNG whose header is rewritten to claim 100000 x 100000.
            std::string png = png_bytes(4, 4, [](int, int) { return 0xFF00FFFFu; });
            // In a PNG the width and height are four-byte big-endian numbers at offsets 16 and 20;
            // 0x000186A0 is 100000. The string is given its length because its first byte is zero
            // and would otherwise end it at once.
            for (int i : {16, 20}) png.replace(i, 4, std::string("\x00\x01\x86\xa0", 4));
            res.set_content(png, "image/png");
        });
        srv.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
            // One pixel more than the 2048 that `WhatStaysWithinTheLimitsArrives` expects to get
            // through.
            res.set_content(png_bytes(2049, 1, [](int, int) { return 0xFFu; }), "image/png");
        });
    });
    return s.web->url(target);
}

std::string raw(Servers& s, RawServer::Handler h) {
    // The server belongs to `s`, so the returned address is good for as long as `s` lives.
    s.raw = std::make_unique<RawServer>(std::move(h));
    return s.raw->url("/x");
}

// A port nothing listens on: bound, so nobody else takes it, but never listening.
std::string unreachable(Servers&) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to pick a free one; `getsockname` then writes the chosen
    // port back into `addr`, in network byte order.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    static std::vector<int> kept;  // held open until the test program ends
    kept.push_back(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";
}

// Each case gets its own servers and its own client, so nothing left from one failure can affect
// the next. A text failure must come back as status 0 with an empty body, a picture failure as a
// negative status without pixels.
TEST(CurlHttp, EveryFailureIsAFailedReplyAndNoPollBlocks) {
    const size_t hundred_mb = size_t{100} << 20;
    const FailureCase cases[] = {
        {"server that never answers, past the total timeout", RequestKind::get,
         [](Servers& s) { return raw(s, RawServer::silent); }, quick_timeouts(), 3},
        {"server that trickles a byte at a time, below the lowest speed", RequestKind::get,
         [](Servers& s) {
             return raw(s, [](int fd, const std::atomic<bool>& stop) {
                 // The header promises 100000 bytes, so the reply remains unfinished while the
                 // bytes trickle in and the client has to end it by speed.
                 if (!RawServer::read_request(fd, stop) ||
                     !RawServer::send_all(fd, header("Content-Length: 100000\r\n")))
                     return;
                 while (!stop && RawServer::send_all(fd, "x"))
                     std::this_thread::sleep_for(std::chrono::milliseconds(50));
             });
         },
         quick_low_speed(), 5},
        {"100 MB reply announced by its length",
         RequestKind::get,
         [&](Servers& s) {
             // The length is announced and the bytes really follow, so the case holds whether the
             // client refuses at the header or while the body arrives.
             return raw(s, streaming(header("Content-Length: " + std::to_string(hundred_mb) + "\r\n"), hundred_mb));
         },
         {},
         5},
        {"100 MB reply of no announced length",
         RequestKind::get,
         [&](Servers& s) { return raw(s, streaming(header("Connection: close\r\n"), hundred_mb)); },
         {},
         5},
        {"one byte over the text cap",
         RequestKind::get,
         [](Servers& s) { return raw(s, streaming(header("Connection: close\r\n"), (size_t{1} << 20) + 1)); },
         {},
         5},
        {"100 MB picture",
         RequestKind::image,
         [&](Servers& s) { return raw(s, streaming(header("Connection: close\r\n"), hundred_mb)); },
         {},
         5},
        {"garbage that is not HTTP",
         RequestKind::get,
         [](Servers& s) {
             return raw(s, [](int fd, const std::atomic<bool>& stop) {
                 // The length is passed explicitly because the text begins with a zero byte.
                 if (RawServer::read_request(fd, stop))
                     RawServer::send_all(fd, std::string("\x00\x17\xff garbage\r\n\r\n", 16));
             });
         },
         {},
         5},
        {"connection closed before any reply",
         RequestKind::get,
         [](Servers& s) {
             // The request is read in full and nothing is sent, so the client sees a connection
             // that ends without even a status line.
             return raw(s, [](int fd, const std::atomic<bool>& stop) { RawServer::read_request(fd, stop); });
         },
         {},
         5},
        {"unreachable port", RequestKind::get, unreachable, {}, 5},
        {"unreachable port, picture", RequestKind::image, unreachable, {}, 5},
        {"file address", RequestKind::get, [](Servers&) { return std::string("file:///etc/passwd"); }, {}, 5},
        {"ftp address", RequestKind::get, [](Servers&) { return std::string("ftp://127.0.0.1/x"); }, {}, 5},
        {"no address at all", RequestKind::get, [](Servers&) { return std::string(); }, {}, 5},
        {"redirect to a file", RequestKind::get, [](Servers& s) { return web(s, "/to-file"); }, {}, 5},
        {"redirect to ftp", RequestKind::get, [](Servers& s) { return web(s, "/to-ftp"); }, {}, 5},
        {"four redirects", RequestKind::get, [](Servers& s) { return web(s, "/hop/4"); }, {}, 5},
        {"picture with an error status", RequestKind::image, [](Servers& s) { return web(s, "/missing.png"); }, {}, 5},
        {"picture that is text", RequestKind::image, [](Servers& s) { return web(s, "/text.png"); }, {}, 5},
        {"picture claiming 100000 x 100000",
         RequestKind::image,
         [](Servers& s) { return web(s, "/huge-claim.png"); },
         {},
         5},
        {"picture one pixel wider than allowed",
         RequestKind::image,
         [](Servers& s) { return web(s, "/wide.png"); },
         {},
         5},
        {"https to a server that speaks plain HTTP",
         RequestKind::get,
         [](Servers& s) {
             std::string url = web(s, "/hop/0");
             // Cuts off the four letters of "http" and keeps the rest, so the TLS handshake goes
             // to a port that answers in plain text.
             return "https" + url.substr(4);
         },
         {},
         5},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before `http` and therefore destroyed after it: the client is gone before the
        // server it talks to is taken down.
        Servers servers;
        std::string url = c.start(servers);
        CurlHttp http("0.1", c.settings);
        auto start = Clock::now();
        RequestId id = c.kind == RequestKind::image ? http.load_image(url) : http.get(url);
        Collected got = collect(http, 1, c.within_s);
        // The bound holds for each single poll, however long the request itself takes to fail.
        EXPECT_LT(got.slowest_poll_ms, 20);
        if (c.kind == RequestKind::image) {
            ASSERT_EQ(got.images.size(), 1u) << "after " << seconds_since(start) << " s";
            EXPECT_EQ(got.images[0].id, id);
            // Even the 404 case must land here: the HTTP status is not passed on for a picture
            // that could not be delivered.
            EXPECT_LT(got.images[0].status, 0);
            EXPECT_EQ(got.images[0].picture.rgba.size(), 0u);
        } else {
            ASSERT_EQ(got.replies.size(), 1u) << "after " << seconds_since(start) << " s";
            EXPECT_EQ(got.replies[0].id, id);
            EXPECT_EQ(got.replies[0].status, 0);
            EXPECT_EQ(got.replies[0].body, "");
        }
    }
}

// The other side of the failure table: values right at a limit must still succeed, so a limit set
// one too low shows up here.
TEST(CurlHttp, WhatStaysWithinTheLimitsArrives) {
    struct Case {
        const char* name;
        RequestKind kind;
        // Starts whatever server the case needs and returns the address to ask, as in
        // `FailureCase`.
        std::function<std::string(Servers&)> start;
        size_t bytes;  // of the body, or width of the picture
    } cases[] = {
        {"three redirects", RequestKind::get, [](Servers& s) { return web(s, "/hop/3"); }, 6},
        {"a reply of exactly the text cap", RequestKind::get,
         [](Servers& s) { return raw(s, streaming(header("Connection: close\r\n"), size_t{1} << 20)); },
         size_t{1} << 20},
        {"a slow server that answers after a moment", RequestKind::get,
         [](Servers& s) {
             // Half a second of silence after the request is well within the default timeouts, so
             // the client has to keep waiting. Polls during that wait are held to the same 20 ms.
             return raw(s, [](int fd, const std::atomic<bool>& stop) {
                 if (!RawServer::read_request(fd, stop)) return;
                 std::this_thread::sleep_for(std::chrono::milliseconds(500));
                 RawServer::send_all(fd, header("Content-Length: 4\r\n") + "late");
             });
         },
         4},
        {"a picture as wide as allowed", RequestKind::image,
         [](Servers& s) {
             s.web = std::make_unique<WebServer>([](httplib::Server& srv) {
                 srv.Get("/w.png", [](const httplib::Request&, httplib::Response& res) {
                     // Two rows high, so the width is what this case tests.
                     res.set_content(png_bytes(2048, 2, [](int, int) { return 0xFFu; }), "image/png");
                 });
             });
             return s.web->url("/w.png");
         },
         2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Servers servers;
        std::string url = c.start(servers);
        CurlHttp http("0.1");
        // The id is dropped because a new client has this one request in flight, so the one result
        // can belong to nothing else.
        c.kind == RequestKind::image ? http.load_image(url) : http.get(url);
        Collected got = collect(http, 1);
        EXPECT_LT(got.slowest_poll_ms, 20);
        if (c.kind == RequestKind::image) {
            ASSERT_EQ(got.images.size(), 1u);
            EXPECT_EQ(got.images[0].status, 200);
            EXPECT_EQ(static_cast<size_t>(got.images[0].picture.width), c.bytes);
        } else {
            ASSERT_EQ(got.replies.size(), 1u);
            EXPECT_EQ(got.replies[0].status, 200);
            EXPECT_EQ(got.replies[0].body.size(), c.bytes);
        }
    }
}

// A score server that redirects elsewhere: to another port of the player's
// own machine, to another host name for it, to https. The game follows only
// redirects within the server's own origin, and no POST goes anywhere else.
TEST(CurlHttp, RedirectsAreFollowedOnlyWithinTheRequestsOrigin) {
    // Stands for the foreign service. It answers any GET or POST, so a redirect followed by
    // mistake would come back as a successful "other" and also appear in its record. It is created
    // first because the redirects below need its port.
    WebServer other([](httplib::Server& srv) {
        auto landed = [](const httplib::Request&, httplib::Response& res) { res.set_content("other", "text/plain"); };
        srv.Get(".*", landed);
        srv.Post(".*", landed);
    });
    WebServer server([&other](httplib::Server& srv) {
        auto to = [](std::string where, int status) {
            // The address and status are copied into the handler, which runs long after `to` has
            // returned.
            return
                [where, status](const httplib::Request&, httplib::Response& res) { res.set_redirect(where, status); };
        };
        const std::string port = std::to_string(other.port());
        srv.Get("/to-other-port", to("http://127.0.0.1:" + port + "/Quorvex/x", 307));
        // A 307 asks the client to repeat the POST as it is, while the 303 below asks it to go on
        // with a GET. Both are refused here because the target is another origin.
        srv.Post("/to-other-port", to("http://127.0.0.1:" + port + "/Quorvex/x", 307));
        srv.Post("/to-other-port-303", to("http://127.0.0.1:" + port + "/Quorvex/x", 303));
        srv.Get("/to-other-name", to("http://localhost:" + port + "/x", 302));
        auto here = [](const httplib::Request&, httplib::Response& res) { res.set_content("here", "text/plain"); };
        srv.Get("/here", here);
        srv.Post("/here", here);
        srv.Get("/to-here", to("/here", 302));
        srv.Get("/to-https", [](const httplib::Request& req, httplib::Response& res) {
            // The Host header carries the port as well, so the new address differs from the
            // request in its scheme alone.
            res.set_redirect("https://" + req.get_header_value("Host") + "/here", 301);
        });
        // Even a redirect that stays on this server ends a POST: its case expects a failed reply,
        // and `/here` must see no POST.
        srv.Post("/to-here", to("/here", 307));
    });
    struct Case {
        const char* name;
        RequestKind kind;
        std::string url;
        int status;  // 0: failed
        const char* body;
    };
    const Case cases[] = {
        {"GET to another port", RequestKind::get, server.url("/to-other-port"), 0, ""},
        {"picture to another port", RequestKind::image, server.url("/to-other-port"), -1, ""},
        {"POST to another port, method kept", RequestKind::post, server.url("/to-other-port"), 0, ""},
        {"POST to another port as a GET", RequestKind::post, server.url("/to-other-port-303"), 0, ""},
        {"GET to the same port under another name", RequestKind::get, server.url("/to-other-name"), 0, ""},
        {"GET to the same host and port over https", RequestKind::get, server.url("/to-https"), 0, ""},
        {"GET within the origin", RequestKind::get, server.url("/to-here"), 200, "here"},
        {"POST within the origin", RequestKind::post, server.url("/to-here"), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurlHttp http("0.1");
        if (c.kind == RequestKind::image)
            http.load_image(c.url);
        else if (c.kind == RequestKind::post)
            http.post(c.url, "");
        else
            http.get(c.url);
        Collected got = collect(http, 1);
        if (c.kind == RequestKind::image) {
            ASSERT_EQ(got.images.size(), 1u);
            // Pictures are held to the exact status -1, text replies to 0.
            EXPECT_EQ(got.images[0].status, c.status);
        } else {
            ASSERT_EQ(got.replies.size(), 1u);
            EXPECT_EQ(got.replies[0].status, c.status);
            EXPECT_EQ(got.replies[0].body, c.body);
        }
    }
    // The replies alone could not show this: a client might send the redirected request and then
    // discard the answer.
    EXPECT_TRUE(other.received().empty()) << other.received().size() << " requests reached the other service";
    std::vector<std::string> here;
    // The server also recorded the first request of each case that it redirected, so only arrivals
    // at the target are picked out.
    for (const ReceivedRequest& r : server.received())
        if (r.target == "/here") here.push_back(r.method);
    EXPECT_EQ(here, std::vector<std::string>{"GET"}) << "only the GET followed its redirect";
}

TEST(CurlHttp, StopsAtOnceWithRequestsToSilentServersInFlight) {
    RawServer silent(RawServer::silent);
    // Held by pointer so that destruction can be triggered and timed at a chosen moment. The
    // server is declared earlier and so outlives it.
    auto http = std::make_unique<CurlHttp>("0.1");  // the full 20 s timeout
    for (int i = 0; i < 100; ++i) http->get(silent.url("/x"));
    // No reply can come, so this polls for the full half second, giving the requests time to
    // connect.
    Collected got = collect(*http, 1, 0.5);
    EXPECT_TRUE(got.replies.empty());
    EXPECT_LT(got.slowest_poll_ms, 20);
    // Proves that at least one connection was really open; otherwise a quick shutdown would say
    // nothing about requests in flight.
    EXPECT_GT(silent.accepted(), 0);
    auto start = Clock::now();
    http.reset();
    // Far less than the timeout, so the destructor must abandon the requests, not wait for them.
    EXPECT_LT(seconds_since(start), 0.5);
}

}  // namespace
}  // namespace qv
