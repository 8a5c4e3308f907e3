// The box's right-click menu: what a read-only text box offers, copy and select all.
#include "TextBox.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

void TextBox::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("textBoxMenu"));
    QAction* copy = menu.addAction(QStringLiteral("コピー(&C)"));
    copy->setEnabled(SelLength() > 0);
    menu.addSeparator();
    QAction* selectAll = menu.addAction(QStringLiteral("すべて選択(&A)"));
    selectAll->setEnabled(!Text().isEmpty());

    const QPointer<TextBox> alive(this);
    QAction* chosen = menu.exec(e->globalPos());
    if (!alive)
        return;
    // The same steps as Ctrl+C and Ctrl+A.
    if (chosen == copy)
        Copy();
    else if (chosen == selectAll)
        SelectAll();
    e->accept();
}
