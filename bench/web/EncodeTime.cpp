// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// entiform_encode_time FILE...: times EncodeReferences (decimal) on each UTF-8 file, read as
// UTF-16, and prints one JSON line per file. Built natively and with emscripten (run by node),
// so that the same loop measures the core both ways.
#include "EncodeReferences.h"
#include "Utf8Text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace entiform;

int main(int argc, char** argv)
{
    using Clock = std::chrono::steady_clock;
    constexpr double kMinSeconds = 2;
    constexpr int kMinRuns = 5;
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        const std::u16string text = utf16FromUtf8(bytes);
        std::size_t outputUnits = EncodeReferences(text, 10, false).size(); // warm-up
        std::vector<double> runs;
        const auto start = Clock::now();
        while (static_cast<int>(runs.size()) < kMinRuns
            || std::chrono::duration<double>(Clock::now() - start).count() < kMinSeconds) {
            const auto runStart = Clock::now();
            outputUnits = EncodeReferences(text, 10, false).size();
            runs.push_back(std::chrono::duration<double>(Clock::now() - runStart).count());
        }
        std::sort(runs.begin(), runs.end());
        std::printf("{\"file\":\"%s\",\"inputBytes\":%zu,\"outputUnits\":%zu,\"runs\":%zu,"
                    "\"medianSeconds\":%.9f}\n",
            argv[i], text.size() * 2, outputUnits, runs.size(), runs[runs.size() / 2]);
    }
    return 0;
}
