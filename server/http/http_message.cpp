/*
 * Looks up headers and query parameters in a request, fills in replies, and supplies the
 * percent-decoding and status phrases that go with them. Header lookups and replacements share one
 * comparison that ignores case, while parameters are found by walking the raw query again on each
 * call. A missing header or parameter comes back as an empty string, not as an error.
 */
#include "http_message.hpp"

#include <strings.h>

namespace qv::server {

namespace {

// Sizes are compared first, so strncasecmp stays within both views, which need no terminating
// zero, and a prefix such as "Content" does not match "Content-Type".
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Repeats are counted, so a caller can notice a header sent twice, which header() hides by
// returning the first.
size_t HttpRequest::header_count(std::string_view name) const {
    size_t n = 0;
    for (const auto& [key, value] : headers) n += same_name(key, name) ? 1 : 0;
    return n;
}

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (same_name(key, name)) return value;
    return {};
}

std::string HttpRequest::param(std::string_view name) const {
    std::string_view rest = query;
    while (!rest.empty()) {
        size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        size_t eq = pair.find('=');
        // The raw query is split before decoding, so an encoded separator stays part of its value:
        // in "a=1&b=x%26y", b gives "x&y". The first match wins.
        if (percent_decoded(pair.substr(0, eq), true) != name) continue;
        return eq == std::string_view::npos ? std::string() : percent_decoded(pair.substr(eq + 1), true);
    }
    return {};
}

void HttpResponse::set_header(std::string name, std::string value) {
    // Replacing in place keeps one entry per name, so calling set_content twice leaves a single
    // Content-Type.
    for (auto& [key, old] : headers)
        if (same_name(key, name)) {
            old = std::move(value);
            return;
        }
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpResponse::set_content(std::string content, std::string type) {
    body = std::move(content);
    set_header("Content-Type", std::move(type));
}

HttpResponse HttpResponse::text(int status, std::string_view reason) {
    HttpResponse r;
    r.status = status;
    r.set_content(std::string(reason) + "\n", "text/plain; charset=utf-8");
    return r;
}

std::string percent_decoded(std::string_view text, bool plus_is_space) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // For "%41" the digits give 4 * 16 + 1 = 65, 'A', and i skips both. Decoded output is not
        // scanned again: "%2541" becomes "%41".
        if (c == '%' && i + 2 < text.size()) {
            int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += plus_is_space && c == '+' ? ' ' : c;
    }
    return out;
}

const char* status_reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 417: return "Expectation Failed";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        default: return "Unknown";
    }
}

}  // namespace qv::server
