// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// entiform-protect -i killed while it rewrites a site: every page is either as it was or wholly
// protected, never cut; no temporary is left after SIGTERM, and the next run removes those of
// a SIGKILL.
#include "PageProtector.h"
#include "ReplaceTemporaries.h"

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

std::vector<fs::path> temporaries(const fs::path& site)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(site))
        if (isTemporaryName(entry.path().filename().string()))
            found.push_back(entry.path());
    return found;
}

pid_t runProtect(const fs::path& site, const char* action = "-i")
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(ENTIFORM_PROTECT_PATH, ENTIFORM_PROTECT_PATH, action, "-q", "-j", "2", site.c_str(),
            static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

class InPlaceKill : public testing::TestWithParam<int> { };

TEST_P(InPlaceKill, LeavesEveryPageOldOrNew)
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

    // Killed as soon as a page has been renamed into place and the next temporary made.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, site.c_str(), IN_MOVED_TO | IN_CREATE), 0);
    const pid_t child = runProtect(site);
    ASSERT_GE(child, 0);
    bool renamed = false;
    bool created = false;
    while (!created) {
        pollfd ready { watch, POLLIN, 0 };
        ASSERT_EQ(::poll(&ready, 1, 120000), 1) << "no page was renamed into place";
        alignas(inotify_event) char events[4096];
        const ssize_t length = ::read(watch, events, sizeof events);
        ASSERT_GT(length, 0);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            renamed = renamed || (event->mask & IN_MOVED_TO) != 0;
            created = renamed && (event->mask & IN_CREATE) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::kill(child, GetParam());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(watch);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;

    int renewed = 0;
    for (int i = 0; i < kPages; ++i) {
        const std::string now = readFile(site / ("p" + std::to_string(i) + ".html"));
        if (now == originals[i])
            continue;
        EXPECT_EQ(now, applyEdits(originals[i], protectPage(originals[i], {}).edits))
            << "page " << i << " is neither old nor new";
        ++renewed;
    }
    EXPECT_GE(renewed, 1);
    if (GetParam() != SIGKILL) {
        EXPECT_EQ(temporaries(site).size(), 0u) << "left by a run ended by a signal";
    }

    // The next run removes what a killed one left (one more, should this kill have come
    // between two temporaries), and finishes the work.
    std::ofstream(site / ".p0.html.entiform-Ab12Cd", std::ios::binary) << "<p>cut";
    const pid_t again = runProtect(site);
    ASSERT_GE(again, 0);
    ASSERT_EQ(::waitpid(again, &status, 0), again);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(temporaries(site).size(), 0u);
    const pid_t check = runProtect(site, "--check");
    ASSERT_GE(check, 0);
    ASSERT_EQ(::waitpid(check, &status, 0), check);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "addresses left readable";
    fs::remove_all(site);
}

INSTANTIATE_TEST_SUITE_P(Signals, InPlaceKill, testing::Values(SIGKILL, SIGTERM),
    [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

} // namespace
