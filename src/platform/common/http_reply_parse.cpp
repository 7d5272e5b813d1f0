/*
 * Judges whether the bytes received so far make a whole HTTP/1.x reply. parse_http_reply looks for
 * the empty line that ends the head, read_head takes the status and the body's framing from it,
 * and the body is then measured by chunks, by length or by the connection's end. Nothing is
 * remembered between calls, so the caller must pass the reply from its first byte each time. `out`
 * may be partly filled on any result, and is a reply only on complete.
 */
#include "platform/common/http_reply_parse.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace qv {
namespace {

constexpr std::size_t head_cap = 8 * 1024;

bool same_word(std::string_view a, std::string_view b) {
    // tolower() is undefined for negative values, which a plain char may hold, hence the casts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole number in `base` filling all of `s`, that fits.
std::optional<std::size_t> number(std::string_view s, int base) {
    std::size_t v = 0;
    if (s.empty()) return std::nullopt;
    // from_chars takes no plus sign, space or "0x", and no minus for an unsigned type. "12x" stops
    // before the end and a number too large sets err, so both are refused.
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (err != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

struct Head {
    int status = 0;
    bool chunked = false;
    std::optional<std::size_t> length;
};

// "HTTP/1.x NNN reason" and the header lines after it; false for anything else.
bool read_head(std::string_view head, Head& h) {
    std::size_t eol = head.find("\r\n");
    std::string_view line = head.substr(0, eol);
    // "HTTP/1.1 200" is the shortest line allowed, 12 characters: a space at index 8, the code at
    // 9 to 11, and another space at 12 if anything follows.
    if (line.size() < 12 || line.substr(0, 7) != "HTTP/1." || line[8] != ' ' || (line.size() > 12 && line[12] != ' '))
        return false;
    std::optional<std::size_t> status = number(line.substr(9, 3), 10);
    if (!status || *status < 100) return false;
    h.status = static_cast<int>(*status);
    for (std::size_t at = eol == std::string_view::npos ? head.size() : eol + 2; at < head.size();) {
        // The caller cut the head before its last CRLF, so the last field has none and ends at
        // head.size(). `at` then passes the end, which stops the loop.
        std::size_t end = std::min(head.find("\r\n", at), head.size());
        std::string_view field = head.substr(at, end - at);
        at = end + 2;
        std::size_t colon = field.find(':');
        if (colon == std::string_view::npos || colon == 0) return false;
        std::string_view name = field.substr(0, colon), value = trimmed(field.substr(colon + 1));
        if (same_word(name, "Content-Length")) {
            std::optional<std::size_t> n = number(value, 10);
            // A repeated length is accepted only if it agrees: 5 and 5 pass, 5 and 6 leave the
            // body's end in doubt.
            if (!n || (h.length && *h.length != *n)) return false;
            h.length = n;
        } else if (same_word(name, "Transfer-Encoding")) {
            if (!same_word(value, "chunked")) return false;  // the only coding a server may send the game
            h.chunked = true;
        }
    }
    return true;
}

// The chunks of a chunked body from its start: their data once the last
// (empty) chunk and the trailer's end have come.
ReplyProgress read_chunks(std::string_view body, bool ended, std::size_t cap, std::string& out) {
    // Each call decodes from the first chunk again, so data from an earlier, incomplete try must
    // go.
    out.clear();
    for (std::size_t at = 0;;) {
        std::size_t eol = body.find("\r\n", at);
        // A size line still without its CRLF after 64 bytes is refused rather than waited for.
        if (eol == std::string_view::npos)
            return ended || body.size() - at > 64 ? ReplyProgress::bad : ReplyProgress::incomplete;
        std::string_view size_line = body.substr(at, eol - at);
        size_line = trimmed(size_line.substr(0, size_line.find(';')));  // chunk extensions are ignored
        std::optional<std::size_t> size = number(size_line, 16);
        // Each chunk is checked against the room left before it is added, so out.size() never
        // passes cap and the subtraction cannot wrap. A chunk too large is refused on its size
        // line, before its data comes.
        if (!size || *size > cap - out.size()) return ReplyProgress::bad;
        at = eol + 2;
        if (*size == 0) {
            // Trailer fields, each ended by CRLF, up to an empty line.
            for (;;) {
                std::size_t end = body.find("\r\n", at);
                if (end == std::string_view::npos) return ended ? ReplyProgress::bad : ReplyProgress::incomplete;
                if (end == at) return ReplyProgress::complete;
                at = end + 2;
            }
        }
        // With "5\r\nhello\r\n0\r\n\r\n" the data starts at 3, its CRLF is at 8 and the next size
        // line at 10; the empty line at 13 then completes the body.
        if (body.size() - at < *size + 2) return ended ? ReplyProgress::bad : ReplyProgress::incomplete;
        if (body.substr(at + *size, 2) != "\r\n") return ReplyProgress::bad;
        out.append(body.substr(at, *size));
        at += *size + 2;
    }
}

}  // namespace

ReplyProgress parse_http_reply(std::string_view received, bool ended, std::size_t body_cap, ParsedReply& out) {
    std::size_t head_end = received.find("\r\n\r\n");
    if (head_end == std::string_view::npos)
        return ended || received.size() > head_cap ? ReplyProgress::bad : ReplyProgress::incomplete;
    if (head_end > head_cap) return ReplyProgress::bad;
    Head h;
    if (!read_head(received.substr(0, head_end), h)) return ReplyProgress::bad;
    std::string_view body = received.substr(head_end + 4);
    out.status = h.status;
    // A reply that cannot have a body has none, whatever it announces.
    if (h.status == 204 || h.status == 304 || h.status < 200) {
        out.body.clear();
        return ReplyProgress::complete;
    }
    // Chunks come before the length, so a Content-Length sent along with them is ignored.
    if (h.chunked) return read_chunks(body, ended, body_cap, out.body);
    if (h.length) {
        if (*h.length > body_cap) return ReplyProgress::bad;
        if (body.size() < *h.length) return ended ? ReplyProgress::bad : ReplyProgress::incomplete;
        out.body.assign(body.substr(0, *h.length));
        return ReplyProgress::complete;
    }
    // The cap is tested before the end is awaited, so a body that never stops is refused once it
    // is too long.
    if (body.size() > body_cap) return ReplyProgress::bad;
    if (!ended) return ReplyProgress::incomplete;
    out.body.assign(body);
    return ReplyProgress::complete;
}

}  // namespace qv
