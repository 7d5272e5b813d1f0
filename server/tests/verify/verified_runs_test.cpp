// Verified runs end to end, with the real programs: runs played by the game's
// headless runner are sent to a real quorvex-server as the game sends them,
// real quorvex-verifier processes play them again, and the runs' states, the
// refusals and the verified board are read back over HTTP. Runs on SQLite, and
// on PostgreSQL under with_postgres.sh.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <regex>

#include "processes.hpp"
#include "replay/replay_compression.hpp"
#include "support/http_probe.hpp"
#include "support/test_database.hpp"

namespace qv::server::test {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_text(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The access code the game ships, which the server must hold too.
std::string shipped_code() {
    std::ifstream in(fs::path(QUORVEX_ASSETS) / "settings.ini");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("access_code=")) return line.substr(12);
    throw std::runtime_error("the game's settings hold no access code");
}

// A run the headless runner played: its replay and what it ended with, as
// the game's own trace says.
struct PlayedRun {
    std::string replay;  // the text
    long long score = 0;
    std::string fruit;
};

std::string tilt_every_frame(int frames) {
    std::ostringstream s;
    for (int f = 0; f < frames; ++f) s << f << " tilt " << 0.7 * std::sin(f / 35.0) << '\n';
    return s.str();
}

// The run's replay made to last an hour of frames with no input at all, in a
// room whose start floor keeps the fruit bouncing: a verifier plays it for
// seconds and never reaches a game-over screen.
std::string endless_replay(const PlayedRun& run) {
    std::string endless = std::regex_replace(run.replay, std::regex("# frames [0-9]+"), "# frames 216000");
    endless = std::regex_replace(endless, std::regex("# room game_world1"), "# room game_world3");
    return std::regex_replace(endless, std::regex("\n[0-9]+ [a-z].*"), "") + "\n";
}

class VerifiedRuns : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvex-verify-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        code_ = shipped_code();
    }
    void TearDown() override {
        server_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void start_server(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> argv{QUORVEX_SERVER_BINARY, "--port",       "0", "--database",
                                      db_.address(),         "--rate-limit", "0"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        server_ = std::make_unique<Process>(argv, (dir_ / "server.log").string(),
                                            std::vector<std::string>{"QUORVEX_ACCESS_CODE=" + code_});
        std::regex listening("port ([0-9]+)");
        for (int i = 0; i < 500 && port_ == 0; ++i) {
            std::smatch m;
            std::string log = server_->log();
            if (std::regex_search(log, m, listening))
                port_ = std::stoi(m[1]);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_NE(port_, 0) << server_->log();
    }

    std::vector<std::string> verifier_argv(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> argv{QUORVEX_VERIFIER_BINARY, "--database", db_.address(), "--assets", QUORVEX_ASSETS};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return argv;
    }
    // One verifier process that works until the queue is empty.
    void verify_all() {
        ASSERT_EQ(run_to_end(verifier_argv({"--until-idle"}), (dir_ / "verifier.log").string()), 0)
            << read_text(dir_ / "verifier.log");
    }

    // Submits a score under `name` and queues a replay of it that bounces on
    // the start floor for an hour of frames (endless_replay).
    void queue_endless_run(const std::string& name) {
        PlayedRun a = play("long", "game_world1", "0 down 39\n40 up 39\n100 down 37\n130 up 37\n");
        ASSERT_EQ(submit(name, a.score, a.fruit).status, 200);
        ASSERT_EQ(send_replay(name, a.score, a.fruit, pack_replay(endless_replay(a))).status, 202);
    }

    PlayedRun play(const std::string& tag, const std::string& room, const std::string& input,
                   const std::string& save = "") {
        fs::path data = dir_ / tag, trace = dir_ / (tag + ".jsonl"), replay = dir_ / (tag + ".replay");
        fs::create_directories(data);
        write_text(data / "QV.dat", "[save]\n" + save);
        write_text(dir_ / (tag + ".input"), input);
        int status = run_to_end({QUORVEX_GAME_BINARY, "--headless", "--seed", "11", "--frames", "12000", "--room", room,
                                 "--input", (dir_ / (tag + ".input")).string(), "--data-dir", data.string(), "--trace",
                                 trace.string(), "--trace-types", "o_char", "--save-replay", replay.string()},
                                (dir_ / (tag + ".log")).string());
        EXPECT_EQ(status, 0) << read_text(dir_ / (tag + ".log"));
        PlayedRun run{read_text(replay)};
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json f = nlohmann::json::parse(line);
            if (f["room"] == "gameover_score_screen") {
                run.score = std::llround(f["globals"]["last_score"].get<double>());
                static const char* fruits[] = {"Apple", "Lemon", "SBerry", "Pear", "Peach", "Orange", "WMelon"};
                run.fruit = fruits[f["globals"]["fruit_character_skin"].get<int>() - 1];
                break;
            }
        }
        EXPECT_GT(run.score, 0) << tag << ": the run ends on the game-over screen";
        return run;
    }

    Reply submit(const std::string& name, long long score, const std::string& fruit) {
        return request(port_, "POST",
                       std::string("/Quorvex/Quorvex_sendscore.php?game1&score=") + std::to_string(score) +
                           "&code=" + code_ + "&name=" + name + "&game=" + fruit);
    }
    Reply send_replay(const std::string& name, long long score, const std::string& fruit, const std::string& body,
                      const std::string& code = "") {
        return request(port_, "POST",
                       "/Quorvex/Quorvex_sendreplay.php?score=" + std::to_string(score) +
                           "&code=" + (code.empty() ? code_ : code) + "&name=" + name + "&game=" + fruit,
                       "Content-Length: " + std::to_string(body.size()) + "\r\n", body);
    }
    // The submission and right after it its replay, as the game sends them.
    void send_run(const std::string& name, const PlayedRun& run) {
        ASSERT_EQ(submit(name, run.score, run.fruit).status, 200);
        ASSERT_EQ(send_replay(name, run.score, run.fruit, pack_replay(run.replay)).status, 202);
    }
    nlohmann::json runs_of(const std::string& name) {
        Reply r = request(port_, "GET", "/Quorvex/runs?name=" + name);
        EXPECT_EQ(r.status, 200);
        return nlohmann::json::parse(r.body);
    }

    TestDatabase db_;
    fs::path dir_;
    std::string code_;
    std::unique_ptr<Process> server_;
    int port_ = 0;
};

TEST_F(VerifiedRuns, HonestRunsOfEveryKindAreVerified) {
    start_server();
    struct Honest {
        const char* name;
        const char* room;
        std::string input;
        const char* save;
    };
    const std::vector<Honest> honest{
        {"KEYS", "game_world1", "0 down 39\n40 up 39\n100 down 37\n130 up 37\n", ""},
        {"TILT", "game_world2", tilt_every_frame(3000), ""},
        {"TAPS", "game_world2", "80 focus-lost\n120 tap 100 420\n200 down 39\n230 up 39\n", ""},
        {"JETPACK", "game_world4", "20 tap 70 770\n30 down 39\n90 up 39\n", "jetpack=1\n"},
        {"SHIELD", "game_world1", "20 tap 440 770\n25 down 37\n70 up 37\n", "shield=1\n"},
        {"WORN", "game_world3", "0 down 37\n60 up 37\n",
         "sapple=0\nsstrawberry=1\nostrawberry=1\nnoselect=0\nonerdglasses=1\nsnerdglasses=1\nocowboyhay=1\nscowboyhat="
         "1\n"},
    };
    for (const Honest& h : honest) send_run(h.name, play(h.name, h.room, h.input, h.save));
    for (const Honest& h : honest) EXPECT_EQ(runs_of(h.name)[0]["state"], "queued") << h.name;
    verify_all();
    for (const Honest& h : honest) {
        nlohmann::json runs = runs_of(h.name);
        ASSERT_EQ(runs.size(), 1u) << h.name;
        EXPECT_EQ(runs[0]["state"], "verified") << h.name << ": " << runs[0]["reason"];
    }
    EXPECT_EQ(runs_of("WORN")[0]["fruit"], "SBerry");

    // The top 100 marks each verified score and links it to the page that
    // plays it; the link's replay is the one the game sent.
    std::string page = request(port_, "GET", "/").body;
    std::size_t marks = 0;
    for (std::size_t at = 0; (at = page.find("verified &middot; <a href=\"/?replay=", at)) != std::string::npos; ++at)
        ++marks;
    EXPECT_EQ(marks, honest.size()) << page;
    long long id = runs_of("KEYS")[0]["id"];
    EXPECT_NE(page.find("/?replay=" + std::to_string(id) + "\""), std::string::npos);
    Reply watched = request(port_, "GET", "/replay/" + std::to_string(id));
    EXPECT_EQ(watched.status, 200);
    auto text = unpack_replay(watched.body, 1 << 22);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->substr(0, 16), "# quorvex replay");
}

