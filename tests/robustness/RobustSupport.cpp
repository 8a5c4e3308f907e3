// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "RobustSupport.h"

#include "EncodeReferences.h"
#include "WrapEncoded.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <string_view>

namespace entiform {

namespace {

// Lends QStrings to the encoder and the wrapper as UTF-16 views, copies their results back, and
// gives the tests whole-file access, short difference reports and guards for message boxes and the
// current folder. A view only borrows the text's buffer, so the QString must live until the call
// that uses it returns. The two guards work by lifetime: ModalCloser polls from a timer and so
// needs a running event loop, and CurrentFolder goes back to the earlier folder when it is
// destroyed.
std::u16string_view view(const QString& text)
{
    return { reinterpret_cast<const char16_t*>(text.utf16()),
        static_cast<std::size_t>(text.size()) };
}

QString fromU16(const std::u16string& text)
{
    return QString(
        reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

template <typename Text> QString describeDifference(const Text& actual, const Text& expected)
{
    if (actual == expected)
        return {};
    const qsizetype common = std::min(actual.size(), expected.size());
    qsizetype at = 0;
    // If one value is the start of the other, the loop stops at the shorter size: "abc" against
    // "abcd" gives 3.
    while (at < common && actual[at] == expected[at])
        ++at;
    const auto around = [at](const Text& text) {
        // At most 24 elements are shown, starting 8 before the difference: a difference at 100
        // shows 92 to 115, one at 3 starts at 0. They are printed as hex of the raw bytes, so a
        // QString gives two bytes per UTF-16 unit.
        const Text part = text.mid(std::max<qsizetype>(0, at - 8), 24);
        const QByteArray bytes(reinterpret_cast<const char*>(part.constData()),
            part.size() * qsizetype(sizeof(part[0])));
        return QString::fromLatin1(bytes.toHex(' '));
    };
    return QStringLiteral("sizes %1 and %2 (expected), first difference at %3: [%4] vs [%5]")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at)
        .arg(around(actual), around(expected));
}

} // namespace

QString encoded(const QString& text, std::int16_t radix, bool lineBreaks)
{
    return fromU16(EncodeReferences(view(text), radix, lineBreaks));
}

QString wrapped(const QString& encoded, std::int16_t item, std::int16_t radix)
{
    return fromU16(WrapEncoded(view(encoded), item, radix));
}

QString difference(const QString& actual, const QString& expected)
{
    return describeDifference(actual, expected);
}

QString difference(const QByteArray& actual, const QByteArray& expected)
{
    return describeDifference(actual, expected);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file; callers notice it
    // only if they expect content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // flush() is part of the result because QFile buffers: a full disk may show only when the
    // bytes go out, and the destructor could not report it.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size() && file.flush();
}

ModalCloser::ModalCloser()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalCloser::closeActiveModal);
    // The timer repeats, so several boxes that come up one after the other are each accepted.
    m_timer.start(20);
}

const QStringList& ModalCloser::texts() const { return m_texts; }

void ModalCloser::closeActiveModal()
{
    // Other modal widgets are left open. The text is taken before accept() ends the box.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        m_texts.append(box->text());
        box->accept();
    }
}

CurrentFolder::CurrentFolder(const QString& path)
    : m_previous(QDir::currentPath())
    , m_ok(QDir::setCurrent(path))
{
}

// Goes back even if the change failed, which then alters nothing.
CurrentFolder::~CurrentFolder() { QDir::setCurrent(m_previous); }

bool CurrentFolder::ok() const { return m_ok; }

} // namespace entiform
