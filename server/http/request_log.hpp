#pragma once
// One line per request: time, client address, method, path, status and the
// time taken. Never the query (it holds the access code) nor any header.
#include <chrono>
#include <string>
#include <string_view>

namespace qv::server {

std::string request_log_line(std::chrono::system_clock::time_point when, std::string_view address,
                             std::string_view method, std::string_view path, int status,
                             std::chrono::microseconds took);

// Writes a line to standard error in one write, so lines from many threads
// never interleave.
void write_log_line(const std::string& line);

}  // namespace qv::server
