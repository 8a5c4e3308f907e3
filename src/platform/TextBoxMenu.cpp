// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The box's right-click menu: what a read-only text box offers, copy and select all.
#include "TextBox.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace entiform {

void TextBox::contextMenuEvent(QContextMenuEvent* e)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("textBoxMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The same steps as Ctrl+C and Ctrl+A.
    QAction* copy = menu->addAction(tr("コピー(&C)"), this, &TextBox::copy);
    copy->setEnabled(SelLength() > 0);
    menu->addSeparator();
    QAction* selectAll = menu->addAction(tr("すべて選択(&A)"), this, &TextBox::selectAll);
    selectAll->setEnabled(!Text().isEmpty());
    menu->popup(e->globalPos());
    e->accept();
}

} // namespace entiform
