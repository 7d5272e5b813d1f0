// The replay reader, as a verifier meets replays from outside: a table of
// texts it must refuse, each with its reason, and the packing's round trip
// and caps.
#include <gtest/gtest.h>

#include "replay/replay_compression.hpp"
#include "replay/replay_text.hpp"

namespace qv::test {
namespace {

// Stops before the frame count, so a test can append further profile lines, the count and its
// inputs. Text placed after it is read as part of the same replay, which is how a repeated profile
// line is made below.
const std::string header =
    "# quorvex replay\n# logic 1\n# room game_world1\n# seed 42\n# control tilt\n"
    "# profile jetpack_obtained 1\n# profile game_worlds_skin 3\n";

std::string replay(const std::string& frames_and_inputs) { return header + frames_and_inputs; }

// Reading and writing back must give the same bytes, so the profile entries keep their order and
// the tilt its exact digits.
TEST(ReplayText, ReadsWhatItWrites) {
    Replay r = parse_replay(replay("# frames 300\n0 down 39\n12 tilt -0.125\n299 up 39\n"));
    EXPECT_EQ(r.room, "game_world1");
    EXPECT_EQ(r.seed, 42u);
    EXPECT_EQ(r.frames, 300);
    ASSERT_EQ(r.profile.size(), 2u);
    EXPECT_EQ(r.profile[1].first, "game_worlds_skin");
    EXPECT_EQ(r.profile[1].second, 3);
    EXPECT_EQ(write_replay(r), replay("# frames 300\n0 down 39\n12 tilt -0.125\n299 up 39\n"));
}

TEST(ReplayText, RefusesWhatAPlayerCannotHaveSent) {
    // Each text is paired with a fragment of the reason its refusal must carry. With a count of 10
    // the inputs may lie on frames 0 to 9, so one on frame 10 is already past the end. The
    // 20-digit count is too large for 64 bits and is refused as malformed, while 216001 reads as a
    // number and is refused for its length.
    const std::pair<std::string, const char*> refused[] = {
        {"", "not a replay"},
        {"# quorvex replay\n# room game_world1\n", "expected logic"},
        {replay("# frames 10\n0 reply IMAGE /ads* 1 200 picture /etc/passwd\n"), "not a player's input"},
        {replay("# frames 10\n5 quit\n"), "not a player's input"},
        {replay("# frames 10\n10 down 39\n"), "inputs after the end"},
        {replay("# frames 216001\n"), "longer than the frame cap"},
        {replay("# frames 99999999999999999999\n"), "malformed frame count"},
        {replay("# frames 0\n"), "malformed frame count"},
        {replay("# frames 10\n-1 down 39\n"), "malformed input frame"},
        {header + "# profile Coins_player -1\n# frames 10\n", "profile value out of range"},
        {header + "# profile game_worlds_skin 9\n# frames 10\n", "profile value given twice"},
        {header + "# profile lemon_character_select 0.5\n# frames 10\n", "profile value out of range"},
        {header + "# profile highscore_player 5\n# frames 10\n", "unknown profile value"},
        {"# quorvex replay\n# logic 1\n# room ../../etc\n", "malformed room"},
        {"# quorvex replay\n# logic 1\n# room game_world1\n# seed -4\n", "malformed seed"},
        {"# quorvex replay\n# logic 1\n# room game_world1\n# seed 4\n# control mind\n", "malformed control mode"},
    };
    for (const auto& [text, why] : refused) {
        try {
            // Must throw; returning normally reaches the failure on the next line.
            parse_replay(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what() << " for " << text;
        }
    }
}

TEST(ReplayPacking, GivesBackTheTextAndNeverMoreThanItsCap) {
    // Two inputs share frame 7 and the last one lies on 2999, the final frame of 3000.
    const std::string text = replay("# frames 3000\n0 down 39\n7 up 39\n7 tilt 0.5\n2999 tilt -0.001\n");
    std::string packed = pack_replay(text);
    EXPECT_LT(packed.size(), text.size());
    EXPECT_EQ(unpack_replay(packed, 1 << 20), text);
    // Frames that go back, which the recorder never writes, are packed as they are.
    const std::string backwards = replay("# frames 3000\n50 down 39\n7 up 39\n");
    EXPECT_EQ(unpack_replay(pack_replay(backwards), 1 << 20), backwards);
    // One byte less than the text needs is enough for a refusal.
    EXPECT_FALSE(unpack_replay(packed, text.size() - 1)) << "a text over the cap is never made";
    EXPECT_FALSE(unpack_replay(packed.substr(0, packed.size() / 2), 1 << 20));
    // The damage is done to a copy, so the rest of the packed bytes stay valid. As the top byte of
    // a little-endian 32-bit number, 0x40 stands for at least 1073741824, against a cap of
    // 1048576.
    std::string claims_a_gigabyte = packed;
    claims_a_gigabyte[3] = 0x40;
    EXPECT_FALSE(unpack_replay(claims_a_gigabyte, 1 << 20));
    // Empty input gives an empty result, not an exception.
    EXPECT_FALSE(unpack_replay("", 1 << 20));
}

}  // namespace
}  // namespace qv::test
