// The browser build's site served beside the game's routes: its files with
// their types, and nothing outside its directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/http_probe.hpp"
#include "support/running_server.hpp"

namespace qv::server::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* secret = "outside-the-site";

// A temporary directory holding the site and, beside it, a file that must
// never go out.
class SiteFixture : public ::testing::Test {
protected:
    // The directory's name joins the process id and the test's name, so test processes running at
    // once do not share one. The first remove_all clears what an ended process with the same id
    // may have left.
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("quorvex-site-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        fs::create_directories(site() / "icons");
        write("index.html", "<!doctype html><title>Quorvex</title>");
        write("quorvex.js", "var Module={};");
        // The explicit length keeps the NUL bytes. Built from the literal alone, the string would
        // end at its first character, which is NUL, and the file would be empty.
        write("quorvex.wasm", std::string("\0asm\1\0\0\0", 8));
        write("quorvex.data", "packed files");
        write("manifest.webmanifest", "{\"name\":\"Quorvex\"}");
        write("icons/icon-192.png", "\x89PNG\r\n\x1a\n");
        // The same text stands in the hidden file and in the one outside, so a single search of a
        // reply finds a leak of either.
        write(".hidden", secret);
        std::ofstream(base_ / "outside.txt") << secret;
        // One link leads out and the other stays inside. The tests expect 404 for the first and
        // 200 for the second, so where a link ends decides, not that it is a link.
        fs::create_symlink(base_ / "outside.txt", site() / "link-out.txt");
        fs::create_symlink(site() / "quorvex.js", site() / "link-in.js");
        ::mkfifo((site() / "pipe.js").c_str(), 0600);
    }
    // Runs after the test body's locals are gone, so the server has stopped before its files are
    // removed.
    void TearDown() override { fs::remove_all(base_); }

    fs::path site() const { return base_ / "site"; }
    // Replaces the whole file. An ofstream makes no directories and fails silently, so a
    // subdirectory must exist before a file is written into it, as SetUp does for icons.
    void write(const std::string& relative, const std::string& bytes) {
        std::ofstream(site() / relative, std::ios::binary) << bytes;
    }
    Settings with_site() const {
        Settings s = test_settings();
        s.web_root = site().string();
        return s;
    }

    fs::path base_;
};

// Matches only at the start of a line, because the search includes the line break before the name,
// and the case must agree. For "ETag" the value starts 4 + 4 characters on, past the break, the
// name and ": ". An absent header gives "", as an empty one would.
std::string header(const Reply& r, const std::string& name) {
    size_t at = r.headers.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    at += name.size() + 4;
    return r.headers.substr(at, r.headers.find("\r\n", at) - at);
}

