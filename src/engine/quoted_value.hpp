#pragma once
// How an error line quotes a bad value it was given (a word of a room file, a
// flag's argument): whole when short, else its start and how much was left
// out, so a hostile value of megabytes still makes a line one can read.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t quoted_value_max = 80;

// At most quoted_value_max bytes of `value` (never cut inside a UTF-8
// character), then "... (N more bytes)" when there was more. Control
// characters become '?', so the quote never breaks the line.
std::string quoted_value(std::string_view value);

}  // namespace qv
