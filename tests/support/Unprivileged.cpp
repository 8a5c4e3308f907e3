// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Unprivileged.h"

#include <cstdlib>
#include <unistd.h>

namespace entiform {

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

Unprivileged::Unprivileged()
{
    if (geteuid() != 0)
        return;
    // Real and effective user both, as access() checks the real one; root stays the saved one.
    m_dropped = setresuid(kNobody, kNobody, 0) == 0;
    m_ok = m_dropped;
}

Unprivileged::~Unprivileged()
{
    if (m_dropped && setresuid(0, 0, 0) != 0)
        std::abort();
}

bool Unprivileged::ok() const { return m_ok; }

} // namespace entiform
