// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// entiform_encode_time FILE...: times the core's encoding (decimal) of each UTF-8 file, read as
// UTF-16, into one result buffer kept from run to run, and prints one JSON line per file. Built
// natively and with emscripten (run by node), so that the same loop measures the core both ways
// (a fresh result each run would time the native allocator's mapping of new pages as well).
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
        const std::size_t capacity = encodedTextLength(text, 10, false) + kEncodeSlackUnits;
        std::vector<char16_t> result(capacity); // written once here, so its pages are in
        std::size_t outputUnits = encodeReferencesInto(text, 10, false, result.data(), capacity);
        std::vector<double> runs;
        const auto start = Clock::now();
        while (static_cast<int>(runs.size()) < kMinRuns
            || std::chrono::duration<double>(Clock::now() - start).count() < kMinSeconds) {
            const auto runStart = Clock::now();
            // The length first, as EncodeReferences finds it, then the references.
            outputUnits = encodeReferencesInto(text, 10, false, result.data(),
                encodedTextLength(text, 10, false) + kEncodeSlackUnits);
            runs.push_back(std::chrono::duration<double>(Clock::now() - runStart).count());
        }
        std::sort(runs.begin(), runs.end());
        std::printf("{\"file\":\"%s\",\"inputBytes\":%zu,\"outputUnits\":%zu,\"runs\":%zu,"
                    "\"medianSeconds\":%.9f}\n",
            argv[i], text.size() * 2, outputUnits, runs.size(), runs[runs.size() / 2]);
    }
    return 0;
}
