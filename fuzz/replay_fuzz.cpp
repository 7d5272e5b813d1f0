// The replay reader on any bytes, as a verifier meets them: unpacked within
// its cap (the first byte chooses packed or plain), then read. A refusal must
// be a ReplayError; what is read must hold only a player's inputs inside the
// run and must write out as a text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_check.hpp"
#include "replay/replay_compression.hpp"
#include "replay/replay_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text = bytes;
    if (data[0] & 1) {
        auto unpacked = qv::unpack_replay(bytes, 1 << 20);
        if (!unpacked) return 0;
        FUZZ_CHECK(unpacked->size() <= (1u << 20) + 16);
        text = *unpacked;
    }
    try {
        qv::Replay r = qv::parse_replay(text);
        FUZZ_CHECK(r.frames >= 1 && r.frames <= qv::max_replay_frames);
        std::istringstream lines(r.inputs);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            long long frame = -1;
            std::string action;
            words >> frame >> action;
            FUZZ_CHECK(frame >= 0 && frame < r.frames);
            FUZZ_CHECK(action != "reply" && action != "quit");
        }
        qv::Replay again = qv::parse_replay(qv::write_replay(r));
        FUZZ_CHECK(again.seed == r.seed && again.frames == r.frames && again.inputs == r.inputs);
        auto round = qv::unpack_replay(qv::pack_replay(text), qv::max_replay_text);
        FUZZ_CHECK(round && qv::parse_replay(*round).inputs == r.inputs);
    } catch (const qv::ReplayError&) {
    }
    return 0;
}
