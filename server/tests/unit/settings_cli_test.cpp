// The server's settings from its command line, its environment and the
// access code's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "server/settings_cli.hpp"

namespace qv::server {
namespace {

// What lookup() reads. It lives at namespace scope because lookup is a plain function that
// captures nothing, so parse() has no other way to hand it a case's variables.
std::map<std::string, std::string> environment;

// Stands in for getenv: a null pointer means the variable is unset, which differs from set but
// empty. The pointer leads into the map's own string and is good only until parse() replaces the
// map.
const char* lookup(const char* name) {
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
}

// Replaces the whole environment before parsing, so nothing set by an earlier case leaks into this
// one and the process's real variables play no part. The result holds either the settings or the
// exit the server should make.
std::variant<Settings, CliExit> parse(std::vector<std::string> args, std::map<std::string, std::string> env) {
    environment = std::move(env);
    return settings_from_command_line(args, lookup);
}

// Writes the contents to a temporary file and returns its path, which the caller removes. The
// process id keeps test programs running side by side apart, but a second call in the same process
// overwrites the first file. The unnamed stream closes at the end of its statement, so the text is
// on disk before the path is returned.
std::string code_file(const std::string& contents) {
    auto path = std::filesystem::temp_directory_path() / ("quorvex-code-" + std::to_string(::getpid()));
    std::ofstream(path) << contents;
    return path.string();
}

TEST(SettingsCli, TheAccessCodeComesFromTheFileOrTheEnvironment) {
    auto s = parse({}, {{"QUORVEX_ACCESS_CODE", "abcde123456"}});
    ASSERT_TRUE(std::holds_alternative<Settings>(s));
    EXPECT_EQ(std::get<Settings>(s).access_code, "abcde123456");

    // The file wins, its line's blanks and line end aside.
    std::string file = code_file("  fghij654321 \r\nsecond line\n");
    // Both sources hold a well-formed but different code, so the result shows which one was used.
    // Only the file's first line counts, and its carriage return goes with the blanks.
    s = parse({"--access-code-file", file}, {{"QUORVEX_ACCESS_CODE", "abcde123456"}});
    ASSERT_TRUE(std::holds_alternative<Settings>(s));
    EXPECT_EQ(std::get<Settings>(s).access_code, "fghij654321");
    std::filesystem::remove(file);
}

TEST(SettingsCli, BadSettingsStopTheServerWithAReasonThatHidesTheCode) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        std::string reason;
    };
    // From the unknown flag on, every case carries a well-formed code, so the named setting is the
    // only thing wrong and a missing code cannot be what stops it.
    const Case cases[] = {
        {"no code at all", {}, {}, "no access code"},
        {"a code of the wrong form", {}, {{"QUORVEX_ACCESS_CODE", "ABCDE123456"}}, "five lower-case letters"},
        {"a code too short", {}, {{"QUORVEX_ACCESS_CODE", "abcde12345"}}, "five lower-case letters"},
        {"an unreadable code file", {"--access-code-file", "/nonexistent/code"}, {}, "cannot read"},
        {"an unknown flag", {"--colour"}, {{"QUORVEX_ACCESS_CODE", "abcde123456"}}, "colour"},
        {"a port out of range", {"--port", "70000"}, {{"QUORVEX_ACCESS_CODE", "abcde123456"}}, "port"},
        {"a negative rate", {"--rate-limit", "-1"}, {{"QUORVEX_ACCESS_CODE", "abcde123456"}}, "rate-limit"},
        {"a site that is not there", {"--web", "/nonexistent/site"}, {{"QUORVEX_ACCESS_CODE", "abcde123456"}}, "web"},
        {"a certificate without its key", {"--tls-cert", "c.pem"}, {{"QUORVEX_ACCESS_CODE", "abcde123456"}}, "tls-key"},
        {"a key without its certificate", {"--tls-key", "k.pem"}, {{"QUORVEX_ACCESS_CODE", "abcde123456"}}, "tls-cert"},
        {"a negative connection cap",
         {"--max-connections-per-address", "-1"},
         {{"QUORVEX_ACCESS_CODE", "abcde123456"}},
         "max-connections-per-address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = parse(c.args, c.env);
        ASSERT_TRUE(std::holds_alternative<CliExit>(s));
        const CliExit& e = std::get<CliExit>(s);
        EXPECT_EQ(e.status, 2);
        // The reason is only a part of the message, so the wording around it may change as long as
        // it still names the flag or the cause.
        EXPECT_NE(e.message.find(c.reason), std::string::npos) << e.message;
        // The wrong-form case supplies exactly this text, so a message that quoted the refused
        // code back would fail here.
        EXPECT_EQ(e.message.find("ABCDE123456"), std::string::npos);
    }
}

TEST(SettingsCli, TheDatabaseFlagWinsOverTheEnvironment) {
    std::map<std::string, std::string> env = {{"QUORVEX_ACCESS_CODE", "abcde123456"},
                                              {"QUORVEX_DATABASE", "postgresql:///scores"}};
    // std::get throws when parse() gave a CliExit instead, so a refused command line fails the
    // test rather than passing unnoticed.
    EXPECT_EQ(std::get<Settings>(parse({}, env)).database, "postgresql:///scores");
    EXPECT_EQ(std::get<Settings>(parse({"--database", "here.sqlite"}, env)).database, "here.sqlite");
    // With neither the flag nor the variable, the built-in SQLite file name is used.
    EXPECT_EQ(std::get<Settings>(parse({}, {{"QUORVEX_ACCESS_CODE", "abcde123456"}})).database,
              "quorvex-scores.sqlite");
}

TEST(SettingsCli, FlagsReachTheSettings) {
    auto s = std::get<Settings>(parse({"--listen",
                                       "0.0.0.0",
                                       "--port",
                                       "0",
                                       "--threads",
                                       "8",
                                       "--pool",
                                       "3",
                                       "--rate-limit",
                                       "2.5",
                                       "--rate-burst",
                                       "9",
                                       "--trust-forwarded-for",
                                       "--refresh-ms",
                                       "250",
                                       "--quiet",
                                       "--tls-cert",
                                       "c.pem",
                                       "--tls-key",
                                       "k.pem"},
                                      {{"QUORVEX_ACCESS_CODE", "abcde123456"}}));
    EXPECT_EQ(s.listen_address, "0.0.0.0");
    // Zero is a valid port here, while 70000 is refused in the test above.
    EXPECT_EQ(s.port, 0);
    EXPECT_EQ(s.threads, 8);
    EXPECT_EQ(s.pool_size, 3);
    // The rate keeps its fraction: 2.5 must not be cut to 2.
    EXPECT_DOUBLE_EQ(s.rate_limit, 2.5);
    EXPECT_DOUBLE_EQ(s.rate_burst, 9);
    EXPECT_TRUE(s.trust_forwarded_for);
    EXPECT_EQ(s.board_refresh, std::chrono::milliseconds(250));
    EXPECT_FALSE(s.access_log);
    // The certificate and key are given together because either one alone is refused. Their paths
    // arrive unchanged.
    EXPECT_EQ(s.tls_certificate, "c.pem");
    EXPECT_EQ(s.tls_key, "k.pem");
}

// Behind a trusted proxy every connection's peer is the proxy, so the cap per
// peer is off there unless it is asked for.
TEST(SettingsCli, TheConnectionCapIsOffBehindATrustedProxyUnlessGiven) {
    struct Case {
        std::vector<std::string> args;
        size_t cap;
    };
    // Without flags the cap is 8, and trusting the proxy turns that into 0. A cap that is given
    // wins in both settings, so 500 stays 500 behind the proxy.
    const Case cases[] = {
        {{}, 8},
        {{"--max-connections-per-address", "3"}, 3},
        {{"--max-connections-per-address", "0"}, 0},
        {{"--trust-forwarded-for"}, 0},
        {{"--trust-forwarded-for", "--max-connections-per-address", "500"}, 500},
    };
    for (const Case& c : cases) {
        auto s = std::get<Settings>(parse(c.args, {{"QUORVEX_ACCESS_CODE", "abcde123456"}}));
        EXPECT_EQ(s.limits.connections_per_address, c.cap) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace qv::server
