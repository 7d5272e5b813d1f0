// The headless runner end to end: the real binary on a room file, with
// scripted input, the trace and a screenshot; and its refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/temp_dir.hpp"
#include "support/climb_room.hpp"
#include "support/run_quorvex.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::run_quorvex;
using qv::testing::RunResult;
using qv::testing::TempDir;
using qv::testing::write_bytes;

// Runs the game binary through run_quorvex and judges it from outside, by its exit code, its
// output and the files it leaves. The fixture gives each test its own folder holding a room file
// and an empty data folder. A successful run writes a trace with one JSON object per line;
// read_trace keeps the lines in order, so an index into the vector is a frame number, and
// instance_of picks an instance out of one frame. The replay test skips both helpers and compares
// the traces as text.
std::vector<nlohmann::json> read_trace(const fs::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Returns the first match in trace order, or null when the frame has none. The pointer aims into
// the frame passed in, so that frame must outlive it.
const nlohmann::json* instance_of(const nlohmann::json& frame, const std::string& type) {
    for (const auto& i : frame["instances"])
        if (i["type"] == type) return &i;
    return nullptr;
}

class HeadlessRunner : public ::testing::Test {
protected:
    // Declared first because room and data are built from its path, and members are initialised in
    // declaration order.
    TempDir dir;
    fs::path room = dir.path() / "climb.room";
    fs::path data = dir.path() / "data";
    void SetUp() override {
        write_bytes(room, small_climb_room);
        fs::create_directories(data);
    }
};

TEST_F(HeadlessRunner, RunsARoomFileWithInputTraceAndScreenshot) {
    fs::path input = dir.path() / "input.txt";
    // Key 39 goes down at frame 0 and up at frame 20, so it is still held at frame 10, where the
    // position is checked.
    write_bytes(input, "# steer right for a while\n0 down 39\n20 up 39\n");
    fs::path trace = dir.path() / "trace.jsonl";
    fs::path shot = dir.path() / "shot.png";
    RunResult r = run_quorvex("--headless --seed 7 --frames 60 --room-file " + room.string() + " --input " +
                              input.string() + " --trace " + trace.string() + " --screenshot 30:" + shot.string() +
                              " --data-dir " + data.string());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto frames = read_trace(trace);
    // Fatal, because the checks below index frames[0] and frames[10], and a shorter trace could
    // make them read past the end.
    ASSERT_EQ(frames.size(), 60u);
    EXPECT_EQ(frames[0]["frame"], 0);
    EXPECT_EQ(frames[0]["room"], "climb");
    EXPECT_TRUE(frames[0]["globals"].contains("Coins_player"));
    EXPECT_TRUE(frames[0]["globals"].contains("item2_cowboy_hat_obtained"));
    const nlohmann::json* fruit = instance_of(frames[10], "o_char");
    ASSERT_NE(fruit, nullptr);
    EXPECT_TRUE(fruit->contains("vspd"));
    EXPECT_TRUE(fruit->contains("time_dead"));
    // Frames 0 to 10 are 11 steps of 6 pixels: 240 + 66 = 306.
    EXPECT_EQ((*fruit)["x"], 240 + 6 * 11) << "held right for frames 0..10";
    // The start-up read the profile: reported with frame 0. The fruit bounced in frame 0.
    bool read_profile = false, jumped = false;
    // One matching event is enough for each flag. The kind is tested first, so read and sound are
    // looked up only on events of their own kind. rfind with position 0 means "starts with".
    for (const auto& e : frames[0]["events"]) {
        read_profile =
            read_profile || (e["kind"] == "save_file" && e["read"].get<std::string>().rfind("highscore,coins", 0) == 0);
        jumped = jumped || (e["kind"] == "sound_play" && e["sound"] == "sound_jump");
    }
    EXPECT_TRUE(read_profile);
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
}

TEST_F(HeadlessRunner, TraceTypesKeepThoseTypesAndTheirDescendants) {
    fs::path trace = dir.path() / "trace.jsonl";
    RunResult r = run_quorvex("--headless --frames 3 --room-file " + room.string() + " --trace " + trace.string() +
                              " --trace-types o_platform_parent --data-dir " + data.string());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto frames = read_trace(trace);
    std::set<std::string> types;
    for (const auto& i : frames[0]["instances"]) types.insert(i["type"]);
    // Exact equality, so any other type that slips through the filter fails the test too. Several
    // platforms of one type collapse into a single entry.
    EXPECT_EQ(types, (std::set<std::string>{"obj_start_floor", "o_platform_oneway"}));
}

TEST_F(HeadlessRunner, RefusesBadInputWithOneLineAndWritesNoSaveFile) {
    fs::path bad_room = dir.path() / "bad.room";
    // The size line is well formed, so the refusal has to come from the unknown type on the second
    // line.
    write_bytes(bad_room, "size 480 3000\nno_such_type 1 2\n");
    fs::path bad_input = dir.path() / "bad_input.txt";
    write_bytes(bad_input, "0 jump 39\n");
    struct Case {
        std::string args;
        std::string names;
    };
    const Case cases[] = {
        {"--headless --no-such-flag", "--no-such-flag"},
        {"--headless --room no_such_room", "no_such_room"},
        {"--headless --room-file " + bad_room.string(), "no_such_type"},
        {"--headless --room-file " + (dir.path() / "missing.room").string(), "missing.room"},
        {"--headless --room-file " + room.string() + " --input " + bad_input.string(), "jump"},
        {"--headless --room-file " + room.string() + " --input " + (dir.path() / "none.txt").string(), "none.txt"},
        {"--headless --room-file " + room.string() + " --trace-types nothing_like_it", "nothing_like_it"},
        {"--headless --screenshot nonsense", "nonsense"},
    };
    for (const Case& c : cases) {
        RunResult r = run_quorvex(c.args + " --data-dir " + data.string());
        EXPECT_NE(r.exit_code, 0) << c.args;
        EXPECT_NE(r.output.find(c.names), std::string::npos) << c.args << " said: " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        // The cases share this folder, so a file left by one makes the later ones fail as well.
        EXPECT_TRUE(fs::is_empty(data)) << c.args;
    }
}

TEST_F(HeadlessRunner, TheSameSeedAndInputReplayExactly) {
    fs::path a = dir.path() / "a.jsonl", b = dir.path() / "b.jsonl";
    for (const fs::path& t : {a, b}) {
        RunResult r = run_quorvex("--headless --seed 3 --frames 120 --room game_world1 --trace " + t.string() +
                                  " --data-dir " + data.string());
        ASSERT_EQ(r.exit_code, 0) << r.output;
    }
    std::ifstream fa(a), fb(b);
    std::stringstream sa, sb;
    sa << fa.rdbuf();
    sb << fb.rdbuf();
    // Compared as raw text, so key order and number formatting must match as well as the values.
    // The runs use the same data folder in turn, so saved state that changed the second trace
    // would show up here.
    EXPECT_EQ(sa.str(), sb.str());
}

}  // namespace
}  // namespace qv::test
