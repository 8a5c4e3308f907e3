// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace entiform {

// Shows every emoji sequence of a document as one cluster of the colour emoji font, shaped even
// where the document's font skips shaping. Only the lines' layouts change, never the text.
class EmojiHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit EmojiHighlighter(QTextDocument* document);

    // The family of the document's own font, for text that comes to lie beside an emoji's format.
    void setTextFamily(const QString& family);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat m_format;
};

} // namespace entiform
