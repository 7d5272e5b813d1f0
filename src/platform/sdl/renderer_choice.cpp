/*
 * Settles one yes or no about the GPU. The constructor answers at once from the environment
 * variable or the lack of a device, and otherwise starts a child process whose exit code
 * real_gpu() collects later. decided_ marks the answer as final, and gpu_ stays false until a
 * forced driver or the child's exit code sets it.
 */
#include "renderer_choice.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace qv {
namespace {

constexpr auto probe_patience = std::chrono::milliseconds(1500);

}  // namespace

bool emulated_gl_renderer(std::string_view name) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"})
        if (name.find(soft) != std::string_view::npos) return true;
    return false;
}

bool gpu_device_present(const std::filesystem::path& dev) {
    std::error_code ec;
    // A missing dri directory sets ec and gives an empty range, so the check after the loop still
    // runs.
    for (const auto& entry : std::filesystem::directory_iterator(dev / "dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 &&
            ::access(entry.path().c_str(), R_OK | W_OK) == 0)
            return true;
    return ::access((dev / "nvidiactl").c_str(), R_OK | W_OK) == 0;
}

GpuProbe::GpuProbe(const std::filesystem::path& probe_program) {
    // An empty variable counts as unset.
    if (const char* forced = std::getenv("SDL_RENDER_DRIVER"); forced && *forced) {
        decided_ = true;
        gpu_ = std::string_view(forced) != "software";
        return;
    }
    std::error_code ec;
    if (!gpu_device_present("/dev") || probe_program.empty() || !std::filesystem::exists(probe_program, ec)) {
        decided_ = true;
        return;
    }
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = probe_program.string();
    char* argv[] = {program.data(), nullptr};
    if (posix_spawn(&child_, program.c_str(), &quiet, nullptr, argv, environ) != 0) {
        child_ = -1;
        decided_ = true;
    }
    posix_spawn_file_actions_destroy(&quiet);
}

// Reaps a child whose answer was never asked for, which can block as a first call does.
GpuProbe::~GpuProbe() { real_gpu(); }

bool GpuProbe::real_gpu() {
    if (decided_) return gpu_;
    // Set before the wait because a child can be reaped only once; later calls return the stored
    // answer.
    decided_ = true;
    auto deadline = std::chrono::steady_clock::now() + probe_patience;
    int status = 0;
    while (true) {
        pid_t done = ::waitpid(child_, &status, WNOHANG);
        if (done == child_) break;
        if (done < 0) return gpu_ = false;
        // The time runs from this call, not from the spawn. After the kill, the blocking waitpid
        // leaves no zombie.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, &status, 0);
            return gpu_ = false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Death by a signal counts as no GPU, as does any other exit code.
    return gpu_ = WIFEXITED(status) && WEXITSTATUS(status) == probe_real_gpu;
}

}  // namespace qv
