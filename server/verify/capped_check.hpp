#pragma once
// A verdict reached in a child process under caps of its own: CPU time
// (RLIMIT_CPU) and address space (RLIMIT_AS). A replay that spins or grows
// takes down only that child, and counts as rejected.
#include <sys/types.h>

#include <cstddef>

#include "verdict.hpp"

namespace qv::server {

struct Caps {
    int cpu_seconds = 10;
    std::size_t memory_bytes = std::size_t{1} << 30;
};

Verdict capped_verdict(const ReplayPlayer& player, const ReplayJob& job, const Caps& caps);

}  // namespace qv::server
