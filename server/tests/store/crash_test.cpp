// The server program killed outright in the middle of a stream of
// submissions: every submission it acknowledged is in the database, and the
// database opens again.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "server/store/score_store.hpp"
#include "support/http_probe.hpp"
#include "support/running_server.hpp"

namespace qv::server::test {
namespace {

// The server program on a port of its own choosing, the port read back from
// its start-up line.
struct ServerProcess {
    pid_t pid = -1;
    int port = 0;

    explicit ServerProcess(const std::string& database) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDERR_FILENO);
            ::close(out[0]);
            ::setenv("QUORVEX_ACCESS_CODE", test_code, 1);
            ::execl(QUORVEX_SERVER_BINARY, QUORVEX_SERVER_BINARY, "--port", "0", "--database", database.c_str(),
                    "--rate-limit", "0", "--quiet", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string seen;
        char c;
        while (seen.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) seen += c;
        ::close(out[0]);
        if (auto at = seen.find(" port "); at != std::string::npos) port = std::atoi(seen.c_str() + at + 6);
        EXPECT_GT(port, 0) << seen;
    }
    void kill_hard() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
    ~ServerProcess() {
        if (pid > 0) kill_hard();
    }
};

TEST(Crash, KilledMidStreamItLosesNoAcknowledgedSubmission) {
    TestDatabase db;
    ServerProcess server(db.address());
    ASSERT_GT(server.port, 0);

    std::mutex mutex;
    std::set<std::string> acknowledged;
    std::atomic<bool> stop{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < 6; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; !stop; ++i) {
                std::string name = "K" + std::to_string(t) + "X" + std::to_string(i);
                try {
                    HttpProbe probe(server.port);
                    probe.send("POST " + submission_target(std::to_string(i + 1), name, "Apple") +
                               " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
                    if (probe.receive(std::chrono::seconds(5)).status != 200) continue;
                } catch (const std::exception&) {
                    return;  // the server is gone
                }
                std::lock_guard lock(mutex);
                acknowledged.insert(name);
            }
        });
    // Kill once a good stream has flowed, while the senders are still going.
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(mutex);
        if (acknowledged.size() >= 300) break;
    }
    server.kill_hard();
    stop = true;
    for (auto& s : senders) s.join();

    std::vector<std::string> rows = db.query("SELECT name FROM submissions");
    std::set<std::string> stored(rows.begin(), rows.end());
    size_t lost = 0;
    for (const std::string& name : acknowledged) lost += stored.count(name) == 0;
    EXPECT_EQ(lost, 0u) << "of " << acknowledged.size() << " acknowledged";
    if (!db.postgres()) {
        EXPECT_EQ(db.query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    // The server opens the database again and carries on.
    auto store = open_store(db.address());
    store->add({"AFTER", "Lemon", 99999999});
    EXPECT_EQ(store->top(1).at(0).name, "AFTER");
}

}  // namespace
}  // namespace qv::server::test