// A client that asks to continue (curl does for a body over a kilobyte) is
// told to before it sends the replay, and the replay is then taken.
TEST_F(VerifiedRuns, AReplayAskingToContinueIsToldToAndTaken) {
    start_server();
    PlayedRun run = play("ASK", "game_world1", "0 down 39\n40 up 39\n");
    ASSERT_EQ(submit("ASK", run.score, run.fruit).status, 200);
    const std::string body = pack_replay(run.replay);
    HttpProbe probe(port_);
    probe.send("POST /Quorvex/Quorvex_sendreplay.php?score=" + std::to_string(run.score) + "&code=" + code_ +
               "&name=ASK&game=" + run.fruit + " HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n");
    EXPECT_EQ(probe.receive(std::chrono::milliseconds(2000)).status, 100);
    probe.send(body);
    EXPECT_EQ(probe.receive().status, 202);
}

TEST_F(VerifiedRuns, EveryForgeryIsRefusedOrRejectedWithItsReason) {
    start_server();
    PlayedRun a = play("a", "game_world1", "0 down 39\n40 up 39\n100 down 37\n130 up 37\n");
    PlayedRun b = play("b", "game_world2", "80 focus-lost\n120 tap 100 420\n200 down 39\n230 up 39\n");
    PlayedRun tilted = play("t", "game_world2", tilt_every_frame(3000));
    ASSERT_NE(a.score, b.score);
    auto edited = [](std::string text, const std::string& from, const std::string& to) {
        auto at = text.find(from);
        return at == std::string::npos ? std::string("the replay lacks ") + from : text.replace(at, from.size(), to);
    };
    long frames = 0;
    {
        std::smatch m;
        std::regex_search(a.replay, m, std::regex("# frames ([0-9]+)"));
        frames = std::stol(m[1]);
    }
    struct Forgery {
        const char* name;  // also the player's name
        long long score;   // what is submitted
        const char* fruit;
        std::string body;    // the replay sent
        std::string code;    // empty: the right one
        bool submitted;      // whether the submission was made first
        int status;          // the reply to the replay
        const char* state;   // after the verifiers, for a replay taken
        const char* reason;  // a part of the reason ("" for any)
    };
    const std::string packed = pack_replay(a.replay);
    const std::vector<Forgery> forgeries{
        {"SCORE", a.score + 1000, "Apple", packed, "", true, 202, "rejected", "ends with score"},
        {"FRUIT", a.score, "Lemon", packed, "", true, 202, "rejected", "played with Apple"},
        {"OTHERRUN", b.score, "Apple", packed, "", true, 202, "rejected", "ends with score"},
        {"TRUNCATED", a.score, "Apple", packed.substr(0, packed.size() / 2), "", true, 202, "rejected",
         "not a packed replay"},
        {"CUTINPUTS", tilted.score, "Apple", pack_replay(tilted.replay.substr(0, tilted.replay.size() / 2)), "", true,
         202, "rejected", ""},
        {"AFTEREND", a.score, "Apple", pack_replay(a.replay + std::to_string(frames + 5) + " down 39\n"), "", true, 202,
         "rejected", "inputs after the end"},
        {"VERSION", a.score, "Apple", pack_replay(edited(a.replay, "# logic 1\n", "# logic 2\n")), "", true, 202,
         "other_version", "logic version 2"},
        {"LONG", a.score, "Apple",
         pack_replay(edited(a.replay, "# frames " + std::to_string(frames), "# frames 99999999")), "", true, 202,
         "rejected", "frame cap"},
        {"GARBAGE", a.score, "Apple", "\x13\x00\x00\x00not lz4 at all, just bytes", "", true, 202, "rejected",
         "not a packed replay"},
        {"HUGE", a.score, "Apple", std::string(10 << 20, 'x'), "", true, 413, "", ""},
        {"CODE", a.score, "Apple", packed, "abcde123456", true, 403, "", ""},
        {"NEVER", a.score, "Apple", packed, "", false, 404, "", ""},
    };
    for (const Forgery& f : forgeries) {
        if (f.submitted) {
            ASSERT_EQ(submit(f.name, f.score, f.fruit).status, 200) << f.name;
        }
        EXPECT_EQ(send_replay(f.name, f.score, f.fruit, f.body, f.code).status, f.status) << f.name;
    }
    verify_all();
    for (const Forgery& f : forgeries) {
        nlohmann::json runs = runs_of(f.name);
        if (!*f.state) {
            EXPECT_TRUE(runs.empty()) << f.name << ": a refused replay is not kept";
            continue;
        }
        ASSERT_EQ(runs.size(), 1u) << f.name;
        EXPECT_EQ(runs[0]["state"], f.state) << f.name;
        EXPECT_NE(runs[0]["reason"].get<std::string>().find(f.reason), std::string::npos)
            << f.name << ": " << runs[0]["reason"];
    }
    // The server's log has one line per refusal, and never the access code.
    std::string log = server_->log();
    EXPECT_EQ(log.find(code_), std::string::npos);
    EXPECT_EQ(log.find("abcde123456"), std::string::npos);
    for (const char* status : {" 413 ", " 403 ", " 404 "}) EXPECT_NE(log.find(status), std::string::npos) << status;
}

