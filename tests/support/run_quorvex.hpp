#pragma once
// Runs the real quorvex binary as a player would, with a time limit, and
// collects what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qv::testing {

struct RunResult {
    int exit_code = -1;  // 124: killed by the time limit
    std::string output;  // stdout and stderr together
};

// `env` is put before the command, e.g. "TMPDIR=/some/dir".
inline RunResult run_quorvex(const std::string& args, const std::string& env = "") {
    std::string command = "env " + env + " timeout 60 " + std::string(QUORVEX_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
    int status = pclose(pipe);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace qv::testing
