// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "NavigationAllowed.h"

namespace entiform {

namespace {

constexpr char16_t kMailto[] = u"mailto:";
// Leaves out the terminating null, which the loop in isMailtoUrl must not compare.
constexpr qsizetype kMailtoLength = 7;

// Changes only A to Z, whatever the locale: 'M' becomes 'm', 'É' stays.
char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

} // namespace

bool isMailtoUrl(const QString& url)
{
    // Keeps the indexing below in range: "mailto" has six characters and fails here.
    if (url.size() < kMailtoLength)
        return false;
    for (qsizetype i = 0; i < kMailtoLength; ++i)
        if (asciiLower(url[i].unicode()) != kMailto[i])
            return false;
    return true;
}

bool navigationAllowed(const QString& url)
{
    return url.contains(u"http:///", Qt::CaseSensitive) || isMailtoUrl(url);
}

} // namespace entiform
