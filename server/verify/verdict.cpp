/*
 * Unpacks and parses a replay, plays it, and compares the outcome with the submission. The checks
 * run in a fixed order and the first that fails gives the verdict, so a replay with both score and
 * fruit wrong is reported for its score. Replay errors and exhausted memory become rejections here
 * and do not reach the caller.
 */
#include "verdict.hpp"

#include <cmath>
#include <new>

#include "core/logic_version.hpp"
#include "replay/replay_compression.hpp"

namespace qv::server {

Verdict verify_replay(const ReplayPlayer& player, const Submission& submitted, const std::string& packed) {
    try {
        auto text = unpack_replay(packed, max_replay_text);
        if (!text) return {ReplayState::rejected, "not a packed replay"};
        Replay replay = parse_replay(*text);
        if (replay.logic != logic_version)
            return {ReplayState::other_version, "played under logic version " + std::to_string(replay.logic) +
                                                    "; this verifier plays version " + std::to_string(logic_version)};
        ReplayOutcome out = player.play(replay);
        if (!out.game_over) return {ReplayState::rejected, out.why};
        // The comparison is exact: a run ending on 99.5 proves neither 99 nor 100. Rounding serves
        // the message only.
        if (out.score != static_cast<double>(submitted.score))
            return {ReplayState::rejected, "the run ends with score " + std::to_string(std::llround(out.score)) +
                                               ", not " + std::to_string(submitted.score)};
        if (out.fruit != submitted.fruit)
            return {ReplayState::rejected, "the run was played with " + out.fruit + ", not " + submitted.fruit};
        return {ReplayState::verified, ""};
    } catch (const ReplayError& e) {
        return {ReplayState::rejected, e.what()};
    } catch (const std::bad_alloc&) {
        // Under an address-space cap a failed allocation arrives here, so the child can still
        // report a reason.
        return {ReplayState::rejected, "it needs more memory than a replay may"};
    }
}

}  // namespace qv::server
