#pragma once
// Reads an HTTP/1.x reply as it arrives on a connection the game closes after
// one request: the status line, the head (at most 8 KiB of it) and the body,
// as long as Content-Length says, in chunks, or up to the connection's end.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

enum class ReplyProgress { incomplete, complete, bad };

struct ParsedReply {
    int status = 0;
    std::string body;
};

// What the bytes received so far make: a whole reply (into `out`), not yet
// one, or bytes that can never be one (a bad head or chunk, a body past
// `body_cap`). `ended` says the connection has closed: a reply with no length
// ends there, any other one is cut short.
ReplyProgress parse_http_reply(std::string_view received, bool ended, std::size_t body_cap, ParsedReply& out);

}  // namespace qv
