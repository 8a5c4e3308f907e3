// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PreviewContextMenu.h"

#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace entiform {

QMenu* previewContextMenu(QWebEngineView* view)
{
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("previewMenu"));
    // The pane opens the menu with popup, which returns at once, so the menu has to free itself;
    // the view as parent deletes one that was never closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QWebEnginePage* page = view->page();
    // May be null, so both uses below check it first; copying is then disabled and the link entry
    // left out.
    const QWebEngineContextMenuRequest* request = view->lastContextMenuRequest();
    // The page is also the connection's context, so an entry does nothing once its page is
    // deleted.
    const auto add = [menu, page](const QString& caption, QWebEnginePage::WebAction action) {
        return menu->addAction(caption, page, [page, action] { page->triggerAction(action); });
    };
    QAction* copy = add(QStringLiteral("コピー(&C)"), QWebEnginePage::Copy);
    copy->setEnabled(request && !request->selectedText().isEmpty());
    menu->addSeparator();
    add(QStringLiteral("すべて選択(&A)"), QWebEnginePage::SelectAll);
    if (request && !request->linkUrl().isEmpty()) {
        menu->addSeparator();
        add(QStringLiteral("リンクのアドレスをコピー(&L)"), QWebEnginePage::CopyLinkToClipboard);
    }
    return menu;
}

} // namespace entiform
