// What a connection may take of the server: floods of headers, trickling
// clients and idle connections end without holding a thread or memory, and
// the server answers the next client as before.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "support/http_probe.hpp"
#include "support/running_server.hpp"

namespace qv::server::test {
namespace {

Settings quick_limits() {
    Settings s = test_settings();
    s.limits.request_deadline = std::chrono::milliseconds(600);
    s.limits.io_timeout = std::chrono::milliseconds(400);
    s.limits.keep_alive_timeout = std::chrono::milliseconds(300);
    return s;
}

std::string headers(int count, size_t value_length) {
    std::string h;
    for (int i = 0; i < count; ++i) h += "X-" + std::to_string(i) + ": " + std::string(value_length, 'v') + "\r\n";
    return h;
}

struct HeaderCase {
    const char* what;
    std::string headers;
    int status;
};

TEST(Limits, HeadersPastTheCapsAreRefusedAndEndTheConnection) {
    TestDatabase db;
    RunningServer server(db, quick_limits());
    const HeaderCase cases[] = {
        {"a few headers", headers(10, 20), 200},
        // With Host, 40 headers of the client's own: the documented cap, whatever
        // cpp-httplib adds to the request's header list itself.
        {"exactly the 40 headers allowed", headers(39, 1), 200},
        {"one header past the 40", headers(40, 1), 431},
        {"headers just under 8 KiB", headers(2, 3900), 200},
        {"one header line just past 8 KiB", headers(1, 8200), 431},
        {"too many headers", headers(60, 1), 431},
        {"too many header bytes", headers(5, 3000), 431},
        {"one header line past cpp-httplib's cap", headers(1, 9000), 431},
        {"a flood past the request's byte budget", headers(20000, 8), 431},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        HttpProbe probe(server.port());
        probe.send("GET /healthz HTTP/1.1\r\nHost: x\r\n" + c.headers + "\r\n");
        Reply r = probe.receive();
        EXPECT_EQ(r.status, c.status);
        if (c.status != 200) {
            EXPECT_TRUE(r.closed || probe.closed_within(std::chrono::milliseconds(1000)));
        }
    }
    EXPECT_EQ(request(server.port(), "GET", "/healthz").status, 200);
}

// A request line past the caps gets its status before the connection closes,
// however long it is: a 100 KB query used to get no reply at all.
TEST(Limits, ARequestLinePastTheCapsGets414) {
    TestDatabase db;
    RunningServer server(db, quick_limits());
    for (size_t query : {600, 9000, 70000, 100000, 1000000}) {
        SCOPED_TRACE(query);
        HttpProbe probe(server.port());
        probe.send("GET /Quorvex//Quorvex_Names.php?" + std::string(query, 'q') + " HTTP/1.1\r\nHost: x\r\n\r\n");
        Reply r = probe.receive();
        EXPECT_EQ(r.status, 414);
        EXPECT_TRUE(r.closed || probe.closed_within(std::chrono::milliseconds(2000)) || query == 600);
    }
    EXPECT_EQ(request(server.port(), "GET", "/healthz").status, 200);
}

TEST(Limits, ATricklingClientIsCutOffAtTheRequestsDeadline) {
    TestDatabase db;
    RunningServer server(db, quick_limits());
    HttpProbe slow(server.port());
    slow.send("GET /healthz HTTP/1.1\r\n");
    auto start = std::chrono::steady_clock::now();
    // One header byte every 100 ms: each wait is short, the whole is not.
    bool cut = false;
    for (int i = 0; i < 30 && !cut; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cut = !slow.send("X") || slow.closed_within(std::chrono::milliseconds(0));
    }
    EXPECT_TRUE(cut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(request(server.port(), "GET", "/healthz").status, 200);
}

// A head must be complete within the header timeout, counted from when the
// connection is taken up, however patient the other limits are; the next
// request on the connection has it again from its own first byte.
TEST(Limits, AHeadNotCompleteWithinTheHeaderTimeoutEndsTheConnection) {
    TestDatabase db;
    Settings s = test_settings();
    s.limits.header_timeout = std::chrono::milliseconds(500);
    s.limits.request_deadline = std::chrono::milliseconds(10000);
    s.limits.io_timeout = std::chrono::milliseconds(5000);
    s.limits.keep_alive_timeout = std::chrono::milliseconds(5000);
    RunningServer server(db, s);
    struct Case {
        const char* what;
        std::string first;  // sent at once, then a byte every 100 ms
        bool trickle;
    };
    const Case cases[] = {
        {"nothing sent", "", false},
        {"a request line and no more", "GET /healthz HTTP/1.1\r\n", false},
        {"a header trickled", "GET /healthz HTTP/1.1\r\nX-Slow: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpProbe probe(server.port());
        auto start = std::chrono::steady_clock::now();
        probe.send(c.first);
        bool cut = false;
        while (!cut && std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
            cut = (c.trickle && !probe.send("v")) || probe.closed_within(std::chrono::milliseconds(100));
        auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(cut);
        EXPECT_GE(took, std::chrono::milliseconds(400));
        EXPECT_LT(took, std::chrono::milliseconds(1500));
    }
    // Idle longer than the header timeout between two requests, within the keep-alive.
    HttpProbe probe(server.port());
    probe.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(probe.receive().status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    probe.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(probe.receive().status, 200);
}

TEST(Limits, AnIdleConnectionIsClosedAfterTheKeepAliveTimeout) {
    TestDatabase db;
    RunningServer server(db, quick_limits());
    HttpProbe probe(server.port());
    probe.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(probe.receive().status, 200);
    EXPECT_TRUE(probe.closed_within(std::chrono::milliseconds(1500)));
}

TEST(Limits, AConnectionServesRequestAfterRequest) {
    TestDatabase db;
    RunningServer server(db);
    HttpProbe probe(server.port());
    // Sent back to back: the second is already waiting when the first is read.
    probe.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\nGET /Quorvex//Quorvex_Scores.php HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(probe.receive().status, 200);
    Reply second = probe.receive();
    EXPECT_EQ(second.status, 200);
    EXPECT_FALSE(second.closed);
    probe.send("POST " + submission_target("987", "ANNA7", "SBerry") +
               " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(probe.receive().status, 200);
}

// A client that sends request after request and reads none of the replies:
// once the replies fill what the connection holds, the server waits its
// write time for the client to read, then lets the connection go.
TEST(Limits, AClientThatStopsReadingIsLetGoAfterTheWriteTime) {
    TestDatabase db;
    Settings s = quick_limits();
    s.limits.request_deadline = std::chrono::seconds(30);
    s.limits.keep_alive_max_requests = 1000000;  // so the cap on requests does not end it first
    RunningServer server(db, s);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    timeval patience{2, 0};  // past it the server is taken to have kept the connection
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(server.port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    constexpr int requests = 40000;  // their replies, some 16 MB, are more than the socket buffers hold
    std::string all;
    for (int i = 0; i < requests; ++i) all += "GET /Quorvex//Quorvex_Names.php HTTP/1.1\r\nHost: x\r\n\r\n";
    (void)!::send(fd, all.data(), all.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    std::this_thread::sleep_for(s.limits.io_timeout * 4);
    // Read what came: it ends before the last reply, where the server let
    // go, with the connection's end rather than the wait running out.
    std::string got;
    char buf[65536];
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) got.append(buf, static_cast<size_t>(n));
    const bool waited_out = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    ::close(fd);
    size_t replies = 0;
    for (size_t at = 0; (at = got.find("HTTP/1.1 200", at)) != std::string::npos; ++at) ++replies;
    EXPECT_LT(replies, static_cast<size_t>(requests));
    EXPECT_FALSE(waited_out) << "the server still held the connection";
    EXPECT_EQ(request(server.port(), "GET", "/healthz").status, 200);
}

TEST(Limits, GarbageInsteadOfARequestGetsNoHarm) {
    TestDatabase db;
    RunningServer server(db, quick_limits());
    const std::string garbage[] = {
        std::string("\0\0\0\0", 4) + "\r\n\r\n",
        "GET\r\n\r\n",
        "GET /healthz HTTP/9.9\r\n\r\n",
        "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03",  // a TLS hello on the plain port
        std::string(70000, 'G'),
    };
    for (const std::string& g : garbage) {
        HttpProbe probe(server.port());
        probe.send(g);
        Reply r = probe.receive(std::chrono::milliseconds(2000));
        EXPECT_TRUE(r.status == 0 || (r.status >= 400 && r.status < 500)) << r.status;
    }
    EXPECT_EQ(request(server.port(), "GET", "/healthz").status, 200);
    EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), 0);
}

}  // namespace
}  // namespace qv::server::test
