// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ReplaceTemporaries.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace entiform {

namespace {

constexpr std::string_view kMark = ".entiform-";
constexpr std::size_t kUnique = 6; // mkstemp's XXXXXX

// As many as the jobs there can be.
std::array<std::atomic<const char*>, 1024> liveSlots {};

// Runs as a signal handler, so it keeps to lock-free atomics, unlink, signal and raise, which may
// be called there. Taking each path out with exchange means that a second signal arriving midway
// finds the slot empty and does not unlink the same name twice.
void removeAndEnd(int signalNumber)
{
    for (std::atomic<const char*>& slot : liveSlots) {
        if (const char* path = slot.exchange(nullptr))
            ::unlink(path);
    }
    // The signal stays blocked while its own handler runs, so the raised one arrives on return and
    // meets the default action, which ends the process with that signal as its cause.
    std::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

bool isUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool isUniqueCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// fileName cut at a character's start so that its temporary's name fits in NAME_MAX.
std::string_view fittingName(std::string_view fileName)
{
    // With a NAME_MAX of 255 this is 255 - 1 - 10 - 6 = 238 bytes, the 1 being the leading dot.
    const std::size_t room = NAME_MAX - 1 - kMark.size() - kUnique;
    if (fileName.size() <= room)
        return fileName;
    std::size_t cut = room;
    // fileName[cut] is the first byte dropped. If a two-byte character fills bytes 237 and 238,
    // byte 238 is a continuation, so cut moves to 237 and the whole character goes.
    while (cut > 0 && isUtf8Continuation(static_cast<unsigned char>(fileName[cut])))
        --cut;
    return fileName.substr(0, cut);
}

} // namespace

std::string temporaryName(std::string_view fileName)
{
    std::string name(".");
    name.append(fittingName(fileName));
    name.append(kMark);
    name.append(kUnique, 'X');
    return name;
}

bool isTemporaryName(std::string_view fileName)
{
    // The 2 stands for the dot and at least one byte of the file's name. This check must come
    // first, as it keeps the subtractions below from wrapping around.
    if (fileName.size() < 2 + kMark.size() + kUnique || fileName.front() != '.')
        return false;
    const std::string_view unique = fileName.substr(fileName.size() - kUnique);
    for (const char c : unique) {
        if (!isUniqueCharacter(c))
            return false;
    }
    return fileName.substr(fileName.size() - kUnique - kMark.size(), kMark.size()) == kMark;
}

bool isTemporaryNameOf(std::string_view fileName, std::string_view targetName)
{
    const std::string_view kept = fittingName(targetName);
    // Both sides use the same cut, so long targets that share their first 238 bytes also share
    // their temporaries' names.
    return isTemporaryName(fileName) && fileName.size() == 1 + kept.size() + kMark.size() + kUnique
        && fileName.substr(1, kept.size()) == kept;
}

bool removeLeftTemporary(const std::string& path)
{
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from waiting for a writer
    // when the name is a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat opened { };
    struct stat named { };
    // Still the file of that name once locked, so that no run's new temporary goes.
    const bool removed = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0
        && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino
        && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

void LiveTemporaries::catchSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action { };
        action.sa_handler = removeAndEnd;
        sigemptyset(&action.sa_mask);
        for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP }) {
            struct sigaction old { };
            // A signal ignored when the run began (nohup) stays ignored.
            if (::sigaction(signalNumber, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
                ::sigaction(signalNumber, &action, nullptr);
        }
    });
}

int LiveTemporaries::add(const char* path)
{
    for (std::size_t i = 0; i < liveSlots.size(); ++i) {
        // Set anew on each round, because a failed exchange overwrites it with the path found in
        // the slot.
        const char* empty = nullptr;
        if (liveSlots[i].compare_exchange_strong(empty, path))
            return static_cast<int>(i);
    }
    return -1;
}

void LiveTemporaries::remove(int slot)
{
    // The -1 of a full table may be passed straight back in. Only the slot is emptied; the file
    // stays.
    if (slot >= 0)
        liveSlots[static_cast<std::size_t>(slot)].store(nullptr);
}

} // namespace entiform