TEST_F(VerifiedRuns, AVerifierKilledMidJobLeavesItToAnotherNeitherLostNorCountedTwice) {
    start_server();
    // A fruit left to bounce on the start floor for as long as the frame cap
    // allows: its verifier plays for seconds, long enough to be killed midway.
    ASSERT_NO_FATAL_FAILURE(queue_endless_run("LONG"));

    Process first(verifier_argv({"--lease-ms", "1500", "--cpu-seconds", "60"}), (dir_ / "first.log").string());
    for (int i = 0; i < 500 && runs_of("LONG")[0]["state"] != "verifying"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(runs_of("LONG")[0]["state"], "verifying");
    first.kill_now();
    EXPECT_EQ(runs_of("LONG")[0]["state"], "verifying") << "the dead verifier's job waits out its lease";
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    ASSERT_EQ(run_to_end(verifier_argv({"--until-idle", "--cpu-seconds", "60"}), (dir_ / "second.log").string()), 0);
    nlohmann::json runs = runs_of("LONG");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]["state"], "rejected");
    EXPECT_NE(runs[0]["reason"].get<std::string>().find("did not end on the game-over screen"), std::string::npos)
        << runs[0]["reason"];
    EXPECT_EQ(db_.count("SELECT claim FROM replays"), 2) << "taken twice, once by each verifier";
    std::string second = read_text(dir_ / "second.log");
    EXPECT_NE(second.find("rejected"), std::string::npos) << second;
}

