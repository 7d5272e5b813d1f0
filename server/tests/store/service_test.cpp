// What the server offers beyond the game's requests, and how it keeps its
// log, its rate limit and its boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "server/format/leaderboard_format.hpp"
#include "server/http/listening_socket.hpp"
#include "support/http_probe.hpp"
#include "support/running_server.hpp"

namespace qv::server::test {
namespace {

TEST(Service, ThePageListsTheTopHundred) {
    TestDatabase db;
    RunningServer server(db);
    for (int i = 1; i <= 101; ++i)
        ASSERT_EQ(request(server.port(), "POST", submission_target(std::to_string(i), "N" + std::to_string(i), "Pear"))
                      .status,
                  200);
    Reply r = request(server.port(), "GET", "/");
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.headers.find("text/html"), std::string::npos);
    EXPECT_NE(r.body.find("<td>N101</td><td>Pear</td><td class=\"n\">101</td>"), std::string::npos);
    EXPECT_NE(r.body.find("<td class=\"n\">100</td><td>N2</td>"), std::string::npos);
    EXPECT_EQ(r.body.find("<td>N1</td>"), std::string::npos);  // the 101st is not shown
}

TEST(Service, HealthCheckAnswers) {
    TestDatabase db;
    RunningServer server(db);
    Reply r = request(server.port(), "GET", "/healthz");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "ok\n");
    EXPECT_EQ(request(server.port(), "GET", "/nothing-here").status, 404);
}

TEST(Service, LogLinesNameThePathButNeverTheQueryOrTheCode) {
    TestDatabase db;
    RunningServer server(db);
    request(server.port(), "POST", submission_target("987", "ANNA7", "SBerry"));
    request(server.port(), "POST", submission_target("987", "ANNA7", "SBerry", "wrong123456"));
    request(server.port(), "GET", "/Quorvex//Quorvex_Names.php?code=qvtst123456", "X-Note: qvtst123456\r\n");
    // Each line is written by the thread that served its request, just after
    // the reply: their order is not the requests' order.
    std::vector<std::string> log = server.log(3);
    ASSERT_EQ(log.size(), 3u);
    auto has = [&](const std::string& part) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(has(" 127.0.0.1 POST /Quorvex/Quorvex_sendscore.php 200 "));
    EXPECT_TRUE(has(" 127.0.0.1 POST /Quorvex/Quorvex_sendscore.php 403 "));
    EXPECT_TRUE(has(" 127.0.0.1 GET /Quorvex//Quorvex_Names.php 200 "));
    for (const std::string& line : log) {
        EXPECT_EQ(line.find(test_code), std::string::npos) << line;
        EXPECT_EQ(line.find("wrong123456"), std::string::npos) << line;
        EXPECT_EQ(line.find("ANNA7"), std::string::npos) << line;
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
        EXPECT_EQ(line.back(), '\n');
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    }
}

TEST(Service, AnAddressPastItsRateGets429UntilItsBucketRefills) {
    TestDatabase db;
    Settings s = test_settings();
    s.rate_limit = 5;
    s.rate_burst = 3;
    RunningServer server(db, s);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(request(server.port(), "GET", "/healthz").status, 200) << i;
    Reply refused = request(server.port(), "POST", submission_target("987", "ANNA7", "SBerry"));
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(refused.headers.find("Retry-After: 1"), std::string::npos);
    EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));  // five a second: two tokens back
    EXPECT_EQ(request(server.port(), "POST", submission_target("987", "ANNA7", "SBerry")).status, 200);
}

TEST(Service, BehindAProxyTheForwardedAddressIsRateLimited) {
    TestDatabase db;
    Settings s = test_settings();
    s.rate_limit = 0.001;
    s.rate_burst = 1;
    s.trust_forwarded_for = true;
    RunningServer server(db, s);
    auto from = [&](const std::string& chain) {
        return request(server.port(), "GET", "/healthz", "X-Forwarded-For: " + chain + "\r\n").status;
    };
    EXPECT_EQ(from("198.51.100.7"), 200);
    EXPECT_EQ(from("198.51.100.7"), 429);
    // Only the last entry, the one the proxy added, counts: a client's own
    // entries in front of it change nothing.
    EXPECT_EQ(from("203.0.113.1, 198.51.100.7"), 429);
    EXPECT_EQ(from("198.51.100.7, 198.51.100.8"), 200);
    std::vector<std::string> log = server.log(4);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find(" 198.51.100.8 GET /healthz 200 ") != l.npos; }),
              1);
}

TEST(Service, AServerSharingTheDatabaseShowsTheOthersScoresAfterItsRefresh) {
    TestDatabase db;
    Settings s = test_settings();
    s.board_refresh = std::chrono::milliseconds(200);
    RunningServer a(db, s), b(db, s);
    auto top_name = [](int port) {
        std::string body = request(port, "GET", names_path).body;
        return body.substr(0, body.find('\n'));
    };
    EXPECT_EQ(top_name(b.port()), "");  // b's board is now built, empty
    ASSERT_EQ(request(a.port(), "POST", submission_target("987", "ANNA7", "SBerry")).status, 200);
    EXPECT_EQ(top_name(a.port()), qv::leaderboard::indented_name("ANNA7"));  // the server that took it shows it at once
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(top_name(b.port()), qv::leaderboard::indented_name("ANNA7"));
}

// A server known by its port before it serves: what clients sent meanwhile
// waits in the socket's queue and is answered once it serves; a socket let
// go unserved refuses what it queued, so those clients fail at once rather
// than wait out their time.
TEST(Service, ASocketBoundEarlierKeepsWhatClientsSentUntilItIsServed) {
    TestDatabase db;
    ListeningSocket socket("127.0.0.1", 0);
    const int port = socket.port();
    HttpProbe early(port), second(port);
    ASSERT_TRUE(early.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_TRUE(second.send("GET /Quorvex//Quorvex_Names.php HTTP/1.1\r\nHost: x\r\n\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // nothing serves them yet
    Settings s = test_settings();
    s.database = db.address();
    ScoreServer server(s, open_store(s.database));
    EXPECT_EQ(server.start(std::move(socket)), port);
    Reply health = early.receive();
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "ok\n");
    EXPECT_EQ(second.receive().status, 200);
    EXPECT_EQ(request(port, "GET", "/healthz").status, 200);
}

TEST(Service, ASocketLetGoUnservedRefusesWhatItQueued) {
    auto socket = std::make_unique<ListeningSocket>("127.0.0.1", 0);
    HttpProbe early(socket->port());
    ASSERT_TRUE(early.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"));
    socket.reset();
    EXPECT_TRUE(early.closed_within(std::chrono::seconds(2)));
}

TEST(Service, StopsRightAfterStarting) {
    TestDatabase db;
    Settings s = test_settings();
    s.database = db.address();
    for (int i = 0; i < 20; ++i) {
        ScoreServer server(s, open_store(s.database));
        server.start();
    }  // each destructor's stop must return
}

TEST(Service, StopsPromptlyWithIdleConnectionsOpen) {
    TestDatabase db;
    auto server = std::make_unique<RunningServer>(db);
    HttpProbe idle(server->port());
    idle.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_EQ(idle.receive().status, 200);
    auto before = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

}  // namespace
}  // namespace qv::server::test
