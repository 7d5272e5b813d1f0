// The reply reader on any bytes, as a server on the loopback port could send
// them, cut at any point: a reply is complete, incomplete or bad, never past
// its cap; with every byte in, the connection's end makes it complete or bad;
// and a complete reply stays the same when the rest of the bytes arrive.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/common/http_reply_parse.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t cap = 64 + data[0];
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    qv::ParsedReply whole;
    qv::ReplyProgress ended = qv::parse_http_reply(bytes, true, cap, whole);
    FUZZ_CHECK(ended != qv::ReplyProgress::incomplete);
    if (ended == qv::ReplyProgress::complete) {
        FUZZ_CHECK(whole.body.size() <= cap);
        FUZZ_CHECK(whole.status >= 100 && whole.status <= 999);
    }
    for (std::size_t cut = 0; cut <= bytes.size(); cut += 1 + cut / 4) {
        qv::ParsedReply part;
        qv::ReplyProgress p = qv::parse_http_reply(bytes.substr(0, cut), false, cap, part);
        if (p == qv::ReplyProgress::complete) {
            FUZZ_CHECK(part.body.size() <= cap);
            // What was complete stays so: a reply with no length ends only with the connection.
            qv::ParsedReply more;
            FUZZ_CHECK(qv::parse_http_reply(bytes, false, cap, more) == qv::ReplyProgress::complete);
            FUZZ_CHECK(more.status == part.status && more.body == part.body);
        }
    }
    return 0;
}
