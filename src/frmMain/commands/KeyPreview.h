// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

namespace entiform {

// Sees every key release meant for a widget of one window before that widget does, once per
// key release (not again while the event travels up to the parents); auto-repeat is ignored.
// Only a release whose press the window also received counts: an input method that takes a
// key's press for itself passes the release on, and that key did not reach the window.
// The event goes on to the widget afterwards.
class KeyPreview : public QObject {
    Q_OBJECT

public:
    // Installs itself on the application.
    explicit KeyPreview(QWidget* window);

signals:
    void keyUp(int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyReleased(QWidget* receiver, QEvent* event);

    QWidget* m_window;
    const QEvent* m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
    QSet<int> m_pressed; // keys pressed in the window and not yet released
};

} // namespace entiform
