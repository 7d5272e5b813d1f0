#pragma once
// A request as the connection layer read it and the reply a route makes, in
// the server's own terms, so the routes know nothing of the library that
// speaks HTTP on the wire.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::server {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method;
    std::string target;  // as sent: the path and its query, nothing decoded
    std::string path;    // the target's path, percent-decoded
    std::string query;   // after the '?', as sent
    HeaderList headers;  // the client's own, in the order sent
    std::string body;
    std::string remote_addr;                         // the TCP peer
    std::chrono::steady_clock::time_point received;  // when its head was read

    // Header names compare without case, as HTTP has them.
    bool has_header(std::string_view name) const { return header_count(name) > 0; }
    size_t header_count(std::string_view name) const;
    // The first value of that name; empty when there is none.
    std::string header(std::string_view name) const;
    // A query parameter's value, decoded ('+' is a space); empty when missing.
    std::string param(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    HeaderList headers;
    std::string body;
    // Close the connection once this reply is out (a refusal that left
    // a body unread, or a request whose end cannot be trusted).
    bool close = false;

    void set_header(std::string name, std::string value);
    void set_content(std::string content, std::string type);
    // A reply of `status` whose body is the reason on a line of its own.
    static HttpResponse text(int status, std::string_view reason);
};

// %HH sequences decoded; a '%' not followed by two hex digits stays as it is.
std::string percent_decoded(std::string_view text, bool plus_is_space = false);

// The reason phrase of a status the server answers with.
const char* status_reason(int status);

}  // namespace qv::server
