// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QObject>
#include <QPointF>

namespace entiform {

// Reports every mouse-button release on one widget, with the widget's index in its array.
class MouseUpRelay : public QObject {
    Q_OBJECT

public:
    MouseUpRelay(QObject* watched, int index, QObject* parent);

signals:
    void mouseUp(
        int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_index;
};

} // namespace entiform
