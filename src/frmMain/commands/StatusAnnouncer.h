// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <QWidget>

namespace entiform {

// Tells screen readers what a command did while the focus stays where it is: a notification
// without pixels of its own that shows anew with each message. Screen readers speak a
// notification when it starts showing.
class StatusAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit StatusAnnouncer(QWidget* parent);

    // The message becomes the notification's name, which screen readers speak.
    void announce(const QString& message);
};

} // namespace entiform
