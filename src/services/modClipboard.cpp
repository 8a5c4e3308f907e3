// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "modClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace entiform {

bool SetClipboardText(const QString& text, std::uint32_t format)
{
    if (format != CF_UNICODETEXT)
        return false;
    // The clipboard exists only under a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    auto* data = new QMimeData; // the clipboard takes ownership
    data->setText(text);
    clipboard->setMimeData(data, QClipboard::Clipboard);
    const QMimeData* held = clipboard->mimeData(QClipboard::Clipboard);
    return held != nullptr && held->hasText() && held->text() == text;
}

} // namespace entiform
