/*
 * Turns a page's query string into a PageQuery, one piece between '&' signs at a time. Values are
 * percent-decoded before they are checked, while keys are compared as they stand. A piece that
 * fails decoding or its key's check changes nothing in the result, so when a key repeats, the last
 * accepted value holds.
 */
#include "platform/web/page_query.hpp"

#include <charconv>

namespace qv {
namespace {

bool is_name(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A query value decoded: %XX escapes and '+' for a space. Nothing when an
// escape is cut short or not hexadecimal.
std::optional<std::string> percent_decode(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '+') {
            out += ' ';
        } else if (value[i] == '%') {
            // Both digits must lie inside the value: "%4" has size 2 and is refused, while "%41"
            // has size 3 and gives 4 * 16 + 1 = 65, an 'A'.
            if (i + 2 >= value.size()) return std::nullopt;
            int high = hex_digit(value[i + 1]), low = hex_digit(value[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// "a,b,c" as names; nothing when one of them is not a name.
std::optional<std::vector<std::string>> name_list(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view name = text.substr(0, comma);
        if (!is_name(name)) return std::nullopt;
        names.emplace_back(name);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // A trailing comma, as in "a,", is refused here; wholly empty text never enters the loop
        // and gives an empty list, so a bare "trace" still turns tracing on.
        if (comma != std::string_view::npos && text.empty()) return std::nullopt;
    }
    return names;
}

}  // namespace

PageQuery parse_page_query(std::string_view search) {
    if (search.starts_with('?')) search.remove_prefix(1);
    PageQuery q;
    while (!search.empty()) {
        std::size_t amp = search.find('&');
        std::string_view piece = search.substr(0, amp);
        search = amp == std::string_view::npos ? std::string_view{} : search.substr(amp + 1);
        std::size_t eq = piece.find('=');
        std::string_view key = piece.substr(0, eq);
        std::optional<std::string> value =
            percent_decode(eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1));
        if (!value) continue;
        if (key == "offline" && (value->empty() || *value == "1")) q.offline = true;
        if (key == "seed") {
            unsigned long long seed = 0;
            const char* end = value->data() + value->size();
            auto [stop, ec] = std::from_chars(value->data(), end, seed);
            // The whole value must be consumed: "12x" stops at the 'x' and a number too large sets
            // ec, and both leave the seed unset.
            if (ec == std::errc{} && stop == end && !value->empty()) q.seed = seed;
        }
        if (key == "room" && is_name(*value)) q.room = *value;
        // At most 18 digits stay below 10^18, which fits a long long, so stoll cannot throw.
        if (key == "replay" && !value->empty() && value->size() <= 18 &&
            value->find_first_not_of("0123456789") == std::string::npos)
            q.replay = std::stoll(*value);
        if (key == "trace")
            if (auto types = name_list(*value)) {
                q.trace = true;
                q.trace_types = std::move(*types);
            }
        if (key == "input") {
            // Decoding came first, so an escaped "%3B" becomes a line break just as a plain ';'
            // does.
            for (char& c : *value)
                if (c == ';') c = '\n';
            q.input = std::move(*value);
        }
    }
    return q;
}

}  // namespace qv
