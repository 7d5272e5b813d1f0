// quorvex: the game in a window, or headless for tests, replays and bots.
#include <iostream>

#include "app/headless_runner.hpp"
#include "app/options.hpp"
#include "app/window_runner.hpp"

int main(int argc, char** argv) {
    qv::ParseResult parsed = qv::parse_options(argc, argv);
    if (!parsed.options) {
        (parsed.exit_code == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exit_code;
    }
    if (parsed.options->headless) return qv::run_headless(*parsed.options, argv[0], std::cerr);
    return qv::run_window(*parsed.options, argv[0], std::cerr);
}
