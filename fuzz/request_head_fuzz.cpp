// A client's request on any bytes, as the score server reads it: Beast's
// parser with the server's head cap, the head in the server's terms, then
// what the routes read of it (a query parameter, a submission, a replay's
// submission). None may crash; a path never grows in decoding, and a
// submission taken holds only what the game can send.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "fuzz_check.hpp"
#include "server/http/request_head.hpp"
#include "server/http/submission_query.hpp"

namespace {

namespace http = boost::beast::http;
constexpr const char* code = "abcde123456";

void check_taken(const std::variant<qv::server::Submission, qv::server::Refusal>& read) {
    const auto* s = std::get_if<qv::server::Submission>(&read);
    if (!s) return;
    FUZZ_CHECK(s->score >= qv::server::min_score && s->score <= qv::server::max_score);
    FUZZ_CHECK(qv::server::is_player_name(s->name));
    FUZZ_CHECK(qv::server::is_fruit_name(s->fruit));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(16384);
    parser.body_limit(std::numeric_limits<std::uint64_t>::max());
    boost::beast::error_code ec;
    parser.put(boost::asio::buffer(data, size), ec);
    if (ec || !parser.is_header_done()) return 0;
    qv::server::HttpRequest req = qv::server::request_head(parser.get().base(), "127.0.0.1");
    FUZZ_CHECK(req.path.size() <= req.target.size());
    FUZZ_CHECK(req.param("name").size() <= req.query.size());
    (void)req.header_count("Content-Length");
    check_taken(qv::server::read_submission(req.target, code));
    check_taken(qv::server::read_replay_submission(req.target, code));
    return 0;
}
