// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QObject>

class QWidget;

namespace entiform {

// A popup menu holds the keyboard while it is open: the window system then reports the window's
// focus as lost when the menu opens and as back when it closes, though the window stays the
// active one. Qt passes each report on to assistive technologies as an activation of the window,
// and screen readers speak the window's title beside the menu's items. This pair of reports is
// kept from the window; when the focus is back, assistive technologies hear of the control that
// has it again.
class PopupFocusFilter : public QObject {
    Q_OBJECT

public:
    // Installs itself on the application.
    explicit PopupFocusFilter(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_heldByPopup = false; // a focus-out hidden, its focus-in still to come
};

} // namespace entiform
