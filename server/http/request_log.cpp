#include "request_log.hpp"

#include <unistd.h>

#include <ctime>

namespace qv::server {

namespace {

// A client chooses its path and method: only printable characters reach the
// log, and only so many of them, so a line can neither forge another nor grow
// without end.
void append_clean(std::string& out, std::string_view text, size_t limit) {
    if (text.empty()) out += '-';
    size_t n = 0;
    for (char c : text) {
        if (n++ == limit) {
            out += "...";
            return;
        }
        out += (c > ' ' && c < 127) ? c : '?';
    }
}

}  // namespace

std::string request_log_line(std::chrono::system_clock::time_point when, std::string_view address,
                             std::string_view method, std::string_view path, int status,
                             std::chrono::microseconds took) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = stamp;
    line += ' ';
    append_clean(line, address, 64);
    line += ' ';
    append_clean(line, method, 16);
    line += ' ';
    append_clean(line, path.substr(0, path.find('?')), 128);
    line += ' ' + std::to_string(status) + ' ' + std::to_string(took.count()) + "us\n";
    return line;
}

void write_log_line(const std::string& line) {
    // A log that cannot be written is not worth failing a request for.
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace qv::server
