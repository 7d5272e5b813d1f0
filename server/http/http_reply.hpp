#pragma once
// A reply as the bytes that go on the wire: its status line, its headers, its
// length and its body (none for a HEAD request, though its length stays).
#include <string>
#include <string_view>

#include "http_message.hpp"
#include "server_settings.hpp"

namespace qv::server {

// The header that tells a client how long the connection waits for its next request.
std::string keep_alive_header(const ConnectionLimits& limits);

// `connection` is the line of the Connection or Keep-Alive header, without its line end.
std::string reply_text(const HttpResponse& res, std::string_view connection, bool head_only = false);

// A reply after which the connection closes, with `extra` headers added.
std::string closing_reply(const HttpResponse& res, const HeaderList& extra = {}, bool head_only = false);

}  // namespace qv::server
