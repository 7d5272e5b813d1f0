#pragma once
// A score server on a loopback port the system picks, over a fresh test
// database, with its log lines kept for the test to read.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/http/score_server.hpp"
#include "test_database.hpp"

namespace qv::server::test {

inline constexpr const char* test_code = "qvtst123456";

// The game's submission, in its exact form.
inline std::string submission_target(const std::string& score, const std::string& name, const std::string& fruit,
                                     const std::string& code = test_code) {
    return std::string(submit_path) + "?game1&score=" + score + "&code=" + code + "&name=" + name + "&game=" + fruit;
}

inline Settings test_settings() {
    Settings s;
    s.port = 0;
    s.access_code = test_code;
    s.rate_limit = 0;
    s.threads = 2;
    s.pool_size = 4;
    // Every test client comes from 127.0.0.1: the cap per address has tests of its own.
    s.limits.connections_per_address = 0;
    return s;
}

class RunningServer {
public:
    explicit RunningServer(const TestDatabase& db, Settings settings = test_settings()) {
        settings.database = db.address();
        settings.log_sink = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        };
        server_ =
            std::make_unique<ScoreServer>(settings, open_store(settings.database, StoreOptions{settings.pool_size}));
        port_ = server_->start();
    }
    ~RunningServer() { server_->stop(); }

    int port() const { return port_; }
    // The log lines so far, once there are at least `lines` of them (a line
    // is written just after its reply has gone out), or after two seconds.
    std::vector<std::string> log(size_t lines = 0) {
        for (int waited = 0; waited < 200; ++waited) {
            {
                std::lock_guard lock(mutex_);
                if (log_.size() >= lines) return log_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard lock(mutex_);
        return log_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> log_;
    std::unique_ptr<ScoreServer> server_;
    int port_ = 0;
};

}  // namespace qv::server::test
