/*
 * Serializes a reply into one string ready to be written to the connection. Both kinds of reply go
 * through reply_text and differ in the connection line they hand it.
 */
#include "http_reply.hpp"

namespace qv::server {

namespace {

// Replies that never carry a body, nor a length of one.
bool bodiless(int status) { return status < 200 || status == 204 || status == 304; }

void append_header(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append(": ").append(value).append("\r\n");
}

}  // namespace

std::string keep_alive_header(const ConnectionLimits& limits) {
    // Whole seconds only, any fraction dropped; max is the configured limit, not the requests
    // still left.
    return "Keep-Alive: timeout=" +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limits.keep_alive_timeout).count()) +
           ", max=" + std::to_string(limits.keep_alive_max_requests);
}

std::string reply_text(const HttpResponse& res, std::string_view connection, bool head_only) {
    std::string out;
    out.reserve(128 + res.body.size());
    out.append("HTTP/1.1 ").append(std::to_string(res.status)).append(" ").append(status_reason(res.status));
    out.append("\r\n");
    for (const auto& [name, value] : res.headers) append_header(out, name, value);
    // The length is the body's even when head_only leaves the body out. It is appended
    // unconditionally here, so res.headers should not carry its own.
    if (!bodiless(res.status)) append_header(out, "Content-Length", std::to_string(res.body.size()));
    // The first line end closes the connection line, the second makes the blank line that ends the
    // head.
    out.append(connection).append("\r\n\r\n");
    if (!head_only && !bodiless(res.status)) out.append(res.body);
    return out;
}

std::string closing_reply(const HttpResponse& res, const HeaderList& extra, bool head_only) {
    HttpResponse with = res;
    for (const auto& [name, value] : extra) with.set_header(name, value);
    return reply_text(with, "Connection: close", head_only);
}

}  // namespace qv::server
