// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QObject>

class QWidget;

namespace entiform {

// Ctrl+Tab and Ctrl+Shift+Tab pressed in any control of one window, the input box (where Tab
// types a tab) as well as the others: the window is asked to move the focus on or back, as Tab
// and Shift+Tab do between controls. The key goes no further.
class ControlTabFocus : public QObject {
    Q_OBJECT

public:
    // Installs itself on the application.
    explicit ControlTabFocus(QWidget* window);

signals:
    void focusStep(bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

} // namespace entiform
