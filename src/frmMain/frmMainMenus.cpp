// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The menu bar, the hidden edit menu and the link popup, with their handlers.
#include "frmMain.h"

#include "EntiformConfig.h"
#include "MenuItems.h"
#include "VersionText.h"
#include "WindowTranslations.h"

#include "modAPI.h"
#include "usrTextW.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace entiform {

namespace {

// Builds the menus and routes their clicks. Items are stored in their menu's map under a fixed
// index, and createMenus connects them so that the menu's handler receives that index; later code
// finds an item through the same map. The breaks option keeps its state in the action's own check
// mark, which is read on demand, while the help items that depend on a file are enabled or
// disabled as that menu is about to open.
QAction* addItem(QMenu* menu, std::map<int, QAction*>& items, const QString& baseName, int index,
    const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(baseName + QString::number(index));
    items[index] = action;
    return action;
}

// The parent owns the menu through Qt's object tree, so the pointer must not be deleted separately
// while the parent lives.
QMenu* newMenu(QWidget* parent, const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    return menu;
}

} // namespace

void frmMain::createMenus()
{
    mnuFile = newMenu(this, QStringLiteral("mnuFile"), tr("ファイル(&F)"));
    addItem(mnuFile, mnuFileItem, QStringLiteral("mnuFileItem"), kFileItemExit, tr("終了(&X)"));

    // Hidden: never on the menu bar.
    mnuEdit = newMenu(this, QStringLiteral("mnuEdit"), tr("編集(&E)"));
    addItem(mnuEdit, mnuEditItem, QStringLiteral("mnuEditItem"), kEditItemSelectAll,
        tr("全て選択(&A)"));

    mnuOption = newMenu(this, QStringLiteral("mnuOption"), tr("オプション(&O)"));
    addItem(mnuOption, mnuOptionItem, QStringLiteral("mnuOptionItem"), kOptionItemBreaks,
        tr("改行は<br>に変換(&B)"))
        ->setCheckable(true);

    mnuHelp = newMenu(this, QStringLiteral("mnuHelp"), tr("ヘルプ(&H)"));
    const QString help = QStringLiteral("mnuHelpItem");
    addItem(mnuHelp, mnuHelpItem, help, kHelpItemReadMe, tr("ReadMeを開く(&R)..."));
    addItem(mnuHelp, mnuHelpItem, help, kHelpItemHomepage, tr("作者のHPへ(&H)"));
    addItem(mnuHelp, mnuHelpItem, help, kHelpItemVersion, tr("バージョン情報(&V)..."));
    // addSeparator takes no index, so the object name and map entry that addItem would give are
    // set by hand; the separator can then be looked up like the other items.
    QAction* separator = mnuHelp->addSeparator();
    separator->setObjectName(help + QString::number(kHelpItemSeparator));
    separator->setVisible(false);
    mnuHelpItem[kHelpItemSeparator] = separator;
    addItem(mnuHelp, mnuHelpItem, help, kHelpItemUpdate, tr("自動更新(&U)..."))->setVisible(false);

    // Hidden: opened only as a popup over the two encode buttons.
    mnuPop = newMenu(this, QStringLiteral("mnuPop"), QStringLiteral("pop"));
    mnuPop->setProperty("Tag", QString());
    const QString pop = QStringLiteral("mnuPopItem");
    addItem(mnuPop, mnuPopItem, pop, kPopItemLink, tr("<a>タグのリンクに変換(&A)"));
    addItem(mnuPop, mnuPopItem, pop, kPopItemMail, tr("<a>タグのメールリンクに変換(&B)"));
    addItem(mnuPop, mnuPopItem, pop, kPopItemScriptLink, tr("JavaScriptのリンクに変換(&C)"))
        ->setVisible(false);
    addItem(mnuPop, mnuPopItem, pop, kPopItemScriptMail, tr("JavaScriptのメールリンクに変換(&D)"))
        ->setVisible(false);

    // The order of these calls is the order on the bar. The edit and popup menus are left out but
    // still get their handlers below.
    menuBar()->addMenu(mnuFile);
    menuBar()->addMenu(mnuOption);
    menuBar()->addMenu(mnuHelp);

    // Takes the handler as a member pointer, so the same loop serves all five maps.
    const auto connectItems
        = [this](const std::map<int, QAction*>& items, void (frmMain::*handler)(int)) {
              for (const auto& [index, action] : items) {
                  // The index is copied into the lambda because the loop's binding is gone by the
                  // time a click arrives. With the window as context object, the connection ends
                  // when the window is destroyed.
                  connect(action, &QAction::triggered, this,
                      [this, handler, i = index] { (this->*handler)(i); });
              }
          };
    // Runs after the maps are filled: an item added to a map later would have no connection to its
    // handler.
    connectItems(mnuFileItem, &frmMain::mnuFileItem_Click);
    connectItems(mnuEditItem, &frmMain::mnuEditItem_Click);
    connectItems(mnuOptionItem, &frmMain::mnuOptionItem_Click);
    connectItems(mnuHelpItem, &frmMain::mnuHelpItem_Click);
    connectItems(mnuPopItem, &frmMain::mnuPopItem_Click);
    connect(mnuHelp, &QMenu::aboutToShow, this, &frmMain::mnuHelp_Click);
}

