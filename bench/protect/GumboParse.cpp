// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// The floor of entiform-protect: reads each *.html and *.htm file of the folders given and
// parses it with gumbo (the same options), nothing else; -j N files at a time.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gumbo.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

void parseFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes { std::istreambuf_iterator<char>(in), {} };
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, bytes.data(), bytes.size());
    gumbo_destroy_output(&options, output);
}

} // namespace

int main(int argc, char** argv)
{
    unsigned jobs = 1;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-j" && i + 1 < argc) {
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argument)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && (name.ends_with(".html") || name.ends_with(".htm")))
                files.push_back(entry.path());
        }
    }
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (std::size_t k = next++; k < files.size(); k = next++)
                parseFile(files[k]);
        });
    for (std::thread& worker : workers)
        worker.join();
    std::printf("%zu files parsed\n", files.size());
    return 0;
}
