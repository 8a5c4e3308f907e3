// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <chrono>

namespace entiform {

// An exclusive advisory lock (flock) on a lock file, held for the object's lifetime. The lock
// file is created when missing (readable by everyone, as reading is all a lock needs) and left
// in place afterwards; a process that ends, however it
// ends, releases its lock with it. Waits up to `wait` for another holder to let go. Refuses a
// lock path that is a symbolic link or no regular file.
class FileLock {
public:
    FileLock(const QString& path, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const;

private:
    int m_fd = -1;
};

// Takes an exclusive flock on the open file fd, waiting for other holders until deadline.
bool lockExclusively(int fd, std::chrono::steady_clock::time_point deadline);

} // namespace entiform
