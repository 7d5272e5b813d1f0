// The server speaking HTTPS itself: a real TLS client reaches the API and the
// site over a self-signed certificate made by the openssl program, the
// connection limits hold during the handshake, and certificates or keys that
// cannot serve stop the server before it listens.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/http_probe.hpp"
#include "support/running_server.hpp"

namespace qv::server::test {
namespace {

namespace fs = std::filesystem;

// Two self-signed certificates for 127.0.0.1 with their keys, and a file that
// is no certificate at all, in a temporary directory.
class TlsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("quorvex-tls-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        for (const char* name : {"a", "b"}) {
            std::string command =
                "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 "
                "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                file(std::string(name) + ".key") + " -out " + file(std::string(name) + ".crt") + " 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << "the openssl program is needed";
        }
        std::ofstream(dir_ / "junk.pem") << "-----BEGIN CERTIFICATE-----\nnot one\n-----END CERTIFICATE-----\n";
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static std::string file(const std::string& name) { return (dir_ / name).string(); }

    static Settings over_tls(const std::string& cert = file("a.crt"), const std::string& key = file("a.key")) {
        Settings s = test_settings();
        s.tls_certificate = cert;
        s.tls_key = key;
        return s;
    }
    // A client that trusts the first certificate alone.
    static std::unique_ptr<httplib::SSLClient> client(int port, const std::string& trusted = file("a.crt")) {
        auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
        c->set_ca_cert_path(trusted.c_str());
        c->enable_server_certificate_verification(true);
        c->set_connection_timeout(5);
        return c;
    }

    static fs::path dir_;
};

fs::path TlsFixture::dir_;

TEST_F(TlsFixture, TheGameAndTheSiteAnswerOverHttpsWithTheCertificate) {
    fs::create_directories(dir_ / "site");
    std::ofstream(dir_ / "site" / "index.html") << "<!doctype html><title>Quorvex</title>";
    Settings s = over_tls();
    s.web_root = (dir_ / "site").string();
    TestDatabase db;
    RunningServer server(db, s);
    auto c = client(server.port());
    auto sent = c->Post(submission_target("987", "ANNA7", "SBerry"));
    ASSERT_TRUE(sent) << httplib::to_string(sent.error());
    EXPECT_EQ(sent->status, 200);
    // Several requests on one kept connection, as a page loads its files.
    for (int i = 0; i < 3; ++i) {
        auto names = c->Get("/Quorvex//Quorvex_Names.php");
        ASSERT_TRUE(names);
        EXPECT_NE(names->body.find("ANNA7"), std::string::npos);
    }
    auto page = c->Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "<!doctype html><title>Quorvex</title>");
    // A client that trusts only another certificate refuses this one.
    EXPECT_FALSE(client(server.port(), file("b.crt"))->Get("/healthz"));
}

TEST_F(TlsFixture, PlainHttpAndStalledHandshakesAreLetGo) {
    Settings s = over_tls();
    s.limits.request_deadline = std::chrono::milliseconds(500);
    TestDatabase db;
    RunningServer server(db, s);
    {
        HttpProbe plain(server.port());
        plain.send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        Reply r = plain.receive(std::chrono::seconds(3));
        EXPECT_NE(r.status, 200) << "plain HTTP is not served on an HTTPS port";
    }
    // A client that opens a connection and says nothing holds it only until
    // the deadline.
    HttpProbe silent(server.port());
    EXPECT_TRUE(silent.closed_within(std::chrono::seconds(3)));
    // The server still serves others.
    auto ok = client(server.port())->Get("/healthz");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->body, "ok\n");
}

TEST_F(TlsFixture, FilesThatCannotServeStopTheServerInOneLine) {
    struct Case {
        std::string cert, key, says;
    };
    const Case cases[] = {
        {file("missing.crt"), file("a.key"), "cannot read the certificate " + file("missing.crt")},
        {file("junk.pem"), file("a.key"), "cannot read the certificate " + file("junk.pem")},
        {file("a.crt"), file("missing.key"), "cannot read the key " + file("missing.key")},
        {file("a.crt"), file("a.crt"), "cannot read the key " + file("a.crt")},
        {file("a.crt"), file("b.key"), "the key " + file("b.key") + " does not match the certificate " + file("a.crt")},
    };
    TestDatabase db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cert + " " + c.key);
        try {
            RunningServer server(db, over_tls(c.cert, c.key));
            ADD_FAILURE() << "the server started";
        } catch (const std::exception& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind(c.says, 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

// The program itself: a mismatched key is one line on standard error and exit
// status 1, and nothing listens.
TEST_F(TlsFixture, TheProgramExitsWithOneLineBeforeListening) {
    std::string err = file("err.txt");
    std::string command = "QUORVEX_ACCESS_CODE=" + std::string(test_code) + " " + QUORVEX_SERVER_BINARY +
                          " --port 0 --database " + file("scores.sqlite") + " --tls-cert " + file("a.crt") +
                          " --tls-key " + file("b.key") + " 2>" + err;
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(err);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all,
              "quorvex-server: the key " + file("b.key") + " does not match the certificate " + file("a.crt") + "\n");
}

}  // namespace
}  // namespace qv::server::test
