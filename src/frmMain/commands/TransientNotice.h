// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QTimer>

namespace entiform {

// A one-line message shown for a few seconds over the lower edge of an area of its parent, in
// the tooltip's colours and elided in the middle to the area's width, so that it fits whatever
// the window's size. It takes neither the focus nor clicks, and moves nothing else.
class TransientNotice : public QLabel {
    Q_OBJECT

public:
    explicit TransientNotice(QWidget* parent);

    // Shows the message above the other controls until the show time has passed.
    void showMessage(const QString& message);
    QString message() const;
    // The area, in the parent's pixels, whose lower edge the message lies over.
    void place(const QRect& area);
    void setShowTime(int milliseconds);

private:
    void fit();

    QString m_message;
    QRect m_area;
    QTimer m_timer;
};

} // namespace entiform