TEST_F(VerifiedRuns, AReplayPastItsCpuCapIsStoppedAndRejected) {
    start_server();
    // An hour of the fruit bouncing on the start floor takes about 2 s of CPU
    // to play: past a cap of 1 s, the child playing it is stopped.
    ASSERT_NO_FATAL_FAILURE(queue_endless_run("SPIN"));
    ASSERT_EQ(run_to_end(verifier_argv({"--until-idle", "--cpu-seconds", "1"}), (dir_ / "capped.log").string()), 0);
    nlohmann::json runs = runs_of("SPIN");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]["state"], "rejected");
    EXPECT_EQ(runs[0]["reason"], "it takes more CPU time than a replay may");
}

TEST_F(VerifiedRuns, TheVerifiedBoardLeavesAForgedHighScoreOffAndKeepsAnHonestLowerOne) {
    start_server({"--board", "verified", "--refresh-ms", "50"});
    PlayedRun honest = play("h", "game_world1", "0 down 39\n40 up 39\n100 down 37\n130 up 37\n");
    send_run("HONEST", honest);
    ASSERT_EQ(submit("FORGER", 99999999, "Apple").status, 200);
    ASSERT_EQ(send_replay("FORGER", 99999999, "Apple", pack_replay(honest.replay)).status, 202);
    ASSERT_EQ(submit("NOREPLAY", 5000000, "Apple").status, 200);
    verify_all();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string names = request(port_, "GET", "/Quorvex//Quorvex_Names.php").body;
    std::string scores = request(port_, "GET", "/Quorvex//Quorvex_Scores.php").body;
    EXPECT_NE(names.find("HONEST"), std::string::npos) << names;
    EXPECT_EQ(names.find("FORGER"), std::string::npos) << names;
    EXPECT_EQ(names.find("NOREPLAY"), std::string::npos) << names;
    EXPECT_NE(scores.find(std::to_string(honest.score)), std::string::npos) << scores;
    EXPECT_EQ(scores.find("99999999"), std::string::npos) << scores;
}

}  // namespace
}  // namespace qv::server::test
