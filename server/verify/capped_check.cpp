/*
 * Forks a child for each replay, has it reach the verdict under resource limits, and reads that
 * verdict back through a pipe as one state digit followed by the reason. The parent drains the
 * pipe, waits for the child, and then looks at how the child ended before it believes the answer.
 * Failing to make the pipe or the child gives queued, so the job is tried again; a child that dies
 * gives rejected.
 */
#include "capped_check.hpp"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace qv::server {

namespace {

// AddressSanitizer reserves terabytes of address space for its shadow memory
// before main, so a cap on the address space would stop every replay in a
// sanitizer build; there the CPU cap and the replay's own caps stand alone.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_space_reserved_up_front = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_space_reserved_up_front = true;
#else
constexpr bool address_space_reserved_up_front = false;
#endif
#else
constexpr bool address_space_reserved_up_front = false;
#endif

// A write to a pipe may take only part of the data, hence the loop. An error ends it quietly and
// leaves the parent a short or empty answer.
void write_all(int fd, const std::string& s) {
    for (size_t done = 0; done < s.size();) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

Verdict capped_verdict(const ReplayPlayer& player, const ReplayJob& job, const Caps& caps) {
    int fds[2];
    if (pipe(fds) != 0) return {ReplayState::queued, "cannot make a pipe"};
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {ReplayState::queued, "cannot start a child"};
    }
    if (child == 0) {
        close(fds[0]);
        // The soft limit sends SIGXCPU and the hard one, a second later, SIGKILL: with 10 seconds,
        // at 10 and 11.
        rlimit cpu{static_cast<rlim_t>(caps.cpu_seconds), static_cast<rlim_t>(caps.cpu_seconds + 1)};
        rlimit memory{caps.memory_bytes, caps.memory_bytes};
        setrlimit(RLIMIT_CPU, &cpu);
        if (!address_space_reserved_up_front) setrlimit(RLIMIT_AS, &memory);
        Verdict v = verify_replay(player, job.submission, job.packed);
        // The digit is the enum's own value, and the parent accepts only 0 to 4, so a state added
        // to ReplayState needs that range widened.
        write_all(fds[1], std::string(1, static_cast<char>('0' + static_cast<int>(v.state))) + v.reason);
        // _exit skips the exit handlers and stream buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(0);
    }
    // While the parent holds a write end open, its read never sees the end of the file.
    close(fds[1]);
    std::string answer;
    char buf[512];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0)
            answer.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    // Reading comes before waiting because a child with more to say than the pipe holds would
    // block and never exit.
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
        return {ReplayState::rejected, "it takes more CPU time than a replay may"};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty() || answer[0] < '0' || answer[0] > '4')
        return {ReplayState::rejected, "it stopped its verifier"};
    return {static_cast<ReplayState>(answer[0] - '0'), answer.substr(1)};
}

}  // namespace qv::server
