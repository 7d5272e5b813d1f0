// Submissions as the game sends them, and everything else a client might
// send instead: each case's status, and whether it was stored.
#include <gtest/gtest.h>
#include <httplib.h>

#include "support/http_probe.hpp"
#include "support/running_server.hpp"

namespace qv::server::test {
namespace {

// One request and the status it must get. The last two members default to empty, so a row names
// them only when it sends extra headers or a body.
struct SubmissionCase {
    const char* what;
    std::string method;
    std::string target;
    int status;
    // Must carry the length or encoding header that goes with the body, each line ended by CRLF:
    // the row sending "hello" announces 5 bytes here itself.
    std::string extra_headers = "";
    std::string body = "";
};

// Ends in the question mark, so a row can append a query spelled out by hand with a piece missing,
// repeated, renamed or out of order.
const std::string q = "/Quorvex/Quorvex_sendscore.php?";

// The four rows expecting 200 come first and mark the edges of what is accepted: scores 1 and
// 99999999, names of one and ten characters. Most refusals change one thing in a good submission,
// so the status can be put down to that change: 100000000 is one past the highest score, and the
// wrong codes differ in the last digit or by one character in length.
std::vector<SubmissionCase> cases() {
    return {
        {"the game's example", "POST", submission_target("987", "ANNA7", "SBerry"), 200},
        {"a player without a saved name", "POST", submission_target("5", "error", "Apple"), 200},
        {"the highest plausible score, a ten-character name", "POST",
         submission_target("99999999", "ABCDEFGHIJ", "WMelon"), 200},
        {"the lowest score", "POST", submission_target("1", "Z", "Peach"), 200},
        {"wrong access code", "POST", submission_target("987", "ANNA7", "SBerry", "qvtst123457"), 403},
        {"access code cut short", "POST", submission_target("987", "ANNA7", "SBerry", "qvtst12345"), 403},
        {"access code too long", "POST", submission_target("987", "ANNA7", "SBerry", "qvtst1234567"), 403},
        {"empty access code", "POST", submission_target("987", "ANNA7", "SBerry", ""), 403},
        {"lower-case name", "POST", submission_target("987", "anna7", "SBerry"), 400},
        {"eleven-character name", "POST", submission_target("987", "ABCDEFGHIJK", "SBerry"), 400},
        {"empty name", "POST", submission_target("987", "", "SBerry"), 400},
        {"name with a space, percent-encoded", "POST", submission_target("987", "ANNA%207", "SBerry"), 400},
        {"name with a letter percent-encoded", "POST", submission_target("987", "ANNA%37", "SBerry"), 400},
        {"negative score", "POST", submission_target("-987", "ANNA7", "SBerry"), 400},
        {"fractional score", "POST", submission_target("987.5", "ANNA7", "SBerry"), 400},
        {"score past the plausible", "POST", submission_target("100000000", "ANNA7", "SBerry"), 400},
        {"score past 64 bits", "POST", submission_target("99999999999999999999999", "ANNA7", "SBerry"), 400},
        {"zero score", "POST", submission_target("0", "ANNA7", "SBerry"), 400},
        {"score with a leading zero", "POST", submission_target("0987", "ANNA7", "SBerry"), 400},
        {"score in exponent form", "POST", submission_target("1e3", "ANNA7", "SBerry"), 400},
        {"empty score", "POST", submission_target("", "ANNA7", "SBerry"), 400},
        {"unknown fruit", "POST", submission_target("987", "ANNA7", "Banana"), 400},
        {"fruit in lower case", "POST", submission_target("987", "ANNA7", "sberry"), 400},
        {"fruit by its number", "POST", submission_target("987", "ANNA7", "3"), 400},
        {"no query", "POST", "/Quorvex/Quorvex_sendscore.php", 400},
        {"name piece missing", "POST", q + "game1&score=987&code=qvtst123456&game=SBerry", 400},
        {"game number missing", "POST", q + "score=987&code=qvtst123456&name=ANNA7&game=SBerry", 400},
        {"score piece repeated", "POST", q + "game1&score=987&score=988&code=qvtst123456&name=ANNA7&game=SBerry", 400},
        {"fruit piece repeated", "POST", submission_target("987", "ANNA7", "SBerry") + "&game=Apple", 400},
        {"pieces out of order", "POST", q + "game1&name=ANNA7&score=987&code=qvtst123456&game=SBerry", 400},
        {"another game number", "POST", q + "game2&score=987&code=qvtst123456&name=ANNA7&game=SBerry", 400},
        {"game number as a value", "POST", q + "game=1&score=987&code=qvtst123456&name=ANNA7&game=SBerry", 400},
        {"trailing separator", "POST", submission_target("987", "ANNA7", "SBerry") + "&", 400},
        {"oversized address", "POST", submission_target("987", "ANNA7", "SBerry") + std::string(600, 'A'), 414},
        {"address past cpp-httplib's own cap", "POST", submission_target("987", "ANNA7", std::string(9000, 'A')), 414},
        {"a body", "POST", submission_target("987", "ANNA7", "SBerry"), 413, "Content-Length: 5\r\n", "hello"},
        {"a chunked body", "POST", submission_target("987", "ANNA7", "SBerry"), 413, "Transfer-Encoding: chunked\r\n",
         "5\r\nhello\r\n0\r\n\r\n"},
        {"sent with GET", "GET", submission_target("987", "ANNA7", "SBerry"), 405},
        {"sent with PUT", "PUT", submission_target("987", "ANNA7", "SBerry"), 405},
    };
}

TEST(Submission, EachCaseGetsItsStatusAndOnlyAcceptedOnesAreStored) {
    TestDatabase db;
    RunningServer server(db);
    long long stored = 0;
    // All cases share one server and one database, so the row count runs on from case to case: it
    // reaches 4 after the accepted rows and must stay there. A refused case that left a row would
    // also fail the count of those after it; the first failure is the one to look at.
    for (const SubmissionCase& c : cases()) {
        SCOPED_TRACE(c.what);
        Reply r = request(server.port(), c.method, c.target, c.extra_headers, c.body);
        EXPECT_EQ(r.status, c.status) << r.body;
        // Counts by the expected status, not the one received, so a submission that is answered
        // 200 but not stored fails the check below.
        if (c.status == 200) ++stored;
        EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), stored);
    }
}

