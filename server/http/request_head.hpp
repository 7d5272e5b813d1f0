#pragma once
// A request's head as Beast's parser read it, in the server's own terms: the
// target as sent, its path percent-decoded, its query, the client's headers
// in order. Used where the parser is, the connection layer (and its fuzz
// target); the routes see only HttpRequest.
#include <boost/beast/http.hpp>
#include <string>
#include <string_view>

#include "http_message.hpp"

namespace qv::server {

template <class Fields>
HttpRequest request_head(const boost::beast::http::header<true, Fields>& head, std::string peer) {
    HttpRequest r;
    r.method = std::string(head.method_string());
    r.target = std::string(head.target());
    size_t q = r.target.find('?');
    r.path = percent_decoded(std::string_view(r.target).substr(0, q));
    if (q != std::string::npos) r.query = r.target.substr(q + 1);
    for (const auto& field : head) r.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    r.remote_addr = std::move(peer);
    r.received = std::chrono::steady_clock::now();
    return r;
}

}  // namespace qv::server
