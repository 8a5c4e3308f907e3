// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QObject>

class QWidget;

namespace entiform {

// A button takes the keyboard focus from a left-button press only: a right or middle click is
// not a click, so it leaves the focus where it was. Tab still reaches the button.
class LeftButtonFocus : public QObject {
    Q_OBJECT

public:
    explicit LeftButtonFocus(QWidget* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_button;
};

} // namespace entiform
