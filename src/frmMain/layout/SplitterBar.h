// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QWidget>

namespace entiform {

// The splitter bar: a thin strip with the vertical sizing pointer and the desktop's splitter
// grip. A left-button press starts a drag (shadow colour, the bar above its siblings); while
// dragging, every pointer move reports the pointer's offset from the bar's top in twips; the
// release of any button ends the drag (face colour). The Tab key reaches it too, and Up and Down
// then move it (with a focus frame while it has the focus). Assistive technologies see a
// separator, "分割バー".
class SplitterBar : public QWidget {
    Q_OBJECT

public:
    explicit SplitterBar(QWidget* parent = nullptr);

    bool Dragging() const;

signals:
    void dragMoved(double offsetTwips);
    void dragEnded();
    // Up (-1) or Down (+1) pressed while the bar has the keyboard focus.
    void keyMoved(int direction);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_dragging = false;
};

} // namespace entiform
