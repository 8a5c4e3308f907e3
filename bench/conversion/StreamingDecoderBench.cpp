// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The reference decoder on an HTML-like text in one piece, as --decode takes a chunk, beside a
// copy of the same bytes into memory already in use.
#include "MixedText.h"
#include "StreamingDecoder.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

using namespace entiform;

namespace {

constexpr std::int64_t kOneMiB = 1 << 20;

// The benchmarks' mixed text as UTF-8 of about `bytes` bytes, its addresses written with
// references ("&amp;" for "@", "&#46;" for ".").
const std::string& pageText(std::int64_t bytes)
{
    static std::map<std::int64_t, std::string> texts;
    std::string& text = texts[bytes];
    if (text.empty()) {
        for (const char c : mixedTextAsUtf8(makeMixedText(static_cast<std::size_t>(bytes / 2)))) {
            if (c == '@')
                text += "&amp;";
            else if (c == '.')
                text += "&#46;";
            else
                text += c;
        }
    }
    return text;
}

void BM_DecodeOnePiece(benchmark::State& state)
{
    const std::string& text = pageText(state.range(0));
    std::string out;
    for (auto _ : state) {
        out.clear();
        StreamingDecoder decoder;
        decoder.beginInput();
        benchmark::DoNotOptimize(decoder.decode(text, out));
        decoder.finish(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_MemcpyText(benchmark::State& state)
{
    const std::string& text = pageText(state.range(0));
    const auto target = std::make_unique<char[]>(text.size());
    for (auto _ : state) {
        std::memcpy(target.get(), text.data(), text.size());
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

} // namespace

BENCHMARK(BM_DecodeOnePiece)->Arg(4 * kOneMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyText)->Arg(4 * kOneMiB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
