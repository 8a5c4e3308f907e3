// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PreviewContextMenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace entiform {

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("entiform::PreviewContextMenu", text);
}

} // namespace

QMenu* previewContextMenu(QWebEngineView* view)
{
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("previewMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QWebEnginePage* page = view->page();
    const QWebEngineContextMenuRequest* request = view->lastContextMenuRequest();
    const auto add = [menu, page](const QString& caption, QWebEnginePage::WebAction action) {
        return menu->addAction(caption, page, [page, action] { page->triggerAction(action); });
    };
    QAction* copy = add(translated(QT_TRANSLATE_NOOP("entiform::PreviewContextMenu", "コピー(&C)")),
        QWebEnginePage::Copy);
    copy->setEnabled(request && !request->selectedText().isEmpty());
    menu->addSeparator();
    add(translated(QT_TRANSLATE_NOOP("entiform::PreviewContextMenu", "すべて選択(&A)")),
        QWebEnginePage::SelectAll);
    if (request && !request->linkUrl().isEmpty()) {
        menu->addSeparator();
        add(translated(
                QT_TRANSLATE_NOOP("entiform::PreviewContextMenu", "リンクのアドレスをコピー(&L)")),
            QWebEnginePage::CopyLinkToClipboard);
    }
    return menu;
}

} // namespace entiform
