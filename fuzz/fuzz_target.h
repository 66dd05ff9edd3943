#pragma once

// One fuzz target: a function over one reader of outside input. Under libFuzzer (ORDOVA_FUZZ_ENGINE)
// each target is a program of its own and the function is its entry point; in the normal build
// every target registers under its name, and one test program replays each target's corpus.
//
// A target returns 0. It catches exactly what the reader's callers handle; anything else (another
// exception, a crash, a sanitizer report, a broken invariant via ORDOVA_FUZZ_CHECK) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifdef ORDOVA_FUZZ_ENGINE
#define ORDOVA_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
#else
namespace ordova_fuzz {
using TargetFunction = int (*)(const std::uint8_t *data, std::size_t size);
bool registerTarget(const char *name, TargetFunction function);
} // namespace ordova_fuzz
#define ORDOVA_FUZZ_TARGET(name)                                                                                       \
    static int ordovaFuzzTarget_##name(const std::uint8_t *data, std::size_t size);                                    \
    [[maybe_unused]] static const bool ordovaFuzzRegistered_##name =                                                   \
        ::ordova_fuzz::registerTarget(#name, &ordovaFuzzTarget_##name);                                                \
    static int ordovaFuzzTarget_##name(const std::uint8_t *data, std::size_t size)
#endif

// A property every input must keep; a broken one aborts, so both the fuzzer and the replay see it.
#define ORDOVA_FUZZ_CHECK(condition)                                                                                   \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition);                   \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
