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

// The output box's captions for the same steps are its menu's (the context of TextBox).
QString boxCaption(const char* text)
{
    // lupdate can't see a literal here, so callers mark theirs with QT_TRANSLATE_NOOP; a text
    // without a translation in that context comes back unchanged.
    return QCoreApplication::translate("entiform::TextBox", text);
}

} // namespace

QMenu* previewContextMenu(QWebEngineView* view)
{
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("previewMenu"));
    // The caller opens the menu with popup(), which returns at once, so closing has to free it;
    // the view as parent frees it if it goes first.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QWebEnginePage* page = view->page();
    const QWebEngineContextMenuRequest* request = view->lastContextMenuRequest();
    const auto add = [menu, page](const QString& caption, QWebEnginePage::WebAction action) {
        // With page as the context object, the connection ends when the pane replaces its page, so
        // a menu still open can't trigger a deleted one.
        return menu->addAction(caption, page, [page, action] { page->triggerAction(action); });
    };
    QAction* copy = add(
        boxCaption(QT_TRANSLATE_NOOP("entiform::TextBox", "コピー(&C)")), QWebEnginePage::Copy);
    // Without a request or a selection the entry stays visible but greyed out, while the link
    // entry below is left out entirely.
    copy->setEnabled(request && !request->selectedText().isEmpty());
    menu->addSeparator();
    add(boxCaption(QT_TRANSLATE_NOOP("entiform::TextBox", "すべて選択(&A)")),
        QWebEnginePage::SelectAll);
    if (request && !request->linkUrl().isEmpty()) {
        menu->addSeparator();
        add(QCoreApplication::translate(
                "entiform::PreviewContextMenu", "リンクのアドレスをコピー(&L)"),
            QWebEnginePage::CopyLinkToClipboard);
    }
    return menu;
}

} // namespace entiform
