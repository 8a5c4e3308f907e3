#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace entiform {

// Sees every key release meant for a widget of one window before that widget does, once per
// key release (not again while the event travels up to the parents); auto-repeat is ignored.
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
    QWidget* m_window;
    const QEvent* m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace entiform
