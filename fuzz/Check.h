#pragma once

#include <cstdlib>

// A property a fuzz target checks of its result: a false one ends the run as a crash, so that the
// fuzzer keeps the input that broke it.
inline void check(bool condition) {
    if (!condition)
        std::abort();
}
