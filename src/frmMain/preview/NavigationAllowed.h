// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>

namespace entiform {

// The navigation filter: true when the URL contains "http:///" (exact case) anywhere, or when its
// first seven characters are "mailto:" in any case of the ASCII letters (a shorter URL is
// compared whole, so it never passes that way); false for every other URL.
bool navigationAllowed(const QString& url);

// True when the URL starts with "mailto:" in any case of the ASCII letters.
bool isMailtoUrl(const QString& url);

} // namespace entiform
