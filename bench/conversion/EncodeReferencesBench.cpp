// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EncodeReferences.h"
#include "MixedText.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

using namespace entiform;

namespace {

// Sizes are bytes of UTF-16 input: 1 MiB is 524,288 units.
constexpr std::int64_t kOneMiB = 1 << 20;
constexpr std::int64_t kSizes[] = { kOneMiB, 64 * kOneMiB };

// Makes the text on the first call for a size and keeps it, so the benchmarks share one input and
// its making stays out of the timed loops. References into a std::map stay valid when other keys
// are added, so a caller may hold the result throughout. Units are two bytes, hence bytes / 2.
const std::u16string& mixedText(std::int64_t bytes)
{
    static std::map<std::int64_t, std::u16string> texts;
    auto& text = texts[bytes];
    if (text.empty())
        text = makeMixedText(static_cast<std::size_t>(bytes / 2));
    return text;
}

// Needs both size and radix as the key, since the radix changes the encoded text. The encoder runs
// here before a copy benchmark starts its loop, so its time isn't counted.
const std::u16string& encodedText(std::int64_t bytes, std::int16_t radix)
{
    static std::map<std::pair<std::int64_t, std::int16_t>, std::u16string> texts;
    auto& text = texts[{ bytes, radix }];
    if (text.empty())
        text = EncodeReferences(mixedText(bytes), radix, false);
    return text;
}

// Call this after the timed loop, when iterations() has its final count. The rate is based on the
// input bytes in range(0), even for the copies, which move the larger or smaller output. That
// keeps the rates of the three benchmarks comparable for the same arguments.
void setCounters(benchmark::State& state, std::size_t outputBytes)
{
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["output_bytes"] = static_cast<double>(outputBytes);
}

void BM_EncodeReferences(benchmark::State& state)
{
    const auto radix = static_cast<std::int16_t>(state.range(1));
    const std::u16string& text = mixedText(state.range(0));
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        std::u16string encoded = EncodeReferences(text, radix, false);
        // Keeps the compiler from dropping a result nobody reads. Freeing the string at the end of
        // the pass is timed too.
        benchmark::DoNotOptimize(encoded.data());
        outputBytes = encoded.size() * sizeof(char16_t);
    }
    setCounters(state, outputBytes);
}

// For scale: copying the encoder's output into memory already in use.
void BM_MemcpyOutput(benchmark::State& state)
{
    const std::u16string& encoded
        = encodedText(state.range(0), static_cast<std::int16_t>(state.range(1)));
    const std::size_t bytes = encoded.size() * sizeof(char16_t);
    // make_unique zero-fills the array, so its pages have been touched before timing starts.
    const auto target = std::make_unique<char[]>(bytes);
    for (auto _ : state) {
        std::memcpy(target.get(), encoded.data(), bytes);
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    setCounters(state, bytes);
}

// The same copy into fresh memory each time, as the encoder's result gets: with large outputs
// the page faults of the new memory dominate.
void BM_MemcpyOutputFresh(benchmark::State& state)
{
    const std::u16string& encoded
        = encodedText(state.range(0), static_cast<std::int16_t>(state.range(1)));
    const std::size_t bytes = encoded.size() * sizeof(char16_t);
    for (auto _ : state) {
        // Plain new[] leaves the bytes uninitialized, so memcpy is the first to write them.
        // make_unique would add a zero fill to each timed pass.
        std::unique_ptr<char[]> target(new char[bytes]);
        std::memcpy(target.get(), encoded.data(), bytes);
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    setCounters(state, bytes);
}

// Registers four runs per benchmark, two sizes times two radixes. The order in Args is what the
// benchmarks rely on: range(0) is bytes and range(1) is the radix.
void sizesAndRadixes(benchmark::internal::Benchmark* benchmark)
{
    for (std::int64_t size : kSizes) {
        for (std::int64_t radix : { 10, 16 })
            benchmark->Args({ size, radix });
    }
    benchmark->ArgNames({ "bytes", "radix" })->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_EncodeReferences)->Apply(sizesAndRadixes);
BENCHMARK(BM_MemcpyOutput)->Apply(sizesAndRadixes);
BENCHMARK(BM_MemcpyOutputFresh)->Apply(sizesAndRadixes);

BENCHMARK_MAIN();
