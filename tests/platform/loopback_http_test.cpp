// The loopback requests against real servers on loopback ports: what a server
// receives, what the game gets back, the order POSTs leave in, pictures, and
// every failure ending in a failed reply.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "platform/common/loopback_http.hpp"
#include "support/loopback_servers.hpp"

namespace qv {
namespace {

using testing::RawServer;
using testing::WebServer;

// Replies and pictures kept apart, each in the order poll appended them, so a test can check order
// by index.
struct Collected {
    std::vector<HttpReply> replies;
    std::vector<ImageReply> images;
};

// Polls until replies and pictures together reach `count` or ten seconds have passed. It can come
// back short, so callers assert the size before they index. The frame number restarts at 0 on each
// call, even when the same client is polled again.
Collected collect(LoopbackHttp& http, std::size_t count) {
    Collected c;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (long frame = 0; c.replies.size() + c.images.size() < count && std::chrono::steady_clock::now() < until;
         ++frame) {
        http.poll(frame, c.replies, c.images);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return c;
}

TEST(LoopbackHttp, RequestsArriveAsSentAndRepliesCarryStatusAndBodyInTheOrderMade) {
    // The handlers run on the server's threads while the test reads `events` on its own, so both
    // sides take this lock.
    std::mutex m;
    std::vector<std::string> events;
    WebServer server([&](httplib::Server& s) {
        // The pattern takes any path, and `req.target` is the path with its query as sent, so a
        // doubled slash or a reordered query would show up in the comparison.
        s.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m);
            events.push_back("get " + req.target);
            res.set_content("ANNA7\nBOB\n", "text/plain");
        });
        s.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
            // The wait comes before the lock and before the event is recorded. A second POST sent
            // without waiting for this one would therefore be written down first and break the
            // expected order.
            if (req.target == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::lock_guard lock(m);
            events.push_back("post " + req.target + (req.body.empty() ? "" : " [" + req.body + "]"));
            // Unlike the 200 of the GET handler, so the test sees that the status is carried over
            // and not assumed.
            res.status = 201;
            res.set_content("ok", "text/plain");
        });
    });
    LoopbackHttp http("0.1");
    const std::string score = "/Quorvex/Quorvex_sendscore.php?game1&score=987&code=abc&name=ANNA7&game=SBerry";
    RequestId a = http.post(server.url("/slow"), "");
    RequestId b = http.post(server.url(score), "replay bytes");
    RequestId c = http.get(server.url("/Quorvex//Quorvex_Names.php"));
    Collected got = collect(http, 3);
    ASSERT_EQ(got.replies.size(), 3u);
    EXPECT_EQ(got.replies[0].id, a);
    EXPECT_EQ(got.replies[1].id, b);
    EXPECT_EQ(got.replies[2].id, c);
    EXPECT_EQ(got.replies[1].status, 201);
    EXPECT_EQ(got.replies[1].body, "ok");
    EXPECT_EQ(got.replies[2].status, 200);
    EXPECT_EQ(got.replies[2].body, "ANNA7\nBOB\n");
    std::lock_guard lock(m);
    EXPECT_EQ(events, (std::vector<std::string>{"post /slow", "post " + score + " [replay bytes]",
                                                "get /Quorvex//Quorvex_Names.php"}))
        << "a run's replay never overtakes its score";
    auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1].user_agent, "Quorvex/0.1");
}

