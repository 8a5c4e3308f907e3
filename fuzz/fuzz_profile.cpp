// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Settings file against a small model of the profile rules: a fuzzed file, then a fuzzed
// sequence of reads and writes; after every operation the reader and the model agree on the
// value read, on whether a write is taken and on every byte of the file. Each write reads back
// and leaves every other line holding what it held.
//
// Input: one byte with the number of operations (up to 15) and, in bit 4, whether the file is
// made of the pieces below (one byte each) or given as it is; three bytes per operation (kind
// and section, key, value; indexes into the tables below); then the file.
#include "Check.h"
#include "LeadingInteger.h"
#include "ProfileFile.h"
#include "ProfileModel.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

using namespace entiform;

namespace {

const char16_t kLoneSurrogate[] = { 0xD800, 0 };
const char16_t kLoneLowSurrogate[] = { u'1', 0xDC00, 0 };

// Names in several cases, with blanks, beyond ASCII (letters whose case differs, the Kelvin
// sign and the long s that fold to ASCII letters, a byte order mark) and ones a write refuses.
const char16_t* const kSections[] = { u"Entiform", u"entiform", u"ENTIFORM", u" Entiform\t",
    u"Other", u"\u00C4\u00D6", u"\u00E4\u00F6", u"\uFEFFEntiform", u"\u212A", u"k", u"a[b", u"a]b",
    u"", u"x\ny", kLoneSurrogate };
const char16_t* const kKeys[]
    = { u"X", u"x", u"Splitbar", u"SPLITBAR", u"br", u"Br", u" W ", u"h", u"\u01C5", u"\u01C6",
          u"\uFEFFX", u"\u017F", u"S", u"k]", u"[k", u";k", u"#k", u"a=b", u"", u" ", u"k\r" };
const char16_t* const kValues[] = { u"-1200", u"0", u"640", u"", u"7000", u" 5 ", u"a=b;c",
    u"\u65E5\u672C", u"-1", u"\t", u"x\ry", kLoneLowSurrogate };

// Pieces of files, for files made of them: headers, entries and comments in several cases,
// line endings, blanks, a byte order mark, a sequence cut short.
const char* const kPieces[] = { "[Entiform]", "[entiform]", "[ ENTIFORM ]", "[Other]", "X=1",
    "x = 2", "Splitbar=640", "br=-1", "h=", "# X=3", "; x=4", "#", ";", "\n", "\r\n", "\r", " ",
    "\t", "=", "[", "]", "\xEF\xBB\xBF", "\xC3", "\xC3\x84" };

template <std::size_t N> QString pick(const char16_t* const (&table)[N], unsigned index)
{
    return QStringView(table[index % N]).toString();
}

QByteArray stripped(QByteArray bytes)
{
    while (!bytes.isEmpty() && (bytes.front() == ' ' || bytes.front() == '\t'))
        bytes.remove(0, 1);
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\t'))
        bytes.chop(1);
    return bytes;
}

// A write changes the value of one entry, adds one entry, or adds a header with its entry, or
// changes nothing; every other line holds what it held.
void checkOneChange(const std::vector<ProfileModel::LineContent>& before,
    const std::vector<ProfileModel::LineContent>& after, const QByteArray& value)
{
    using Kind = ProfileModel::Kind;
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix
        && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::size_t removed = before.size() - prefix - suffix;
    const std::size_t added = after.size() - prefix - suffix;
    if (removed == 1) {
        FUZZ_CHECK(added == 1 && before[prefix].kind == Kind::Entry);
        FUZZ_CHECK(after[prefix].kind == Kind::Entry && after[prefix].name == before[prefix].name);
        FUZZ_CHECK(after[prefix].value == value);
        return;
    }
    FUZZ_CHECK(removed == 0 && added <= 2);
    if (added == 2)
        FUZZ_CHECK(after[prefix].kind == Kind::Header && suffix == 0);
    if (added > 0) {
        FUZZ_CHECK(after[prefix + added - 1].kind == Kind::Entry);
        FUZZ_CHECK(after[prefix + added - 1].value == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t operations = std::min<std::size_t>(data[0] % 16, (size - 1) / 3);
    const std::uint8_t* op = data + 1;
    const std::size_t fileAt = 1 + 3 * operations;
    QByteArray original;
    if (data[0] & 16) {
        for (std::size_t i = fileAt; i < size; ++i)
            original += kPieces[data[i] % std::size(kPieces)];
    } else {
        original = QByteArray(
            reinterpret_cast<const char*>(data + fileAt), static_cast<qsizetype>(size - fileAt));
    }

    ProfileFile file(original);
    ProfileModel model(original);
    for (std::size_t n = 0; n < operations; ++n, op += 3) {
        const bool write = op[0] & 1;
        const QString section = pick(kSections, op[0] >> 1);
        const QString key = pick(kKeys, op[1]);
        if (!write) {
            const std::optional<QByteArray> read = file.value(section, key);
            FUZZ_CHECK(read == model.value(section, key));
            if (read)
                (void)leadingInteger(*read);
            continue;
        }
        const QString value = pick(kValues, op[2]);
        const std::vector<ProfileModel::LineContent> before = model.lines();
        const bool taken = file.setValue(section, key, value);
        FUZZ_CHECK(taken == model.setValue(section, key, value));
        FUZZ_CHECK(file.bytes() == model.bytes());
        if (!taken)
            continue;
        const QByteArray readBack = stripped(value.toUtf8());
        FUZZ_CHECK(file.value(section, key) == readBack);
        checkOneChange(before, model.lines(), readBack);
    }
    return 0;
}
