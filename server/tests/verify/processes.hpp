#pragma once
// The real programs of a verified run, as processes of their own: the score
// server on a port it picks, the game's headless runner, and verifiers.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qv::server::test {

class Process {
public:
    // Runs `argv` with its standard error (and output) in `log`.
    Process(std::vector<std::string> argv, const std::string& log, std::vector<std::string> env = {}) : log_(log) {
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("cannot fork");
        if (pid_ == 0) {
            FILE* out = std::freopen(log.c_str(), "w", stderr);
            if (out) dup2(fileno(stderr), STDOUT_FILENO);
            for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args;
            for (auto& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
    }
    ~Process() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // Waits for the end; the exit status, or -1 after a signal.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void kill_now() {
        kill(pid_, SIGKILL);
        wait();
    }
    std::string log() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    pid_t pid_ = -1;
    std::string log_;
};

// Runs to its end; its exit status.
inline int run_to_end(std::vector<std::string> argv, const std::string& log, std::vector<std::string> env = {}) {
    Process p(std::move(argv), log, std::move(env));
    return p.wait();
}

}  // namespace qv::server::test