TEST(Submission, WithoutAContentLengthThePostIsServedAtOnce) {
    // A client may send an empty POST with no length at all: that means no
    // body, and the reply must not wait for one.
    TestDatabase db;
    RunningServer server(db);
    HttpProbe probe(server.port());
    probe.send("POST " + submission_target("987", "ANNA7", "SBerry") + " HTTP/1.1\r\nHost: x\r\n\r\n");
    // The time limit is the test: a server waiting for a body would not answer within the second,
    // and the status would not be 200.
    Reply r = probe.receive(std::chrono::milliseconds(1000));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), 1);
}

TEST(Submission, TheStoredRowHoldsWhatWasSent) {
    TestDatabase db;
    RunningServer server(db);
    ASSERT_EQ(request(server.port(), "POST", submission_target("987", "ANNA7", "SBerry")).status, 200);
    // Each row comes back as one joined string, so comparing with a one-element list checks the
    // three values and that there is a single row.
    EXPECT_EQ(db.query("SELECT name || ' ' || fruit || ' ' || score FROM submissions"),
              std::vector<std::string>{"ANNA7 SBerry 987"});
}

TEST(Submission, RefusalsOfBodiesCloseTheConnection) {
    // The body was never read: had the connection stayed open, its bytes would
    // be taken for the next request.
    TestDatabase db;
    RunningServer server(db);
    HttpProbe probe(server.port());
    // The text after the headers is a complete GET of 53 bytes, 7 short of the 60 announced. The
    // 413 therefore has to come without waiting for the whole body, and the GET would be
    // answerable if it were read as a request.
    probe.send("POST " + submission_target("987", "ANNA7", "SBerry") +
               " HTTP/1.1\r\nHost: x\r\nContent-Length: 60\r\n\r\n"
               "GET /Quorvex//Quorvex_Names.php HTTP/1.1\r\nHost: x\r\n\r\n");
    Reply r = probe.receive();
    EXPECT_EQ(r.status, 413);
    // The close may be noticed along with the reply or shortly after it; either will do.
    EXPECT_TRUE(r.closed || probe.closed_within(std::chrono::milliseconds(1000)));
    // Status 0 means no reply came. An answer to the GET inside the body would show up here.
    EXPECT_EQ(probe.receive(std::chrono::milliseconds(200)).status, 0);
}

// Each case sends one acceptable submission with conflicting framing and a second, complete
// submission right behind its headers, then checks the reply, the close, the silence after it and
// the empty table.
TEST(Submission, AmbiguousFramingIsRefusedAndNothingSmuggledIsStored) {
    // Two lengths, or a length beside a chunked body, let a front proxy and
    // this server disagree on where a request ends: a second submission could
    // ride in the first one's body. Such a request is refused and its
    // connection closed, so none of what it carried is ever read as a request.
    const std::string smuggled =
        "POST " + submission_target("99999", "FORGED", "Apple") + " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n";
    // In the first case a reader going by the length 0 takes the second submission for a new
    // request, while one going by the other length takes it for a body. In the second case both
    // lengths agree, and the request is refused all the same. In the third the text after the
    // headers is not even valid chunks: it begins with "POST" where a chunk size belongs.
    const struct {
        const char* what;
        std::string headers;
    } cases[] = {
        {"a zero length, then the body's",
         "Content-Length: 0\r\nContent-Length: " + std::to_string(smuggled.size()) + "\r\n"},
        {"the same length twice", "Content-Length: " + std::to_string(smuggled.size()) +
                                      "\r\nContent-Length: " + std::to_string(smuggled.size()) + "\r\n"},
        {"a length and chunks", "Content-Length: 0\r\nTransfer-Encoding: chunked\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database and server for each case, so the count of 0 below speaks for this case
        // alone.
        TestDatabase db;
        RunningServer server(db);
        HttpProbe probe(server.port());
        probe.send("POST " + submission_target("987", "ANNA7", "SBerry") + " HTTP/1.1\r\nHost: x\r\n" + c.headers +
                   "\r\n" + smuggled);
        Reply r = probe.receive();
        EXPECT_EQ(r.status, 400);
        EXPECT_TRUE(r.closed || probe.closed_within(std::chrono::milliseconds(1000)));
        EXPECT_EQ(probe.receive(std::chrono::milliseconds(200)).status, 0);
        // Checked last, after the waits above, which give a late submission time to land. Either
        // submission would be acceptable by itself, so 0 shows that neither the outer one nor the
        // one behind it was stored.
        EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), 0);
    }
}

}  // namespace
}  // namespace qv::server::test