TEST_F(SiteFixture, FilesGoOutWithTheirTypes) {
    TestDatabase db;
    // Declared after the database and so destroyed before it: the server stops while its database
    // still exists. The other tests keep this order too.
    RunningServer server(db, with_site());
    struct Case {
        const char* target;
        const char* type;
        const char* file;
    };
    // The file column names what must come back where the target spells it differently: "/" is the
    // index, link-in.js is quorvex.js, and "%69" decodes to "i".
    const Case cases[] = {
        {"/", "text/html; charset=utf-8", "index.html"},
        {"/index.html", "text/html; charset=utf-8", "index.html"},
        {"/quorvex.js", "text/javascript; charset=utf-8", "quorvex.js"},
        {"/quorvex.wasm", "application/wasm", "quorvex.wasm"},
        {"/quorvex.data", "application/octet-stream", "quorvex.data"},
        {"/manifest.webmanifest", "application/manifest+json", "manifest.webmanifest"},
        {"/icons/icon-192.png", "image/png", "icons/icon-192.png"},
        {"/link-in.js", "text/javascript; charset=utf-8", "quorvex.js"},  // a link that stays inside
        {"/%69ndex.html", "text/html; charset=utf-8", "index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Reply r = request(server.port(), "GET", c.target);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(header(r, "Content-Type"), c.type);
        // The expected body is read back from the disk in binary, so the NUL bytes of the wasm
        // file are compared as well.
        std::ifstream in(site() / c.file, std::ios::binary);
        EXPECT_EQ(r.body, std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

TEST_F(SiteFixture, NothingOutsideTheSiteNorHiddenGoesOut) {
    TestDatabase db;
    RunningServer server(db, with_site());
    // The escapes stand for ".", "/", a backslash and NUL (%2e, %2f, %5c, %00). "/./index.html"
    // would lead to a real file once resolved, yet 404 is expected. Nothing writes to pipe.js, so
    // a plain blocking open for reading would hang, and the probe would report status 0 instead of
    // 404.
    const char* targets[] = {
        "/../outside.txt",
        "/icons/../../outside.txt",
        "/%2e%2e/outside.txt",
        "/%2E%2E/outside.txt",
        "/icons/%2e%2e/%2e%2e/outside.txt",
        "/..%2foutside.txt",
        "/icons%2f..%2f..%2foutside.txt",
        "/..%5coutside.txt",
        "//etc/passwd",
        "/%2fetc%2fpasswd",
        "/link-out.txt",
        "/.hidden",
        "/%2ehidden",
        "/./index.html",
        "/icons",
        "/icons/",
        "/pipe.js",
        "/index.html%00.png",
        "/missing.js",
    };
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        Reply r = request(server.port(), "GET", target);
        EXPECT_EQ(r.status, 404);
        // The status alone would not show a leak, so the body is searched too; "root:" is how
        // /etc/passwd usually begins.
        EXPECT_EQ(r.body.find(secret), std::string::npos);
        EXPECT_EQ(r.body.find("root:"), std::string::npos);
    }
    // An absolute path outside the site names nothing in it either.
    std::string absolute = (base_ / "outside.txt").string();
    EXPECT_EQ(request(server.port(), "GET", absolute).status, 404);
}

TEST_F(SiteFixture, TheGameKeepsItsRoutesAndTheTopHundredMovesToTop) {
    TestDatabase db;
    RunningServer server(db, with_site());
    // The file takes the name of a route. The "ok\n" expected below shows that the route is
    // answered before the files are looked at.
    write("healthz", "a file shadowed by the health check");
    // An ASSERT, since the checks on names, scores and the top page below look for this very
    // entry.
    ASSERT_EQ(request(server.port(), "POST", submission_target("987", "ANNA7", "SBerry")).status, 200);
    EXPECT_NE(request(server.port(), "GET", "/Quorvex//Quorvex_Names.php").body.find("ANNA7"), std::string::npos);
    EXPECT_NE(request(server.port(), "GET", "/Quorvex/Quorvex_Scores.php").body.find("987"), std::string::npos);
    EXPECT_EQ(request(server.port(), "GET", submit_path).status, 405);
    EXPECT_EQ(request(server.port(), "GET", "/healthz").body, "ok\n");
    Reply top = request(server.port(), "GET", "/top");
    EXPECT_EQ(top.status, 200);
    EXPECT_NE(top.body.find("<td>ANNA7</td>"), std::string::npos);
    EXPECT_EQ(request(server.port(), "GET", "/").body, "<!doctype html><title>Quorvex</title>");
    // Only GET and HEAD reach the files.
    EXPECT_EQ(request(server.port(), "POST", "/index.html").status, 405);
    // request adds "Content-Length: 0" to a POST only, so this PUT goes out with no length header
    // and must still get 405.
    EXPECT_EQ(request(server.port(), "PUT", "/index.html").status, 405);
}

TEST_F(SiteFixture, WithoutASiteThereIsNoTopPathAndNoFiles) {
    TestDatabase db;
    // The fixture has made the site on disk here too, but the default settings do not name it.
    // Then "/" shows the leaderboard that moves to "/top" once a site is set.
    RunningServer server(db);
    EXPECT_EQ(request(server.port(), "GET", "/top").status, 404);
    EXPECT_EQ(request(server.port(), "GET", "/index.html").status, 404);
    EXPECT_NE(request(server.port(), "GET", "/").body.find("Quorvex leaderboard"), std::string::npos);
}

TEST_F(SiteFixture, HeadGivesTheLengthWithoutTheBody) {
    TestDatabase db;
    RunningServer server(db, with_site());
    HttpProbe probe(server.port());
    probe.send("HEAD /quorvex.js HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // The two replies arrive back to back: a body after the HEAD's head would
    // be read as the start of the second.
    std::string all;
    // The probe does not know that the first request was a HEAD, so it takes 14 bytes after the
    // head as the body. If the second reply opens with "HTTP/1.1 200 OK", those are "HTTP/1.1 200
    // O", and the second call starts at "K". The checks therefore search the joined text and leave
    // each reply's status alone.
    for (int i = 0; i < 2; ++i) {
        Reply r = probe.receive(std::chrono::milliseconds(500));
        all += r.headers + "\r\n" + r.body;
    }
    EXPECT_EQ(all.find("var Module"), std::string::npos) << all;
    // 14 is the size of "var Module={};", the body a GET would have brought.
    EXPECT_NE(all.find("Content-Length: 14\r\n"), std::string::npos) << all;
    EXPECT_NE(all.find("text/javascript"), std::string::npos) << all;
}

TEST_F(SiteFixture, APrecompressedCopyGoesToClientsThatTakeGzip) {
    // The copies only start like gzip and could not be unpacked, so the server must send them as
    // they are. The space after \x8b also ends the escape: a "c" right behind it would be read as
    // another hex digit.
    std::string packed("\x1f\x8b compressed wasm", 18);
    write("quorvex.wasm.gz", packed);
    write("quorvex.js.gz", "\x1f\x8b compressed js");
    write("orphan.js.gz", "\x1f\x8b no original");
    TestDatabase db;
    RunningServer server(db, with_site());
    struct Case {
        const char* target;
        const char* accept;
        bool compressed;
        int status;
    };
    // "q=0.5" still accepts gzip, while "q=0" refuses it. The orphan has a packed copy but no file
    // of its own, and stays 404 even for a client that takes gzip.
    const Case cases[] = {
        {"/quorvex.wasm", "Accept-Encoding: gzip, deflate\r\n", true, 200},
        {"/quorvex.wasm", "Accept-Encoding: br;q=1, gzip;q=0.5\r\n", true, 200},
        {"/quorvex.wasm", "", false, 200},
        {"/quorvex.wasm", "Accept-Encoding: gzip;q=0\r\n", false, 200},
        {"/quorvex.wasm", "Accept-Encoding: deflate\r\n", false, 200},
        // A text file is not compressed a second time on its way out.
        {"/quorvex.js", "Accept-Encoding: gzip\r\n", true, 200},
        {"/orphan.js", "Accept-Encoding: gzip\r\n", false, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.accept);
        Reply r = request(server.port(), "GET", c.target, c.accept);
        EXPECT_EQ(r.status, c.status);
        if (c.status != 200) continue;
        EXPECT_EQ(header(r, "Content-Encoding") == "gzip", c.compressed);
        // Looks for a second Content-Encoding past the first. Without any, the inner find gives
        // npos, npos + 1 wraps to 0, and the search from the start again finds none, so the check
        // holds.
        EXPECT_EQ(r.headers.find("Content-Encoding", r.headers.find("Content-Encoding") + 1), std::string::npos);
        // "+ 1" drops the target's leading slash, since joining an absolute path would replace
        // site() altogether.
        std::ifstream in(site() / (std::string(c.target + 1) + (c.compressed ? ".gz" : "")), std::ios::binary);
        EXPECT_EQ(r.body, std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_NE(header(r, "Content-Type"), "");
    }
}

// Each reply names its version; asked again with it, the server answers 304
// without the body. Files named by a build's hash are kept for good, the
// others asked about every time.
TEST_F(SiteFixture, RepliesCarryTheirVersionAndHowLongToKeepThem) {
    write("quorvex.0123456789ab.wasm", std::string(64, 'w'));
    write("quorvex.0123456789ab.wasm.gz", "\x1f\x8b packed");
    TestDatabase db;
    RunningServer server(db, with_site());
    struct Case {
        const char* target;
        const char* accept;
        const char* keep;
    };
    // 31536000 seconds are 365 days. The first two cases must stay first and differ only in gzip,
    // because the comparison of tags[0] with tags[1] rests on them.
    const Case cases[] = {
        {"/quorvex.0123456789ab.wasm", "Accept-Encoding: gzip\r\n", "public, max-age=31536000, immutable"},
        {"/quorvex.0123456789ab.wasm", "", "public, max-age=31536000, immutable"},
        {"/", "", "no-cache"},
        {"/quorvex.wasm", "", "no-cache"},
        {"/icons/icon-192.png", "", "no-cache"},
    };
    std::vector<std::string> tags;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.accept);
        Reply first = request(server.port(), "GET", c.target, c.accept);
        ASSERT_EQ(first.status, 200);
        EXPECT_EQ(header(first, "Cache-Control"), c.keep);
        std::string tag = header(first, "ETag");
        // Longer than two characters means the quotes hold something. A weak tag, starting with
        // W/, would fail here.
        ASSERT_EQ(tag.size() > 2 && tag.front() == '"' && tag.back() == '"', true) << tag;
        tags.push_back(tag);
        // The same version asked for again: no body, the same tag and rule.
        for (std::string held : {tag, "\"other\", " + tag, "W/" + tag, std::string("*")}) {
            // The tag must be recognised alone, behind another in a list and in its weak form, and
            // "*" matches whatever version there is. The Accept-Encoding is repeated because the
            // packed copy has a tag of its own.
            Reply again = request(server.port(), "GET", c.target, c.accept + ("If-None-Match: " + held + "\r\n"));
            EXPECT_EQ(again.status, 304) << held;
            EXPECT_EQ(again.body, "");
            EXPECT_EQ(header(again, "ETag"), tag);
            EXPECT_EQ(header(again, "Cache-Control"), c.keep);
        }
        Reply other = request(server.port(), "GET", c.target, c.accept + std::string("If-None-Match: \"other\"\r\n"));
        EXPECT_EQ(other.status, 200);
        EXPECT_EQ(other.body, first.body);
    }
    EXPECT_NE(tags[0], tags[1]) << "the gzip copy and the file are different versions";
    // A file written again is a new version.
    Reply before = request(server.port(), "GET", "/quorvex.js");
    // File times may advance in steps of some milliseconds, so the pause gives the second write a
    // later time. The length changes too, from 14 to 23 bytes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    write("quorvex.js", "var Module={changed:1};");
    Reply after = request(server.port(), "GET", "/quorvex.js", "If-None-Match: " + header(before, "ETag") + "\r\n");
    EXPECT_EQ(after.status, 200);
    EXPECT_EQ(after.body, "var Module={changed:1};");
}

TEST_F(SiteFixture, AFileOverTheCapIsNeverRead) {
    // The comma makes the file first and then yields its path, as resize_file needs a file that
    // exists. Growing it by its length, one byte past the cap, saves writing the contents out.
    fs::resize_file((std::ofstream(site() / "huge.data"), site() / "huge.data"), max_site_file_bytes + 1);
    TestDatabase db;
    RunningServer server(db, with_site());
    Reply r = request(server.port(), "GET", "/huge.data");
    EXPECT_EQ(r.status, 403);
    EXPECT_LT(r.body.size(), 100u);
}

TEST_F(SiteFixture, ASiteThatIsNoDirectoryStopsTheServer) {
    TestDatabase db;
    Settings s = test_settings();
    s.database = db.address();
    for (std::string root : {(base_ / "missing").string(), (site() / "index.html").string()}) {
        s.web_root = root;
        // Built directly, because RunningServer would also call start: the constructor itself must
        // throw, both for a missing path and for a plain file.
        EXPECT_THROW((ScoreServer{s, open_store(s.database)}), ServerError) << root;
    }
}

}  // namespace
}  // namespace qv::server::test
