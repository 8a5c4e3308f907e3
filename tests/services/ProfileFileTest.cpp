// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ProfileFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

using namespace entiform;

using namespace std::string_view_literals;

namespace {

// Drives ProfileFile, an in-memory editor of INI text, with byte-exact cases: a table of lookups,
// a table of single edits with the complete result, and a table of edits that must be refused.
// Input is handed over as raw bytes, so invalid UTF-8, NUL and byte order marks arrive unchanged.
// Each row builds its own ProfileFile, so no edit carries over to the next row, and the row's name
// is streamed into a failure. The last test replaces the tables with one large generated input.
QByteArray bytes(std::string_view text)
{
    // The size is passed along because a QByteArray made from the pointer alone would end at the
    // first NUL. "4\0"sv must give two bytes here.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

struct ReadCase {
    const char* name;
    // A row written as a plain literal ends at its first NUL, so one with a NUL inside needs the
    // sv suffix: without it "junk\0\n[Entiform]..." would shrink to "junk".
    std::string_view file;
    const char16_t* section;
    const char16_t* key;
    // nullopt means the key is not found, while "" means it is there with nothing after the equals
    // sign.
    std::optional<std::string_view> expected;
};

TEST(ProfileFile, FindsValues)
{
    // A line starting with "[" but lacking "]" is an ordinary line: it opens no section and closes
    // none, so "[Entiform]\n[junk\nX=5\n" still gives 5. A CR without LF does not end a line, so
    // in "[Entiform]\rX=5\n" the key is mere text after the header. A name with broken UTF-8
    // matches nothing, neither its intact beginning nor the same name with U+FFFD in place of the
    // bad byte.
    const ReadCase cases[] = {
        { "plain", "[Entiform]\nX=12\n", u"Entiform", u"X", "12" },
        { "no final line break", "[Entiform]\nX=12", u"Entiform", u"X", "12" },
        { "CR LF lines", "[Entiform]\r\nX=12\r\nY=3\r\n", u"Entiform", u"X", "12" },
        { "CR before end of file", "[Entiform]\r\nX=12\r", u"Entiform", u"X", "12" },
        { "blanks around", "  [ Entiform ]  \n\t X \t=  12  \n", u"Entiform", u"X", "12" },
        { "text after header", "[Entiform] ; main\nX=12\n", u"Entiform", u"X", "12" },
        { "blanks inside value", "[Entiform]\nX= 1 2 \n", u"Entiform", u"X", "1 2" },
        { "second equals sign", "[Entiform]\nX=a=b\n", u"Entiform", u"X", "a=b" },
        { "empty value", "[Entiform]\nX=\n", u"Entiform", u"X", "" },
        { "case of names", "[ENTIFORM]\nsplitBAR=5\n", u"entiform", u"SplitBar", "5" },
        { "case beyond ASCII", "[\xC3\x84]\n\xC3\x96=3\n", u"\u00E4", u"\u00F6", "3" },
        { "requested names trimmed", "[Entiform]\nX=12\n", u" Entiform\t", u" X ", "12" },
        { "byte order mark", "\xEF\xBB\xBF[Entiform]\nX=12\n", u"Entiform", u"X", "12" },
        { "first of duplicate keys", "[Entiform]\nX=1\nx=2\n", u"Entiform", u"X", "1" },
        { "first of duplicate sections", "[Entiform]\nX=1\n[entiform]\nX=2\n", u"Entiform", u"X",
            "1" },
        { "only the first duplicate section", "[Entiform]\nX=1\n[Entiform]\nY=2\n", u"Entiform",
            u"Y", std::nullopt },
        { "other section", "[Other]\nX=5\n[Entiform]\nY=1\n", u"Entiform", u"X", std::nullopt },
        { "before any section", "X=5\n[Entiform]\nY=1\n", u"Entiform", u"X", std::nullopt },
        { "missing section", "[Other]\nX=5\n", u"Entiform", u"X", std::nullopt },
        { "semicolon comment", "[Entiform]\n;X=5\n", u"Entiform", u"X", std::nullopt },
        { "hash comment", "[Entiform]\n  # X=5\n", u"Entiform", u"X", std::nullopt },
        { "line without equals", "[Entiform]\nX\n", u"Entiform", u"X", std::nullopt },
        { "empty key", "[Entiform]\n=5\n", u"Entiform", u"", std::nullopt },
        { "unclosed bracket is no header", "[Entiform\nX=5\n", u"Entiform", u"X", std::nullopt },
        { "unclosed bracket keeps section", "[Entiform]\n[junk\nX=5\n", u"Entiform", u"X", "5" },
        { "name prefix only", "[Entiform2]\nXY=5\n", u"Entiform", u"X", std::nullopt },
        { "invalid UTF-8 name",
            "[Enti\xFF"
            "form]\nX=5\n",
            u"Enti\uFFFDform", u"X", std::nullopt },
        { "NUL bytes around", "junk\0\n[Entiform]\nX=4\0\n"sv, u"Entiform", u"X", "4\0"sv },
        { "lone CR is inside a line", "[Entiform]\rX=5\n", u"Entiform", u"X", std::nullopt },
        { "section name cut inside a UTF-8 sequence", "[Entiform\xE3]\nX=5\n", u"Entiform", u"X",
            std::nullopt },
        { "key name cut inside a UTF-8 sequence", "[Entiform]\nX\xC3=5\n", u"Entiform", u"X",
            std::nullopt },
        { "byte order mark starting a key", "[Entiform]\n\xEF\xBB\xBFX=5\n", u"Entiform", u"X",
            std::nullopt },
        { "empty file", "", u"Entiform", u"X", std::nullopt },
        { "empty section name", "[Entiform]\nX=5\n", u"", u"X", std::nullopt },
    };
    for (const ReadCase& c : cases) {
        const ProfileFile profile(bytes(c.file));
        // fromUtf16 reads up to the terminating zero and would drop a leading byte order mark; no
        // name requested in this table starts with one.
        const std::optional<QByteArray> found
            = profile.value(QString::fromUtf16(c.section), QString::fromUtf16(c.key));
        // Must be an ASSERT: with a value found but none expected, going on would dereference an
        // empty optional below.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
        if (found) {
            EXPECT_EQ(*found, bytes(*c.expected)) << c.name;
        }
    }
}

struct WriteCase {
    const char* name;
    std::string_view before;
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
    // The complete file after the edit, not just the changed line, so a stray change to spacing,
    // comments or neighbouring sections fails the row.
    std::string_view after;
};

// An existing key has only its value replaced, a missing key is added to the first section of that
// name, and a missing section goes to the end of the file. A new key follows the last key line, or
// the header if there is none, so blank lines and comments ahead of the next section stay with
// that section.
TEST(ProfileFile, WritesOneLineAndKeepsTheRest)
{
    // Added lines take the line break the file already uses, or LF if it has none. An unterminated
    // last line is ended first: "[Other]\nZ=3\r" has its CR completed to CR LF, yet the new
    // section's lines end in LF like the first line.
    const WriteCase cases[] = {
        { "new file", "", u"Entiform", u"X", u"1", "[Entiform]\nX=1\n" },
        { "replace keeps spacing and neighbours",
            "; top\n\n[Other]\nX = 9\n\n[Entiform]\n  x   =   5   \n# note\nY=2\n", u"Entiform",
            u"X", u"640",
            "; top\n\n[Other]\nX = 9\n\n[Entiform]\n  x   =   640   \n# note\nY=2\n" },
        { "replace in CR LF file", "[Entiform]\r\nX=1\r\nY=2\r\n", u"Entiform", u"X", u"-1200",
            "[Entiform]\r\nX=-1200\r\nY=2\r\n" },
        { "replace empty value", "[Entiform]\nX=\nY=2\n", u"Entiform", u"X", u"5",
            "[Entiform]\nX=5\nY=2\n" },
        { "replace keeps names as in file", "[ENTIFORM]\nsplitbar=1\n", u"Entiform", u"Splitbar",
            u"2", "[ENTIFORM]\nsplitbar=2\n" },
        { "replace first of duplicates", "[Entiform]\nX=1\nX=2\n", u"Entiform", u"X", u"9",
            "[Entiform]\nX=9\nX=2\n" },
        { "replace at end without line break", "[Entiform]\nX=1", u"Entiform", u"X", u"22",
            "[Entiform]\nX=22" },
        { "append in LF section that is not last", "[Entiform]\nX=1\n\n[Other]\nZ=3\n", u"Entiform",
            u"Y", u"5", "[Entiform]\nX=1\nY=5\n\n[Other]\nZ=3\n" },
        { "append in CR LF section that is not last", "[Entiform]\r\nX=1\r\n\r\n[Other]\r\nZ=3\r\n",
            u"Entiform", u"Y", u"5", "[Entiform]\r\nX=1\r\nY=5\r\n\r\n[Other]\r\nZ=3\r\n" },
        { "append before comment of next section", "[Entiform]\nX=1\n; of Other\n[Other]\n",
            u"Entiform", u"Y", u"5", "[Entiform]\nX=1\nY=5\n; of Other\n[Other]\n" },
        { "append in empty section", "[Entiform]\n\n[Other]\n", u"Entiform", u"Y", u"5",
            "[Entiform]\nY=5\n\n[Other]\n" },
        { "append after header at end of file", "[Entiform]", u"Entiform", u"X", u"1",
            "[Entiform]\nX=1\n" },
        { "append after last line without break", "[Entiform]\nX=1", u"Entiform", u"Y", u"2",
            "[Entiform]\nX=1\nY=2\n" },
        { "append in first of duplicate sections", "[Entiform]\nA=1\n[Entiform]\nB=2\n",
            u"Entiform", u"B", u"3", "[Entiform]\nA=1\nB=3\n[Entiform]\nB=2\n" },
        { "new section in CR LF file", "[Other]\r\nZ=3\r\n", u"Entiform", u"X", u"1",
            "[Other]\r\nZ=3\r\n[Entiform]\r\nX=1\r\n" },
        { "new section after unterminated line", "[Other]\nZ=3", u"Entiform", u"X", u"1",
            "[Other]\nZ=3\n[Entiform]\nX=1\n" },
        { "new section after binary junk", "\xFF\xFE\0junk\n"sv, u"Entiform", u"X", u"1",
            "\xFF\xFE\0junk\n[Entiform]\nX=1\n"sv },
        { "byte order mark kept", "\xEF\xBB\xBF[Entiform]\r\nX=1\r\n", u"Entiform", u"X", u"2",
            "\xEF\xBB\xBF[Entiform]\r\nX=2\r\n" },
        { "names and value as UTF-8", "", u"\u8A2D\u5B9A", u"\u00C9", u"\U0001F600",
            "[\xE8\xA8\xAD\xE5\xAE\x9A]\n\xC3\x89=\xF0\x9F\x98\x80\n" },
        { "requested names trimmed", "", u" Entiform ", u"\tX ", u"1", "[Entiform]\nX=1\n" },
        { "append after a final CR", "[Entiform]\r\nX=1\r", u"Entiform", u"Y", u"2",
            "[Entiform]\r\nX=1\r\nY=2\r\n" },
        { "new section after a final CR", "[Other]\nZ=3\r", u"Entiform", u"X", u"1",
            "[Other]\nZ=3\r\n[Entiform]\nX=1\n" },
        { "file of a byte order mark only", "\xEF\xBB\xBF", u"Entiform", u"X", u"1",
            "\xEF\xBB\xBF[Entiform]\nX=1\n" },
        { "key starting with a byte order mark", "[Entiform]\nX=1\n", u"Entiform", u"\uFEFFX", u"2",
            "[Entiform]\nX=1\n\xEF\xBB\xBFX=2\n" },
    };
    for (const WriteCase& c : cases) {
        ProfileFile profile(bytes(c.before));
        // Not fromUtf16, which would drop a byte order mark at the start.
        const QString section = QStringView(c.section).toString();
        const QString key = QStringView(c.key).toString();
        const QString value = QStringView(c.value).toString();
        ASSERT_TRUE(profile.setValue(section, key, value)) << c.name;
        EXPECT_EQ(profile.bytes(), bytes(c.after)) << c.name;
        // Reads from the edited object itself, so a lookup must see the new text. With duplicate
        // sections it must give the 3 just added to the first one, not the 2 in the second.
        EXPECT_EQ(profile.value(section, key), value.toUtf8()) << c.name;
    }
}

// Each row would change its meaning once written. Key "X=Y" with value "1" would make the line
// "X=Y=1", which reads back as key X with value "Y=1".
TEST(ProfileFile, RefusesWhatWouldNotReadBack)
{
    const char16_t loneSurrogate[] = { u'a', 0xD800, 0 };
    struct Refused {
        const char* name;
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    };
    const Refused cases[] = {
        { "empty section", u"", u"X", u"1" },
        { "blank section", u" \t", u"X", u"1" },
        { "empty key", u"Entiform", u"", u"1" },
        { "bracket in section", u"Enti]form", u"X", u"1" },
        { "line break in section", u"Enti\nform", u"X", u"1" },
        { "equals in key", u"Entiform", u"X=Y", u"1" },
        { "CR in key", u"Entiform", u"X\r", u"1" },
        { "key like a header", u"Entiform", u"[X]", u"1" },
        { "key like a comment", u"Entiform", u";X", u"1" },
        { "key like a hash comment", u"Entiform", u"#X", u"1" },
        { "LF in value", u"Entiform", u"X", u"1\n[Evil]" },
        { "CR in value", u"Entiform", u"X", u"1\r" },
        { "lone surrogate", u"Entiform", u"X", loneSurrogate },
    };
    // X already exists, so the rows with a bad value aim at a line that a valid value would
    // replace.
    const QByteArray before = "[Entiform]\nX=5\n";
    for (const Refused& c : cases) {
        ProfileFile profile(before);
        EXPECT_FALSE(profile.setValue(
            QString::fromUtf16(c.section), QString::fromUtf16(c.key), QString::fromUtf16(c.value)))
            << c.name;
        // A refusal must come before any change: the bytes stay as they were, with no half-made
        // edit.
        EXPECT_EQ(profile.bytes(), before) << c.name;
    }
}

TEST(ProfileFile, SurvivesLongLinesAndManyLines)
{
    // One line of 8388608 opening brackets without a closing one, so it is no header although it
    // starts like one. The qsizetype operand makes the product a qsizetype too.
    QByteArray data(qsizetype { 8 } * 1024 * 1024, '[');
    data += "\n";
    // Each round adds 8 bytes, 800000 in all, and one more section of the same name.
    for (int i = 0; i < 100000; ++i)
        data += "[s]\nk=v\n";
    // The wanted section comes last, so a lookup has to get past everything before it.
    data += "[Entiform]\nX=7\n";
    ProfileFile profile(data);
    EXPECT_EQ(profile.value(QStringLiteral("Entiform"), QStringLiteral("X")), "7");
    EXPECT_EQ(profile.value(QStringLiteral("Entiform"), QStringLiteral("Y")), std::nullopt);
    ASSERT_TRUE(profile.setValue(QStringLiteral("Entiform"), QStringLiteral("Y"), "8"));
    // The section ends the file and its last line is terminated, so the edit adds one line and
    // leaves all earlier bytes alone.
    EXPECT_EQ(profile.bytes(), data + "Y=8\n");
}

} // namespace
