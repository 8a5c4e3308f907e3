// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QSyntaxHighlighter>

namespace entiform {

// Shows every emoji sequence of a document as one cluster of the colour emoji font, shaped even
// where the document's font skips shaping. Only the lines' layouts change, never the text.
class EmojiHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit EmojiHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

} // namespace entiform
