// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// Drops root's rights to user "nobody" for its lifetime, so that file permissions hold for the
// code under test. Does nothing for other users; ok() is false when root cannot drop.
class Unprivileged {
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    bool ok() const;

private:
    bool m_dropped = false;
    bool m_ok = true;
};

} // namespace entiform
