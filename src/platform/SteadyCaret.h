// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <QObject>

namespace entiform {

class EditWindow;

// Keeps the caret of an edit window steady, shown and not blinking, while it stands in a line of
// at least longLine characters: each blink repaints the caret's line, and drawing a line of a
// megabyte takes hundreds of milliseconds however little of it is on view. In other lines the
// caret blinks as the desktop sets it. Watches the blink timer of the window's text control.
class SteadyCaret : public QObject {
    Q_OBJECT

public:
    SteadyCaret(EditWindow* editor, int longLine);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isBlinkTimer(int timerId) const;

    EditWindow* m_editor;
    QObject* m_control = nullptr;
    int m_longLine;
};

} // namespace entiform
