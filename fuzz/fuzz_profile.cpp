// Settings file: any bytes parse; writing one key reads back the value written and keeps every
// other line of the file.
#include "LeadingInteger.h"
#include "ProfileFile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const char* const kSections[] = { "Entiform", "entiform", "Other", "ENTIFORM" };
const char* const kKeys[] = { "X", "y", "Splitbar", "br", "W", "h" };
const char* const kValues[] = { "-1200", "0", "640", "", "7000", "-1" };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t pick = data[0];
    const QByteArray original(
        reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString section = QString::fromLatin1(kSections[pick & 3]);
    const QString key = QString::fromLatin1(kKeys[(pick >> 2) % 6]);
    const QString value = QString::fromLatin1(kValues[(pick >> 5) % 6]);

    ProfileFile file(original);
    for (const char* k : kKeys) {
        if (const auto v = file.value(section, QString::fromLatin1(k)))
            (void)LeadingInteger(*v);
    }

    if (!file.setValue(section, key, value))
        return 0;
    const auto readBack = file.value(section, key);
    check(readBack.has_value());
    check(*readBack == value.toUtf8());

    // The write replaces part of one line, or adds lines; every other byte stays.
    const QByteArray& after = file.bytes();
    qsizetype prefix = 0;
    while (prefix < original.size() && prefix < after.size() && original[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < original.size() - prefix && suffix < after.size() - prefix
        && original[original.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QByteArray removed = original.mid(prefix, original.size() - prefix - suffix);
    const QByteArray added = after.mid(prefix, after.size() - prefix - suffix);
    check(!removed.contains('\n'));
    check(added.count('\n') <= 3);
    return 0;
}
