#pragma once
// The access code that the game sends with every submission: five lower-case
// letters and six digits, a setting of the server. It is compared in constant
// time and never written to a log.
#include <string_view>

namespace qv::server {

inline constexpr size_t access_code_length = 11;

// Whether a text has the code's form.
bool is_access_code(std::string_view code);

// Whether `given` is `expected`, taking the same time whatever they hold, so
// the reply's timing tells nothing about how much of a guess was right.
bool access_code_matches(std::string_view given, std::string_view expected);

}  // namespace qv::server
