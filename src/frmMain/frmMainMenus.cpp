// The menu bar, the hidden edit menu and the link popup, with their handlers.
#include "frmMain.h"

#include "EntiformConfig.h"
#include "VersionText.h"

#include "modAPI.h"
#include "usrTextW.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace entiform {

namespace {

QAction* addItem(QMenu* menu, std::map<int, QAction*>& items, const QString& baseName, int index,
    const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(baseName + QString::number(index));
    items[index] = action;
    return action;
}

QMenu* newMenu(QWidget* parent, const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    return menu;
}

} // namespace

void frmMain::createMenus()
{
    mnuFile = newMenu(this, QStringLiteral("mnuFile"), QStringLiteral("ファイル(&F)"));
    addItem(mnuFile, mnuFileItem, QStringLiteral("mnuFileItem"), 99, QStringLiteral("終了(&X)"));

    // Hidden: never on the menu bar.
    mnuEdit = newMenu(this, QStringLiteral("mnuEdit"), QStringLiteral("編集(&E)"));
    addItem(mnuEdit, mnuEditItem, QStringLiteral("mnuEditItem"), 1, QStringLiteral("全て選択(&A)"));

    mnuOption = newMenu(this, QStringLiteral("mnuOption"), QStringLiteral("オプション(&O)"));
    addItem(mnuOption, mnuOptionItem, QStringLiteral("mnuOptionItem"), 2,
        QStringLiteral("改行は<br>に変換(&B)"))
        ->setCheckable(true);

    mnuHelp = newMenu(this, QStringLiteral("mnuHelp"), QStringLiteral("ヘルプ(&H)"));
    const QString help = QStringLiteral("mnuHelpItem");
    addItem(mnuHelp, mnuHelpItem, help, 0, QStringLiteral("ReadMeを開く(&R)..."));
    addItem(mnuHelp, mnuHelpItem, help, 1, QStringLiteral("作者のHPへ(&H)"));
    addItem(mnuHelp, mnuHelpItem, help, 2, QStringLiteral("バージョン情報(&V)..."));
    QAction* separator = mnuHelp->addSeparator();
    separator->setObjectName(help + QStringLiteral("98"));
    separator->setVisible(false);
    mnuHelpItem[98] = separator;
    addItem(mnuHelp, mnuHelpItem, help, 99, QStringLiteral("自動更新(&U)..."))->setVisible(false);

    // Hidden: opened only as a popup over the two encode buttons.
    mnuPop = newMenu(this, QStringLiteral("mnuPop"), QStringLiteral("pop"));
    mnuPop->setProperty("Tag", QString());
    const QString pop = QStringLiteral("mnuPopItem");
    addItem(mnuPop, mnuPopItem, pop, 1, QStringLiteral("<a>タグのリンクに変換(&A)"));
    addItem(mnuPop, mnuPopItem, pop, 2, QStringLiteral("<a>タグのメールリンクに変換(&B)"));
    addItem(mnuPop, mnuPopItem, pop, 3, QStringLiteral("JavaScriptのリンクに変換(&C)"))
        ->setVisible(false);
    addItem(mnuPop, mnuPopItem, pop, 4, QStringLiteral("JavaScriptのメールリンクに変換(&D)"))
        ->setVisible(false);

    menuBar()->addMenu(mnuFile);
    menuBar()->addMenu(mnuOption);
    menuBar()->addMenu(mnuHelp);

    const auto connectItems
        = [this](const std::map<int, QAction*>& items, void (frmMain::*handler)(int)) {
              for (const auto& [index, action] : items) {
                  connect(action, &QAction::triggered, this,
                      [this, handler, i = index] { (this->*handler)(i); });
              }
          };
    connectItems(mnuFileItem, &frmMain::mnuFileItem_Click);
    connectItems(mnuEditItem, &frmMain::mnuEditItem_Click);
    connectItems(mnuOptionItem, &frmMain::mnuOptionItem_Click);
    connectItems(mnuHelpItem, &frmMain::mnuHelpItem_Click);
    connectItems(mnuPopItem, &frmMain::mnuPopItem_Click);
    connect(mnuHelp, &QMenu::aboutToShow, this, &frmMain::mnuHelp_Click);
}

void frmMain::mnuFileItem_Click(int Index)
{
    if (Index == 99)
        close();
}

void frmMain::mnuEditItem_Click(int Index)
{
    if (Index == 1 && txtW)
        txtW->SelAll();
}

void frmMain::mnuOptionItem_Click(int Index)
{
    // Item 2 is checkable: its check mark has already flipped when it is triggered. Nothing else
    // happens now; the encode step reads the mark, Unload stores it.
    Q_UNUSED(Index);
}

QString frmMain::readMePath() const { return m_programFolder + QStringLiteral("/ReadMe.txt"); }

QString frmMain::updaterPath() const { return m_programFolder + QStringLiteral("/Update.exe"); }

void frmMain::mnuHelp_Click()
{
    mnuHelpItem[0]->setEnabled(QFileInfo::exists(readMePath()));
    mnuHelpItem[99]->setEnabled(QFileInfo::exists(updaterPath()));
}

void frmMain::mnuHelpItem_Click(int Index)
{
    const auto owner = static_cast<quintptr>(winId());
    switch (Index) {
    case 0:
        if (QFileInfo::exists(readMePath()))
            ShellExecuteOpen(owner, readMePath(), std::nullopt, QString());
        break;
    case 1:
        ShellExecuteOpen(owner, QString::fromUtf8(ENTIFORM_HOMEPAGE), std::nullopt, QString());
        break;
    case 2:
        showVersionBox();
        break;
    case 99:
        if (QFileInfo::exists(updaterPath()))
            ShellExecuteOpen(owner, updaterPath(), std::nullopt, QString());
        break;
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
    box.exec();
}

} // namespace entiform
