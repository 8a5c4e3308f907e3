// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// entiform-protect -i killed while it rewrites a site: every page is either as it was or wholly
// protected, never cut.
#include "PageProtector.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace entiform;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// A page of about 400 KiB with an address in every line, different for each number.
std::string bigPage(int number)
{
    std::string page = "<!DOCTYPE html><title>page " + std::to_string(number) + "</title>\n";
    for (int line = 0; line < 8000; ++line)
        page += "<p class=x>Write to user" + std::to_string(line) + "@example.com now</p>\n";
    return page;
}

TEST(InPlaceKill, LeavesEveryPageOldOrNew)
{
    char pattern[] = "/tmp/entiform-protect-kill-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path site = pattern;
    constexpr int kPages = 40;
    std::vector<std::string> originals;
    for (int i = 0; i < kPages; ++i) {
        originals.push_back(bigPage(i));
        std::ofstream(site / ("p" + std::to_string(i) + ".html"), std::ios::binary)
            << originals.back();
    }

    // Killed as soon as the first page has been renamed into place.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, site.c_str(), IN_MOVED_TO), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(ENTIFORM_PROTECT_PATH, ENTIFORM_PROTECT_PATH, "-i", "-j", "2", site.c_str(),
            static_cast<char*>(nullptr));
        ::_exit(127);
    }
    pollfd ready { watch, POLLIN, 0 };
    ASSERT_EQ(::poll(&ready, 1, 120000), 1) << "no page was renamed into place";
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(watch);

    int renewed = 0;
    for (int i = 0; i < kPages; ++i) {
        const std::string now = readFile(site / ("p" + std::to_string(i) + ".html"));
        if (now == originals[i])
            continue;
        const std::string protectedPage
            = applyEdits(originals[i], protectPage(originals[i], {}).edits);
        EXPECT_EQ(now, protectedPage) << "page " << i << " is neither old nor new";
        ++renewed;
    }
    EXPECT_GE(renewed, 1);
    fs::remove_all(site);
}

} // namespace
