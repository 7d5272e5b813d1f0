#pragma once
// The text rules of the save file's lines: which names and values a line can
// hold without breaking the file, and the exact text form of numbers.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Longest key, section name or text value the writer accepts.
constexpr std::size_t ini_max_text = 256;

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view text);

// A text value that reads back byte-equal: at most ini_max_text bytes of valid
// UTF-8 without control characters (a newline, CR or NUL would split or cut
// the line). Spaces anywhere are fine: values are never trimmed.
bool storable_value(std::string_view text);

// A key or section name that the reader finds again exactly: a storable value
// that is not empty and has no space or tab at either end (the reader trims
// there). A key also holds no '=' (it ends at the first one) and does not start
// with '[', ';' or '#' (a header or a comment); a section name holds no ']'.
bool storable_key(std::string_view key);
bool storable_section(std::string_view section);

// Shortest text that parses back to exactly the same double. The value must be finite.
std::string format_real(double value);

// The number a value holds, spaces and tabs around it allowed. Nothing for
// text that is not wholly one number, and for nan, inf or a number out of range.
// Independent of the C and C++ locales.
std::optional<double> parse_real(std::string_view text);

}  // namespace qv
