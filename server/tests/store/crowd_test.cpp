// Crowds of connections: one address's slow ones held to its cap and the rest
// refused at once, thousands of idle keep-alive ones, and a slowloris from
// many addresses cut at the header time; a player from another address is
// served meanwhile as if nothing happened.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "support/http_probe.hpp"
#include "support/running_server.hpp"

namespace qv::server::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* crowd_address = "127.0.0.1";
constexpr const char* player_address = "127.0.0.2";

Settings capped(size_t per_address) {
    Settings s = test_settings();
    s.limits.connections_per_address = per_address;
    return s;
}

TEST(Crowd, AConnectionPastItsAddressCapIsRefusedAtOnce) {
    TestDatabase db;
    RunningServer server(db, capped(3));
    std::vector<std::unique_ptr<HttpProbe>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<HttpProbe>(server.port(), crowd_address));
        held.back()->send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
        Reply r = held.back()->receive();
        EXPECT_EQ(r.status, 200);
        EXPECT_FALSE(r.closed);  // kept open for the next request
    }
    HttpProbe past(server.port(), crowd_address);
    past.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    Reply refused = past.receive(milliseconds(2000));
    EXPECT_EQ(refused.status, 503);
    EXPECT_NE(refused.headers.find("Connection: close"), std::string::npos);
    EXPECT_NE(refused.headers.find("Retry-After: 1"), std::string::npos);
    EXPECT_EQ(refused.body, "too many connections from this address\n");
    EXPECT_TRUE(refused.closed || past.closed_within(milliseconds(1000)));

    // Another address is counted apart.
    HttpProbe other(server.port(), player_address);
    other.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(other.receive().status, 200);

    // A held connection that ends gives its place back.
    held.pop_back();
    int status = 0;
    for (int tries = 0; tries < 50 && status != 200; ++tries) {
        std::this_thread::sleep_for(milliseconds(20));
        HttpProbe again(server.port(), crowd_address);
        again.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
        status = again.receive(milliseconds(2000)).status;
    }
    EXPECT_EQ(status, 200);
}