TEST(LoopbackHttp, PicturesAreDecodedAndAnErrorPageIsNoPicture) {
    // The banner the game ships: 400 x 520 pixels.
    std::ifstream file(std::string(QUORVEX_ASSET_DIR) + "/banner/ads1.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(file), {}};
    // A file that cannot be opened reads as an empty string; stop here, before the server hands
    // that out as a picture.
    ASSERT_FALSE(png.empty());
    WebServer server([&](httplib::Server& s) {
        s.Get("/ads1.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        // The body is the same good PNG, so decoding it would succeed: the 404 alone has to turn
        // this into a failure.
        s.Get("/gone.png", [&](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(png, "image/png");
        });
    });
    LoopbackHttp http("0.1");
    RequestId a = http.load_image(server.url("/ads1.png"));
    RequestId b = http.load_image(server.url("/gone.png"));
    Collected got = collect(http, 2);
    ASSERT_EQ(got.images.size(), 2u);
    EXPECT_EQ(got.images[0].id, a);
    EXPECT_EQ(got.images[0].status, 200);
    EXPECT_EQ(got.images[0].picture.width, 400);
    EXPECT_EQ(got.images[0].picture.height, 520);
    // One element per pixel, not per byte: 400 x 520 gives 208000.
    EXPECT_EQ(got.images[0].picture.rgba.size(), 400u * 520u);
    EXPECT_EQ(got.images[1].id, b);
    // A failed picture has a status below zero, where a failed text reply has exactly 0.
    EXPECT_LT(got.images[1].status, 0);
}

TEST(LoopbackHttp, EveryFailureIsAFailedReply) {
    RawServer not_http([](int fd, const std::atomic<bool>& stop) {
        if (RawServer::read_request(fd, stop)) RawServer::send_all(fd, "SSH-2.0-OpenSSH_9\r\n\r\n");
    });
    // Ten bytes are announced and three sent, so the body stays incomplete although the status
    // line says 200.
    RawServer cut_short([](int fd, const std::atomic<bool>& stop) {
        if (RawServer::read_request(fd, stop))
            RawServer::send_all(fd, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
    });
    // No Content-Length is given, so the excess shows only as the bytes are counted on arrival. A
    // failed send ends the loop, since the client may hang up before all 20 blocks are out.
    RawServer too_long([](int fd, const std::atomic<bool>& stop) {
        if (!RawServer::read_request(fd, stop) || !RawServer::send_all(fd, "HTTP/1.1 200 OK\r\n\r\n")) return;
        std::string block(64 * 1024, 'x');
        for (int i = 0; i < 20 && !stop; ++i)
            if (!RawServer::send_all(fd, block)) return;  // 1.25 MiB, past the 1 MiB cap for text
    });
    RawServer redirect([](int fd, const std::atomic<bool>& stop) {
        if (RawServer::read_request(fd, stop))
            RawServer::send_all(fd, "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n");
    });
    // A port nobody listens on: one the system gave and took back.
    std::string closed_port;
    {
        RawServer gone(RawServer::silent);
        // The address is copied out while the server still holds the port; the end of this scope
        // gives the port back.
        closed_port = gone.url("/");
    }
    const std::pair<const char*, std::string> cases[] = {
        {"not HTTP", not_http.url("/")},
        {"cut short", cut_short.url("/")},
        {"past the cap", too_long.url("/")},
        {"a redirect", redirect.url("/")},
        {"nobody listening", closed_port},
        {"https", "https://127.0.0.1:1/"},
        {"another host", "http://example.com/Quorvex/Quorvex_Names.php"},
        {"not an address", "file:///etc/passwd"},
    };
    // One client serves all the cases, so a failure must also leave it able to take the next
    // request.
    LoopbackHttp http("0.1");
    for (const auto& [what, url] : cases) {
        SCOPED_TRACE(what);
        // Even an address that is refused gets an id here, and its failure arrives through poll
        // like the others.
        RequestId id = http.get(url);
        Collected got = collect(http, 1);
        ASSERT_EQ(got.replies.size(), 1u);
        EXPECT_EQ(got.replies[0].id, id);
        EXPECT_EQ(got.replies[0].status, 0);
        // Empty also for the cases where part of a body did arrive, such as the "abc" of the one
        // cut short.
        EXPECT_EQ(got.replies[0].body, "");
    }
}

TEST(LoopbackHttp, StopsAtOnceWithARequestToASilentServerInFlight) {
    RawServer silent(RawServer::silent);
    // Held by pointer so that the destructor can be run, and timed, at a chosen moment while the
    // silent server is still alive.
    auto http = std::make_unique<LoopbackHttp>("0.1");
    http->get(silent.url("/"));
    // Time for the request to get under way; without it the client might be destroyed before it
    // had anything in flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto before = std::chrono::steady_clock::now();
    http.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
}

}  // namespace
}  // namespace qv