void frmMain::mnuFileItem_Click(int Index)
{
    if (Index == kFileItemExit)
        close();
}

void frmMain::mnuEditItem_Click(int Index)
{
    if (Index == kEditItemSelectAll && txtW)
        txtW->SelAll();
}

void frmMain::mnuOptionItem_Click(int Index)
{
    // The breaks item is checkable: its check mark has already flipped when it is triggered.
    // Nothing else happens now; the encode step reads the mark, Unload stores it.
    Q_UNUSED(Index);
}

bool frmMain::breaksChecked() const
{
    // A missing item counts as unchecked.
    const QAction* breaks = menuItem(mnuOptionItem, kOptionItemBreaks);
    return breaks && breaks->isChecked();
}

QString frmMain::readMePath() const
{
    return m_programFolder + u'/' + readMeFileName(currentWindowLanguage());
}

QString frmMain::updaterPath() const { return m_programFolder + QStringLiteral("/Update.exe"); }

void frmMain::mnuHelp_Click()
{
    // Checked at each opening, so a file that appears or goes while the program runs changes its
    // item the next time the menu is shown.
    if (QAction* readMe = menuItem(mnuHelpItem, kHelpItemReadMe))
        readMe->setEnabled(QFileInfo::exists(readMePath()));
    if (QAction* update = menuItem(mnuHelpItem, kHelpItemUpdate))
        update->setEnabled(QFileInfo::exists(updaterPath()));
}

void frmMain::mnuHelpItem_Click(int Index)
{
    // winId() creates the native window if there is none yet, so the handle can be passed on as
    // owner.
    const auto owner = static_cast<quintptr>(winId());
    switch (Index) {
    case kHelpItemReadMe:
        // Checked again at the click, since the file may have gone after the menu opened with the
        // item enabled.
        if (QFileInfo::exists(readMePath()))
            ShellExecuteOpen(owner, readMePath(), std::nullopt, QString());
        break;
    case kHelpItemHomepage:
        ShellExecuteOpen(owner, QString::fromUtf8(ENTIFORM_HOMEPAGE), std::nullopt, QString());
        break;
    case kHelpItemVersion:
        showVersionBox();
        break;
    case kHelpItemUpdate:
        if (QFileInfo::exists(updaterPath()))
            ShellExecuteOpen(owner, updaterPath(), std::nullopt, QString());
        break;
    // The separator's index would end here too, as its action is connected along with the other
    // entries of the map.
    default:
        break;
    }
}

void frmMain::showVersionBox()
{
    const QString title = QString::fromUtf8(ENTIFORM_TITLE);
    QMessageBox box(QMessageBox::NoIcon, title,
        versionText(
            title, ENTIFORM_VERSION_MAJOR, ENTIFORM_VERSION_MINOR, ENTIFORM_VERSION_REVISION),
        QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("versionBox"));
    box.setWindowModality(Qt::ApplicationModal);
    // exec() runs its own event loop until the box is closed, so the box can live on the stack
    // although this window is its parent.
    box.exec();
}

} // namespace entiform