// A player from another address, reading a column and sending a score on one
// connection again and again until told to stop; keeps its slowest reply.
class Player {
public:
    explicit Player(int port) : thread_([this, port] { play(port); }) {}
    ~Player() { finish(); }
    void finish() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int rounds() const { return rounds_; }
    int failures() const { return failures_; }
    milliseconds slowest() const { return slowest_; }

private:
    void play(int port) {
        HttpProbe probe(port, player_address);
        for (int i = 1; !stop_; ++i) {
            const std::string requests[] = {
                "GET /Quorvex//Quorvex_Names.php HTTP/1.1\r\nHost: x\r\n\r\n",
                "POST " + submission_target(std::to_string(i), "PLAYER", "Apple") +
                    " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n",
            };
            for (const std::string& r : requests) {
                auto start = Clock::now();
                probe.send(r);
                Reply reply = probe.receive(milliseconds(5000));
                slowest_ = std::max(slowest_, std::chrono::duration_cast<milliseconds>(Clock::now() - start));
                if (reply.status != 200) ++failures_;
            }
            ++rounds_;
            std::this_thread::sleep_for(milliseconds(50));
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> rounds_{0}, failures_{0};
    milliseconds slowest_{0};
    std::thread thread_;
};

// 500 connections from one address: a head begun and then left hanging, or
// a slowloris sending a byte a second. With a cap of 4, four of them hold a
// worker each until the header timeout; the other 496 are refused at once.
TEST(Crowd, SlowConnectionsFromOneAddressLeaveOthersServed) {
    constexpr size_t crowd = 500, cap = 4;
    constexpr milliseconds header_timeout{2500};
    struct Case {
        const char* what;
        bool byte_a_second;
    };
    const Case cases[] = {{"heads begun and left", false}, {"a byte a second", true}};
    const std::string head = "GET /healthz HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase db;
        Settings s = capped(cap);
        s.limits.header_timeout = header_timeout;
        RunningServer server(db, s);

        std::vector<std::unique_ptr<HttpProbe>> slow;
        std::vector<int> outcome(crowd, 0);  // 0 open, else the status, -1 cut with no reply
        const auto start = Clock::now();
        for (size_t i = 0; i < crowd; ++i) {
            slow.push_back(std::make_unique<HttpProbe>(server.port(), crowd_address));
            slow.back()->send(c.byte_a_second ? head.substr(0, 1) : head);
        }
        Player player(server.port());
        size_t sent = 1, open = crowd;
        auto next_byte = start + std::chrono::seconds(1);
        while (open > 0 && Clock::now() - start < header_timeout + std::chrono::seconds(2)) {
            const bool send_byte = c.byte_a_second && Clock::now() >= next_byte;
            for (size_t i = 0; i < crowd; ++i) {
                if (outcome[i] != 0) continue;
                if (send_byte && !slow[i]->send(std::string(1, head[sent % head.size()]))) {
                    outcome[i] = -1;
                } else if (Reply r = slow[i]->receive(milliseconds(5)); r.status != 0) {
                    outcome[i] = r.status;
                } else if (r.closed) {
                    outcome[i] = -1;
                }
                open -= outcome[i] != 0;
            }
            if (send_byte) {
                ++sent;
                next_byte += std::chrono::seconds(1);
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
        const auto crowd_gone = Clock::now() - start;
        // The player keeps playing past the crowd's end, so its rounds span all of it.
        std::this_thread::sleep_for(milliseconds(300));
        player.finish();

        size_t refused = 0, cut = 0;
        for (int o : outcome) {
            refused += o == 503;
            cut += o == -1;
        }
        EXPECT_EQ(open, 0u);
        EXPECT_EQ(refused, crowd - cap);
        EXPECT_EQ(cut, cap);
        EXPECT_LT(crowd_gone, header_timeout + std::chrono::seconds(1));
        EXPECT_GT(player.rounds(), 10);
        EXPECT_EQ(player.failures(), 0);
        // A generous bound, not a measurement: today's figure is milliseconds.
        EXPECT_LT(player.slowest(), milliseconds(2000));
    }
}

// 2,000 players' connections left open between requests cost the server
// only memory: a player from another address reads and submits meanwhile
// without waiting, and every idle connection still answers afterwards.
TEST(Crowd, TwoThousandIdleKeepAliveConnectionsLeaveOthersServed) {
    constexpr size_t crowd = 2000;
    TestDatabase db;
    Settings s = test_settings();
    s.limits.keep_alive_timeout = std::chrono::seconds(60);
    RunningServer server(db, s);
    const std::string read = "GET /Quorvex//Quorvex_Names.php HTTP/1.1\r\nHost: x\r\n\r\n";
    std::vector<std::unique_ptr<HttpProbe>> idle;
    for (size_t i = 0; i < crowd; ++i) {
        idle.push_back(std::make_unique<HttpProbe>(server.port(), crowd_address));
        idle.back()->send(read);
    }
    size_t answered = 0;
    for (auto& p : idle) answered += p->receive(milliseconds(10000)).status == 200;
    ASSERT_EQ(answered, crowd);

    Player player(server.port());
    std::this_thread::sleep_for(milliseconds(1500));
    player.finish();
    EXPECT_GT(player.rounds(), 10);
    EXPECT_EQ(player.failures(), 0);
    EXPECT_LT(player.slowest(), milliseconds(2000));  // a generous bound: today's figure is milliseconds

    size_t again = 0;
    for (auto& p : idle) {
        p->send(read);
        again += p->receive(milliseconds(10000)).status == 200;
    }
    EXPECT_EQ(again, crowd);
}

// A slowloris from many addresses: 1,000 connections, four from each of 250
// addresses (within the cap), each sending its head a byte a second. The
// bytes never stretch the header time: every one is cut when it runs out,
// and a player is served meanwhile.
TEST(Crowd, AThousandByteASecondConnectionsAreCutAtTheHeaderTime) {
    constexpr int addresses = 250, each = 4;
    constexpr milliseconds header_timeout{2500};
    TestDatabase db;
    Settings s = capped(8);
    s.limits.header_timeout = header_timeout;
    RunningServer server(db, s);
    const std::string head = "GET /healthz HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    std::vector<std::unique_ptr<HttpProbe>> slow;
    for (int a = 0; a < addresses; ++a) {
        const std::string from = "127.0.1." + std::to_string(a + 1);
        for (int c = 0; c < each; ++c) slow.push_back(std::make_unique<HttpProbe>(server.port(), from.c_str()));
    }
    const auto start = Clock::now();
    Player player(server.port());
    std::vector<bool> cut(slow.size(), false);
    size_t open = slow.size(), sent = 0;
    while (open > 0 && Clock::now() - start < header_timeout + std::chrono::seconds(3)) {
        const bool send_byte = Clock::now() >= start + std::chrono::seconds(sent);
        for (size_t i = 0; i < slow.size(); ++i) {
            if (cut[i]) continue;
            if ((send_byte && !slow[i]->send(std::string(1, head[sent % head.size()]))) ||
                slow[i]->closed_within(milliseconds(0))) {
                cut[i] = true;
                --open;
            }
        }
        sent += send_byte;
        std::this_thread::sleep_for(milliseconds(100));
    }
    const auto crowd_gone = Clock::now() - start;
    player.finish();
    EXPECT_EQ(open, 0u);
    EXPECT_LT(crowd_gone, header_timeout + std::chrono::seconds(2));
    EXPECT_GT(player.rounds(), 10);
    EXPECT_EQ(player.failures(), 0);
    EXPECT_LT(player.slowest(), milliseconds(2000));
}

}  // namespace
}  // namespace qv::server::test
