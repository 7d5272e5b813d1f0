#include "platform/storage/ini_text.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace qv {

namespace {

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Non-empty, storable and not padded with blanks, which the reader trims.
bool storable_name(std::string_view name) {
    return !name.empty() && storable_value(name) && !is_blank(name.front()) && !is_blank(name.back());
}

}  // namespace

bool valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        char32_t code;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;  // a stray continuation byte, an overlong lead or beyond U+10FFFF
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if (!is_continuation(next)) return false;
            code = (code << 6) | (next & 0x3F);
        }
        bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (overlong || surrogate || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

bool storable_value(std::string_view text) {
    if (text.size() > ini_max_text) return false;
    for (char c : text)
        if (is_control(static_cast<unsigned char>(c))) return false;
    return valid_utf8(text);
}

bool storable_key(std::string_view key) {
    return storable_name(key) && key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';' &&
           key.front() != '#';
}

bool storable_section(std::string_view section) {
    return storable_name(section) && section.find(']') == std::string_view::npos;
}

// Numbers go through streams in the classic locale rather than std::to_chars
// and std::from_chars, which the browser build's C++ library lacks for
// floating point; both builds share this one form.
std::string format_real(double value) {
    auto write = [](double v, bool fixed, int precision) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << (fixed ? std::fixed : std::scientific) << std::setprecision(precision) << v;
        return out.str();
    };
    // The fewest significant digits that read back to the same double (17 always do),
    // written plainly or with an exponent, whichever is shorter; plainly on a tie.
    std::string scientific;
    for (int digits = 1; digits <= std::numeric_limits<double>::max_digits10; ++digits) {
        scientific = write(value, false, digits - 1);
        if (parse_real(scientific) == value) break;
    }
    std::size_t e = scientific.find('e');
    int exponent = std::stoi(scientific.substr(e + 1));
    int fraction_digits = static_cast<int>(e) - (scientific[0] == '-' ? 3 : 2);  // after the point
    if (fraction_digits < 0) fraction_digits = 0;
    // Drop the point a mantissa of one digit does not have.
    if (scientific.find('.') == std::string::npos) fraction_digits = 0;
    std::string plain = write(value, true, std::max(0, fraction_digits - exponent));
    return plain.size() <= scientific.size() && parse_real(plain) == value ? plain : scientific;
}

std::optional<double> parse_real(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    // The plain decimal form only: an optional minus, digits with at most one
    // point, an optional exponent. No plus sign, hex, inf or nan.
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t mantissa_from = i;
    std::size_t whole = digits(), fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = digits();
    }
    if (whole + fraction == 0) return std::nullopt;
    bool nonzero = text.substr(mantissa_from, i - mantissa_from).find_first_of("123456789") != std::string_view::npos;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || !std::isfinite(value)) return std::nullopt;
    // A number too small for a double reads as zero: it is out of range, not zero.
    if (value == 0 && nonzero) return std::nullopt;
    return value;
}

}  // namespace qv
