#pragma once

#include <QWidget>

// The splitter bar: a thin strip with the vertical sizing pointer and the desktop's splitter
// grip. A left-button press starts a drag (shadow colour, the bar above its siblings); while
// dragging, every pointer move reports the pointer's offset from the bar's top in twips; the
// release of any button ends the drag (face colour).
class SplitterBar : public QWidget {
    Q_OBJECT

public:
    explicit SplitterBar(QWidget* parent = nullptr);

    bool Dragging() const;

signals:
    void dragMoved(double offsetTwips);
    void dragEnded();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_dragging = false;
};
