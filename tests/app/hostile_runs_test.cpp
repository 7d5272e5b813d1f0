// The real binary given what a hostile or careless user would give it: files
// that are not files, outputs that cannot be written, no --data-dir, no
// --seed. Each ends quickly with one line and the right exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/temp_dir.hpp"
#include "support/climb_room.hpp"
#include "support/run_quorvex.hpp"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::run_quorvex;
using testing::RunResult;
using testing::TempDir;
using testing::write_bytes;

// Gives the binary special files, unwritable outputs, undecodable text and oversized values, and
// checks the exit code, the exact error line and what is left on disk. The fixture supplies a good
// room, an empty data folder and a named pipe, and base() supplies the arguments that several
// tests extend with one bad argument per case. An exit code of 124 from run_quorvex is read as a
// run that hung, which is how a blocking read shows up as a failure.
class HostileRuns : public ::testing::Test {
protected:
    TempDir dir;
    fs::path room = dir.path() / "climb.room";
    fs::path data = dir.path() / "data";
    fs::path fifo = dir.path() / "fifo";
    void SetUp() override {
        write_bytes(room, test::small_climb_room);
        fs::create_directories(data);
        // Nothing opens the pipe for writing, so a plain open for reading would block. A fatal
        // failure in SetUp makes gtest skip the test body, so no test runs without the pipe.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    }
    std::string base() const { return "--headless --frames 5 --data-dir " + data.string() + " "; }
};

TEST_F(HostileRuns, InputsThatAreNotFilesAreRefusedAtOnce) {
    fs::path folder = dir.path() / "folder";
    fs::create_directory(folder);
    struct Case {
        std::string args;
        std::string error;
    };
    // A good room, so that the cases using it can fail only on their --input file.
    const std::string with_room = "--room-file " + room.string() + " ";
    // The pipe and /dev/zero share one message: reading the first could block and reading the
    // second would never reach an end. A folder gets a message of its own.
    const Case cases[] = {
        {"--room-file " + fifo.string(), "cannot read room file " + fifo.string() + ": not a regular file"},
        {"--room-file /dev/zero", "cannot read room file /dev/zero: not a regular file"},
        {"--room-file " + folder.string(), "cannot read room file " + folder.string() + ": is a directory"},
        {with_room + "--input " + fifo.string(), "cannot read input file " + fifo.string() + ": not a regular file"},
        {with_room + "--input /dev/zero", "cannot read input file /dev/zero: not a regular file"},
        {with_room + "--input " + folder.string(), "cannot read input file " + folder.string() + ": is a directory"},
    };
    for (const Case& c : cases) {
        RunResult r = run_quorvex(base() + c.args);
        EXPECT_EQ(r.exit_code, 1) << c.args << " (124: it hung)";
        EXPECT_EQ(r.output, "quorvex: " + c.error + "\n");
        EXPECT_TRUE(fs::is_empty(data)) << c.args;
    }
}

TEST_F(HostileRuns, OutputsThatCannotBeWrittenFailWithOneLine) {
    const fs::path missing = dir.path() / "no" / "such";
    struct Case {
        std::string args;
        std::string error;
    };
    // /dev/full opens normally and fails on writing, while a path in a missing folder fails on
    // opening, so both stages are covered. Screenshot frame 2 lies within the five frames, 0 to 4,
    // that base() asks for.
    const Case cases[] = {
        {"--trace /dev/full", "cannot write trace file /dev/full: No space left on device"},
        {"--trace " + (missing / "t.jsonl").string(),
         "cannot write trace file " + (missing / "t.jsonl").string() + ": No such file or directory"},
        {"--screenshot 2:/dev/full", "cannot write screenshot /dev/full: No space left on device"},
        {"--screenshot 2:" + (missing / "s.png").string(),
         "cannot write screenshot " + (missing / "s.png").string() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        RunResult r = run_quorvex(base() + "--room-file " + room.string() + " " + c.args);
        EXPECT_EQ(r.exit_code, 1) << c.args;
        EXPECT_EQ(r.output, "quorvex: " + c.error + "\n");
    }
}

TEST_F(HostileRuns, ARunWithoutDataDirLeavesNoTemporaryDirectory) {
    fs::path tmp = dir.path() / "tmp";
    fs::create_directory(tmp);
    const std::string env = "TMPDIR=" + tmp.string();
    // A run that saves (the start-up writes nothing, so this checks the folder
    // itself), one that fails after the folder is made, and one that fails before.
    for (const std::string& args : {"--headless --frames 30 --room-file " + room.string(),
                                    "--headless --frames 30 --room-file " + room.string() + " --trace /dev/full",
                                    "--headless --room-file " + fifo.string()}) {
        RunResult r = run_quorvex(args, env);
        // The three runs end in different ways, so only a hang is ruled out here.
        EXPECT_NE(r.exit_code, 124) << args;
        // gtest evaluates the streamed text only on failure, so the iterator is dereferenced only
        // when the folder holds something.
        EXPECT_TRUE(fs::is_empty(tmp)) << args << " left " << fs::directory_iterator(tmp)->path();
    }
}

TEST_F(HostileRuns, WithoutSeedTwoRunsGiveTheSameTrace) {
    fs::path a = dir.path() / "a.jsonl", b = dir.path() / "b.jsonl";
    for (const fs::path& t : {a, b}) {
        RunResult r = run_quorvex("--headless --frames 200 --room game_world1 --trace " + t.string() + " --data-dir " +
                                  data.string());
        ASSERT_EQ(r.exit_code, 0) << r.output;
    }
    std::string ta = read_bytes(a);
    // Requires at least 200 lines, one per frame, so two empty or cut-off traces cannot pass as
    // equal.
    EXPECT_GT(std::count(ta.begin(), ta.end(), '\n'), 199);
    EXPECT_EQ(ta, read_bytes(b));
}

// A leaderboard reply whose text is not UTF-8: the trace escapes the bytes
// (the names column shows them) and the run goes on to its last frame.
TEST_F(HostileRuns, AReplyThatIsNotUtf8IsTracedEscaped) {
    fs::path input = dir.path() / "in.txt", trace = dir.path() / "t.jsonl";
    // The literal is split after \x80 because a hex escape takes all the hex digits that follow
    // and would swallow the C and D. The bytes ff, c0 and 80 are invalid here and must be escaped;
    // e2 82 ac is a valid sequence and must come through unchanged.
    write_bytes(input,
                "0 reply GET /Quorvex//Quorvex_Names.php 1 200 text AB\xff\xc0\x80"
                "CD\xe2\x82\xac\n");
    RunResult r = run_quorvex("--headless --room highscore_screen --frames 30 --input " + input.string() + " --trace " +
                              trace.string() + " --data-dir " + data.string());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::ifstream in(trace);
    int frames = 0;
    std::string names;
    for (std::string line; std::getline(in, line); ++frames) {
        // The parser throws on text that is not valid UTF-8, so a raw byte left in the trace would
        // fail the test here.
        const nlohmann::json frame = nlohmann::json::parse(line);
        // Later frames overwrite earlier ones, so the last non-empty text is the one compared.
        // Instances without the field are passed over.
        for (const nlohmann::json& i : frame["instances"])
            if (i.contains("Names") && i["Names"] != "") names = i["Names"];
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(names, "AB\\xFF\\xC0\\x80CD\xe2\x82\xac");
}

// A bad value of megabytes is quoted by its start and the length of the rest,
// so the error is still one short line; a port outside 1 to 65535 is as
// malformed as any other address.
TEST_F(HostileRuns, ErrorLinesQuoteAtMostTheStartOfABadValue) {
    const std::string huge(3000000, '9');
    fs::path bad_room = dir.path() / "bad.room", bad_input = dir.path() / "bad.txt";
    // The bad value is a 1 and 3000000 nines, 3000001 bytes: 80 are shown, the 1 and 79 nines,
    // which leaves 2999921.
    write_bytes(bad_room, "size 480 1" + huge + "\n");
    write_bytes(bad_input, "0 tilt 0.5\n1 spin" + huge + "\n");
    struct Case {
        std::string args, line;
    };
    const Case cases[] = {
        {"--room-file " + bad_room.string(),
         "quorvex: bad:1: not a number: 1" + std::string(79, '9') + "... (2999921 more bytes)\n"},
        {"--room-file " + room.string() + " --input " + bad_input.string(),
         "quorvex: " + bad_input.string() + ":2: unknown input spin" + std::string(76, '9') +
             "... (2999924 more bytes)\n"},
        {"--room game_world1 --server http://127.0.0.1:99999",
         "quorvex: --server needs an http:// or https:// address, its port from 1 to 65535, got "
         "http://127.0.0.1:99999\n"},
        {"--room game_world1 --server http://127.0.0.1:0", ""},
        {"--room game_world1 --server http://[::1]:65536", ""},
    };
    for (const Case& c : cases) {
        RunResult r = run_quorvex(base() + c.args);
        EXPECT_EQ(r.exit_code, 1) << c.args.substr(0, 100);
        // An empty line means that the exact text is not compared; the exit code, the length and
        // the empty data folder still are.
        if (!c.line.empty()) {
            EXPECT_EQ(r.output, c.line);
        }
        EXPECT_LT(r.output.size(), 300u);
        EXPECT_TRUE(fs::is_empty(data));
    }
}

}  // namespace
}  // namespace qv
