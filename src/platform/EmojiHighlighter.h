// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <functional>

namespace entiform {

// Shows every emoji sequence of a document as one cluster of the colour emoji font, shaped even
// where the document's font skips shaping. Only the lines' layouts change, never the text. It
// follows the document only from the first text that may hold emoji on, so that other texts
// cost nothing.
class EmojiHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit EmojiHighlighter(QTextDocument* document);

    // The family of the document's own font, for text that comes to lie beside an emoji's format.
    void setTextFamily(const QString& family);
    // Replaces the whole text with replace(), following the document on only when the new
    // text may hold emoji.
    void replaceText(QStringView text, const std::function<void()>& replace);

protected:
    void highlightBlock(const QString& text) override;

private:
    void follow();
    bool insertionMayHoldEmoji(int from, int added) const;

    QTextDocument* m_target;
    QTextCharFormat m_format;
    bool m_replacing = false;
};

} // namespace entiform
