/*
 * Turns a false condition in a fuzz target into a line on stderr and an abort of the process.
 */
#pragma once
// A property that failed: libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

// Unlike assert, this still checks under NDEBUG; do/while (0) makes it one statement, safe in an
// unbraced if/else.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
