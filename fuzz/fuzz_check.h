#pragma once

#include <cstdio>
#include <cstdlib>

// A property of a fuzz target that does not hold: said, then the run stops as a crash, so
// libFuzzer keeps the input and the replay fails.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
