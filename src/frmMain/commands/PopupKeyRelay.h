// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QObject>

namespace entiform {

// Reports the keys that ask for a widget's context menu from the keyboard (the Menu key and
// Shift+F10) while the widget has the focus, with the widget's index in its array. Those key
// presses go no further.
class PopupKeyRelay : public QObject {
    Q_OBJECT

public:
    PopupKeyRelay(QObject* watched, int index, QObject* parent);

signals:
    void popupKey(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_index;
};

} // namespace entiform
