// The input-file parser on any bytes, then the first frames played from what
// it read. A refusal must be a std::runtime_error of one line.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "fuzz_check.hpp"
#include "platform/headless/scripted_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        qv::ScriptedInput input = qv::ScriptedInput::parse(in, "fuzz");
        for (long frame = 0; frame < 8; ++frame) {
            qv::InputFrame f;
            input.poll(frame, f);
            FUZZ_CHECK(f.tilt >= -qv::ScriptedInput::max_tilt && f.tilt <= qv::ScriptedInput::max_tilt);
        }
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string(e.what()).find('\n') == std::string::npos);
    }
    return 0;
}
