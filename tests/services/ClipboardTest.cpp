// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TestFiles.h"
#include "modClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace entiform;

namespace {

// Sets texts through SetClipboardText() and reads them back through Qt's clipboard, so the
// function's return value is checked against what really arrived. CF_UNICODETEXT must take any of
// the sample texts unchanged, and the other formats tried must be refused without touching what is
// there.
QString clipboardText() { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }

TEST(SetClipboardText, PutsTheTextUnchanged)
{
    // The length has to be given with this array, because fromUtf16() would otherwise stop at the
    // zero and pass on only "a".
    const char16_t withNul[] = { u'a', 0, u'b' };
    // 0xDC00 is the second half of a surrogate pair without its first. It must come back as it is,
    // not as a replacement character.
    const char16_t loneSurrogate[] = { u'x', 0xDC00, u'y' };
    const QString texts[] = {
        QStringLiteral("plain"),
        QString::fromUtf16(u"\U0001F600 \U00020BB7 pairs"),
        QString::fromUtf16(u"\u65E5\u672C\u8A9E\r\nsecond line"),
        QString::fromUtf16(withNul, 3),
        QString::fromUtf16(loneSurrogate, 3),
        QString(),
    };
    for (const QString& text : texts) {
        EXPECT_TRUE(SetClipboardText(text, CF_UNICODETEXT)) << text.toStdString();
        const QString held = clipboardText();
        EXPECT_EQ(held.size(), text.size());
        EXPECT_TRUE(held == text) << text.toStdString();
    }
}

TEST(SetClipboardText, OtherFormatsLeaveTheClipboardAlone)
{
    // With a known text in place first, a refused call that cleared the clipboard would be
    // noticed.
    ASSERT_TRUE(SetClipboardText(QStringLiteral("kept"), CF_UNICODETEXT));
    for (const std::uint32_t format : { 0u, 1u, 7u, 12u, 14u, 0xFFFFFFFFu }) {
        EXPECT_FALSE(SetClipboardText(QStringLiteral("other"), format)) << format;
        EXPECT_EQ(clipboardText(), QStringLiteral("kept")) << format;
    }
}

} // namespace
