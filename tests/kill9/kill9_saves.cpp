// Kills a program with SIGKILL at random moments while it saves the profile,
// again and again in one data directory, and checks after every kill that
// each copy of the save file on disk is complete and that nothing a finished
// save held was lost.
//
//   quorvex_kill9 [--fresh] [--runs N] [--seed S] [--key coins] DATA_DIR -- COMMAND ARGS...
//
// --fresh empties DATA_DIR first; else the runs start from what it holds.
//
// Every "{dir}" in the command is replaced by DATA_DIR. The command is timed
// once without a kill; each kill then falls uniformly within that time, so it
// lands before, during or after the saves as chance has it. "Nothing lost"
// means: every key the profile held before a run is still there, and the
// key given by --key never goes down, nor below the last "saved <value>" line
// the program printed (the driver prints one after every finished save).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/safe_file.hpp"
#include "platform/storage/ini_document.hpp"
#include "platform/storage/ini_storage.hpp"
#include "state/save_keys.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of its stdout
};

Child spawn(const std::vector<std::string>& command) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) std::exit(3);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], 1);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(pipe_fds[0]);
        std::vector<char*> argv;
        for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    return {pid, pipe_fds[0]};
}

// Waits for the child, reading all it printed; the last "saved X" value.
double finish(Child c, int& status) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(c.out, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    ::close(c.out);
    ::waitpid(c.pid, &status, 0);
    double last = -1;
    for (size_t at = text.rfind("saved "); at != std::string::npos;) {
        size_t end = text.find('\n', at);
        if (end != std::string::npos) last = std::strtod(text.c_str() + at + 6, nullptr);
        break;
    }
    return last;
}

// Every key of the profile as the game would read it now, by the storage's
// own choice of copy; a key that is absent is left out.
std::map<std::string, std::string> profile(const fs::path& dir) {
    std::map<std::string, std::string> keys;
    const std::string absent = "\x01";  // no storable text holds a control character
    qv::IniStorage storage(dir);
    storage.open(qv::save_file_name);
    for (const qv::SaveKey& k : qv::save_keys)
        if (std::string v = storage.read_string(qv::save_section, k.key, absent); v != absent) keys[k.key] = v;
    storage.close();  // nothing was written, so nothing is
    return keys;
}

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: quorvex_kill9 [--fresh] [--runs N] [--seed S] [--key KEY] DATA_DIR -- COMMAND ARGS...\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 1000;
    unsigned seed = 1;
    std::string key = "coins";
    bool fresh = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0'; ++i) {
        std::string a = argv[i];
        if (a == "--fresh")
            fresh = true;
        else if (a == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--key" && i + 1 < argc)
            key = argv[++i];
        else
            usage();
    }
    if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0 || runs < 1) usage();
    const fs::path dir = argv[i];
    std::vector<std::string> command;
    for (int k = i + 2; k < argc; ++k) {
        std::string a = argv[k];
        for (size_t at; (at = a.find("{dir}")) != std::string::npos;) a.replace(at, 5, dir.string());
        command.push_back(a);
    }
    if (fresh) fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string& watched = key;

    // One run to time it; a program that saves forever (the driver) is given 50 ms.
    auto started = Clock::now();
    Child timing = spawn(command);
    for (int w = 0; w < 5000; ++w) {
        int st;
        if (::waitpid(timing.pid, &st, WNOHANG) == timing.pid) {
            timing.pid = -1;
            break;
        }
        if (Clock::now() - started > std::chrono::milliseconds(50) && w > 0) break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (timing.pid > 0) ::kill(timing.pid, SIGKILL);
    int ignored = 0;
    if (timing.pid > 0)
        finish(timing, ignored);
    else
        ::close(timing.out);
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();

    std::mt19937 rng(seed);
    std::uniform_int_distribution<long> when(0, span);
    int torn = 0, lost = 0, mid_write = 0, killed = 0;
    for (int run = 0; run < runs; ++run) {
        auto before = profile(dir);
        Child c = spawn(command);
        std::this_thread::sleep_for(std::chrono::microseconds(when(rng)));
        if (::kill(c.pid, SIGKILL) == 0) ++killed;
        int status = 0;
        double saved = finish(c, status);
        if (fs::exists(dir / "QV.dat.tmp") || fs::exists(dir / "QV.dat.bak.tmp")) ++mid_write;
        for (const char* name : {"QV.dat", "QV.dat.bak"}) {
            qv::FileContents f = qv::read_file_capped(dir / name, qv::ini_max_file);
            if (f.status == qv::ReadStatus::missing) continue;
            if (f.status != qv::ReadStatus::ok || !qv::complete_copy(f.bytes) ||
                !qv::IniDocument::parse(f.bytes).has_sections()) {
                ++torn;
                std::fprintf(stderr, "run %d: %s is torn\n", run, name);
            }
        }
        auto after = profile(dir);
        bool ok = true;
        for (const auto& [k, v] : before) ok = ok && after.count(k);
        auto value = [&](const std::map<std::string, std::string>& p) {
            auto it = p.find(watched);
            return it == p.end() ? -1.0 : std::strtod(it->second.c_str(), nullptr);
        };
        ok = ok && value(after) >= value(before) && value(after) >= saved;
        if (!ok) {
            ++lost;
            std::fprintf(stderr, "run %d: %s went from %g (last saved %g) to %g, or a key vanished\n", run,
                         watched.c_str(), value(before), saved, value(after));
        }
    }
    auto final_profile = profile(dir);
    std::printf("%d runs, %d killed (%d while a copy was being written), %d torn copies, %d losses; %s = %s\n", runs,
                killed, mid_write, torn, lost, watched.c_str(),
                final_profile.count(watched) ? final_profile[watched].c_str() : "(none)");
    return torn == 0 && lost == 0 ? 0 : 1;
}
