#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz targets: each reads one hostile input of its kind, must never crash, hang or exhaust
// memory, and checks with FUZZ_CHECK what must hold for every input it accepts (round trips).
// The same functions run under libFuzzer (one program per target, built with clang) and in the replay
// test of the ordinary build, which feeds them the seeds and regression inputs kept beside them.
int fuzzJsonValue(const std::uint8_t* data, std::size_t size);
int fuzzPropertyList(const std::uint8_t* data, std::size_t size);
int fuzzKeyedArchive(const std::uint8_t* data, std::size_t size);
int fuzzMonitoringQueue(const std::uint8_t* data, std::size_t size);
int fuzzURLQuery(const std::uint8_t* data, std::size_t size);
int fuzzCookieHeader(const std::uint8_t* data, std::size_t size);
int fuzzEnvelopeHex(const std::uint8_t* data, std::size_t size);
int fuzzWebPageReader(const std::uint8_t* data, std::size_t size);
int fuzzAppLink(const std::uint8_t* data, std::size_t size);
int fuzzWebPackageZip(const std::uint8_t* data, std::size_t size);
int fuzzHotPatchPackage(const std::uint8_t* data, std::size_t size);

// Reports a broken property of an accepted input: the replay test records a failure, a fuzzer run
// aborts so libFuzzer keeps the input.
void fuzzCheckFailed(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            fuzzCheckFailed(#condition, __FILE__, __LINE__);                                                 \
    } while (false)
