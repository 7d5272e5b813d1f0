// The reply reader of the loopback requests, on replies as servers send them
// and as hostile ones might, whole and cut short.
#include <gtest/gtest.h>

#include <string>

#include "platform/common/http_reply_parse.hpp"

namespace qv {
namespace {

// status and body count only when progress is complete; the other rows leave them at their
// defaults. ended says whether the connection has closed after bytes, which decides between
// waiting for more and giving up: the cut body hel is incomplete while the connection is open and
// bad once it is closed.
struct ReplyCase {
    const char* what;
    std::string bytes;
    bool ended;
    ReplyProgress progress;
    int status = 0;
    std::string body;
};

// A length or chunks let the body end while the connection is still open; without either, only its
// closing ends the body. Chunk sizes are hexadecimal and text after a semicolon is skipped: the
// sizes 3 and A give 3 + 10 = 13 bytes. A 204 has no body whatever its length header says, so the
// stated 9 bytes are not waited for.
TEST(HttpReplyParse, RepliesAreReadByTheirLengthTheirChunksOrTheConnectionsEnd) {
    // Small, so a few bytes pass it. A stated length of 17 is refused before a body byte arrives,
    // and chunks of 9 and 9 are refused at the second size line, as 18 is over 16, without waiting
    // for its data.
    const std::size_t cap = 16;
    const ReplyCase cases[] = {
        {"a length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, ReplyProgress::complete, 200, "hello"},
        {"bytes past the length are not the body", "HTTP/1.1 200 OK\r\ncontent-length:2\r\n\r\nhello", false,
         ReplyProgress::complete, 200, "he"},
        {"a body still coming", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", false, ReplyProgress::incomplete},
        {"a body cut short by the connection", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", true,
         ReplyProgress::bad},
        {"chunks",
         "HTTP/1.1 202 Accepted\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\nA;x=1\r\n0123456789\r\n0\r\n\r\n",
         false, ReplyProgress::complete, 202, "abc0123456789"},
        {"chunks and a trailer", "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n1\r\nz\r\n0\r\nX-A: 1\r\n\r\n",
         false, ReplyProgress::complete, 200, "z"},
        {"chunks still coming", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nab", false,
         ReplyProgress::incomplete},
        {"chunks cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", true,
         ReplyProgress::bad},
        {"a chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n0\r\n\r\n",
         false, ReplyProgress::bad},
        {"a chunk size that is no number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
         ReplyProgress::bad},
        {"no length: the body ends with the connection", "HTTP/1.0 404 Not Found\r\nServer: x\r\n\r\nmissing", true,
         ReplyProgress::complete, 404, "missing"},
        {"no length, connection still open", "HTTP/1.0 404 Not Found\r\n\r\nmissing", false, ReplyProgress::incomplete},
        {"no content", "HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n", false, ReplyProgress::complete, 204, ""},
        {"a head still coming", "HTTP/1.1 200 OK\r\nContent-Le", false, ReplyProgress::incomplete},
        {"a head cut short", "HTTP/1.1 200 OK\r\nContent-Le", true, ReplyProgress::bad},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, ReplyProgress::bad},
        {"a status that is no number", "HTTP/1.1 2x0 OK\r\n\r\n", false, ReplyProgress::bad},
        {"a header line without a colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", false, ReplyProgress::bad},
        {"two different lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false,
         ReplyProgress::bad},
        {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, ReplyProgress::bad},
        {"a coding the game does not take", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n", false,
         ReplyProgress::bad},
        {"a length past the cap", "HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n", false, ReplyProgress::bad},
        {"chunks past the cap", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n9\r\n", false,
         ReplyProgress::bad},
        {"an endless body past the cap", "HTTP/1.1 200 OK\r\n\r\n" + std::string(17, 'x'), false, ReplyProgress::bad},
        {"a head past 8 KiB", "HTTP/1.1 200 OK\r\nX: " + std::string(9000, 'a'), false, ReplyProgress::bad},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new result for each row, so nothing carries over from the one before.
        ParsedReply out;
        EXPECT_EQ(parse_http_reply(c.bytes, c.ended, cap, out), c.progress);
        // The test asks nothing of out when the reply is unfinished or refused.
        if (c.progress != ReplyProgress::complete) continue;
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.body, c.body);
    }
}

}  // namespace
}  // namespace qv
