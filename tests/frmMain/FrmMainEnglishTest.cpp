// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The window on a desktop that is not Japanese: everything a person reads or hears is English,
// the commands and results are the same as in Japanese, the captions show whole.
#include "PaneAccess.h"
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "PreviewContextMenu.h"
#include "PreviewHost.h"
#include "PreviewPane.h"
#include "StatusAnnouncer.h"
#include "TextBox.h"
#include "WindowTranslations.h"
#include "modAPI.h"
#include "usrTextW.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <memory>

using namespace entiform;
using namespace Qt::StringLiterals;

namespace {

// Kana, kanji, CJK punctuation and full- or half-width forms.
bool hasJapanese(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF)
            || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// Every text of a widget, its actions and its descendants that a person reads or a screen reader
// says (not the text typed into the boxes), as "where: text".
QStringList textsOf(QWidget* root)
{
    QStringList texts;
    const auto add = [&texts](const QObject* where, const QString& text) {
        if (!text.isEmpty())
            texts << where->objectName() + u'('
                    + QString::fromLatin1(where->metaObject()->className()) + u"): "_s + text;
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w->isWindow())
            add(w, w->windowTitle());
        add(w, w->toolTip());
        add(w, w->statusTip());
        add(w, w->whatsThis());
        add(w, w->accessibleName());
        add(w, w->accessibleDescription());
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) {
            add(w, a->text(QAccessible::Name));
            add(w, a->text(QAccessible::Description));
            add(w, a->text(QAccessible::Help));
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, button->text());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, label->text());
        if (auto* menu = qobject_cast<QMenu*>(w))
            add(w, menu->title());
        for (const QAction* action : w->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
            add(action, action->statusTip());
            add(action, action->iconText());
        }
    }
    return texts;
}

QStringList japaneseOf(const QStringList& texts)
{
    QStringList found;
    for (const QString& text : texts)
        if (hasJapanese(text))
            found << text;
    return found;
}

// The access keys of the menu's items, in lower case; an item without one counts as a blank.
QString accessKeys(const QMenu* menu)
{
    QString keys;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        const qsizetype amp = text.indexOf(u'&');
        keys += amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toLower() : QChar(u' ');
    }
    return keys;
}

// The texts of the modal message box that the step opens (closed at once).
QStringList messageBoxTexts(const std::function<void()>& step)
{
    auto texts = std::make_shared<QStringList>();
    QTimer::singleShot(0, [texts] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *texts = textsOf(box);
            *texts << u"text: "_s + box->text();
            box->accept();
        }
    });
    step();
    return *texts;
}

// The texts of the context menu that a right click on the widget opens (closed at once).
QStringList contextMenuTexts(QWidget* target)
{
    // A scroll area takes the mouse's right click on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        target = area->viewport();
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &event);
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(top);
        if (menu && menu->isVisible()) {
            texts << textsOf(menu);
            menu->close();
        }
    }
    return texts;
}

} // namespace

class FrmMainEnglishTest : public QObject {
    Q_OBJECT

private slots:
    void englishChosen();
    void windowAndMenus();
    void accessKeysWithinEachMenu();
    void messageBoxes();
    void contextMenus();
    void commandsAndAnnouncements();
    void readMe();
    void captionsWhole();
};

void FrmMainEnglishTest::englishChosen()
{
    QCOMPARE(currentWindowLanguage(), WindowLanguage::English);
}

// The window, its menu bar and every menu, the hidden ones and the link popup included: no
// Japanese, and the commands in the web page's words.
void FrmMainEnglishTest::windowAndMenus()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(u"山田 info@example.jp"_s); // the user's own text does not count
    f.keyClick(Qt::Key_F1);
    QStringList texts = textsOf(f.window());
    for (const QString& name :
        { u"mnuFile"_s, u"mnuEdit"_s, u"mnuOption"_s, u"mnuHelp"_s, u"mnuPop"_s })
        texts << textsOf(f.menu(name));
    QVERIFY2(japaneseOf(texts).isEmpty(), qPrintable(japaneseOf(texts).join(u'\n')));

    const QStringList captions { u"Decimal"_s, u"Hexadecimal"_s, u"To text"_s, u"Copy"_s,
        u"Clear"_s, u"Picture"_s };
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(f.cmd(i)->text(), captions[i]);
    QCOMPARE(f.cmd(0)->toolTip(), u"Encode characters as decimal references"_s);
    QCOMPARE(f.menu(u"mnuOption"_s)->title(), u"&Options"_s);
    QCOMPARE(f.item(u"mnuOptionItem2"_s)->text(), u"Line &breaks as <br>"_s);
    QCOMPARE(f.item(u"mnuPopItem1"_s)->text(), u"As an <a> &link"_s);
    QCOMPARE(f.item(u"mnuPopItem2"_s)->text(), u"As an <a> &mail link"_s);
}

// Each item of a menu (and each menu of the bar) has an access key of its own.
void FrmMainEnglishTest::accessKeysWithinEachMenu()
{
    WindowFixture f;
    f.show();
    QList<const QMenu*> menus { f.menu(u"mnuFile"_s), f.menu(u"mnuEdit"_s), f.menu(u"mnuOption"_s),
        f.menu(u"mnuHelp"_s), f.menu(u"mnuPop"_s) };
    QString bar;
    for (const QAction* action : f.window()->menuBar()->actions()) {
        const qsizetype amp = action->text().indexOf(u'&');
        bar += amp >= 0 ? action->text().at(amp + 1).toLower() : QChar(u' ');
    }
    QStringList keys { bar };
    for (const QMenu* menu : menus)
        keys << accessKeys(menu);
    for (const QString& k : keys) {
        QVERIFY2(
            !k.contains(u' '), qPrintable(u"an item without access key: "_s + keys.join(u'|')));
        for (const QChar c : k)
            QVERIFY2(k.count(c) == 1, qPrintable(u"clash: "_s + keys.join(u'|')));
    }
    QCOMPARE(bar, u"foh"_s);
}

// The version box and both picture failures, in English; the version numbers as they were.
void FrmMainEnglishTest::messageBoxes()
{
    WindowFixture f;
    f.show();
    const QStringList version = messageBoxTexts([&f] { f.item(u"mnuHelpItem2"_s)->trigger(); });
    QVERIFY(version.contains(u"text: Entiform Ver1.0.1\tAuthor: Miltea"_s));

    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    f.txtW()->setText(QString(20000, u'W'));
    const QStringList tooLarge = messageBoxTexts([&f] { f.keyClick(Qt::Key_F6); });
    // A current folder that no longer exists refuses the file.
    auto* gone = new QTemporaryDir;
    QVERIFY(QDir::setCurrent(gone->path()));
    delete gone;
    f.txtW()->setText(u"a"_s);
    const QStringList unsaved = messageBoxTexts([&f] { f.keyClick(Qt::Key_F6); });
    QDir::setCurrent(previous);

    for (const QStringList& texts : { version, tooLarge, unsaved }) {
        QVERIFY(!texts.isEmpty());
        QVERIFY2(japaneseOf(texts).isEmpty(), qPrintable(japaneseOf(texts).join(u'\n')));
    }
    QVERIFY2(tooLarge.join(u'\n').contains(u"does not fit into one picture"_s),
        qPrintable(tooLarge.join(u'\n')));
    QVERIFY(tooLarge.join(u'\n').contains(u"32767"_s));
    QVERIFY2(unsaved.join(u'\n').contains(u"Could not save the picture file"_s),
        qPrintable(unsaved.join(u'\n')));
}

// The boxes' right-click menus (the input box's is Qt's own) and the preview's.
void FrmMainEnglishTest::contextMenus()
{
    WindowFixture f;
    f.show();
    f.txt()->setText(u"&#97;"_s);
    const QStringList output = contextMenuTexts(f.txt());
    QVERIFY(output.join(u'\n').contains(u"&Copy"_s));
    auto* input = qobject_cast<QPlainTextEdit*>(f.txtW()->focusProxy());
    QVERIFY(input);
    const QStringList inputTexts = contextMenuTexts(input);
    QVERIFY(!inputTexts.isEmpty());

    f.txtW()->setText(u"<a href=\"mailto:a@b\">a</a>"_s);
    f.keyClick(Qt::Key_F3);
    QTRY_VERIFY_WITH_TIMEOUT(paneOf(f) && f.wb()->hasDocument(), 30000);
    QMenu* preview = previewContextMenu(paneOf(f)->view());
    QStringList previewTexts = textsOf(preview);
    delete preview;
    QVERIFY(previewTexts.join(u'\n').contains(u"Select &All"_s));
    // The pane itself and its busy sign.
    previewTexts << textsOf(f.window());
    QVERIFY(previewTexts.join(u'\n').contains(u"Showing the preview"_s));

    for (const QStringList& texts : { output, inputTexts, previewTexts })
        QVERIFY2(japaneseOf(texts).isEmpty(), qPrintable(japaneseOf(texts).join(u'\n')));
}

// The English captions run their commands; what they make is what the Japanese ones make, and
// what a screen reader hears afterwards is English.
void FrmMainEnglishTest::commandsAndAnnouncements()
{
    WindowFixture f;
    f.show();
    auto* announcer = f.window()->findChild<StatusAnnouncer*>();
    QVERIFY(announcer);
    f.txtW()->setText(u"a\u3042"_s);
    f.keyClick(Qt::Key_F1);
    QCOMPARE(f.txt()->Text(), u"&#97;&#12354;"_s);
    QCOMPARE(announcer->accessibleName(), u"Result: 13 characters"_s);
    f.txtW()->setText(u"a"_s);
    f.keyClick(Qt::Key_F2);
    QCOMPARE(f.txt()->Text(), u"&#x61;"_s);
    QCOMPARE(announcer->accessibleName(), u"Result: 6 characters"_s);
    f.cmd(1)->click();
    QCOMPARE(f.txt()->Text(), u"&#x61;"_s);
    QGuiApplication::clipboard()->setText(u"before"_s);
    f.keyClick(Qt::Key_F4);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"&#x61;"_s);
    f.keyClick(Qt::Key_F5);
    QCOMPARE(f.txt()->Text(), QString());
    QCOMPARE(f.txtW()->Text(), QString());
    QCOMPARE(announcer->accessibleName(), u"Cleared the input and the result"_s);
    // The link popup's items make the same links.
    f.txtW()->setText(u"a@b"_s);
    f.window()->findChild<QMenu*>(u"mnuPop"_s)->setProperty("Tag", u"0"_s);
    f.item(u"mnuPopItem2"_s)->trigger();
    QCOMPARE(f.txt()->Text(),
        u"<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;&#97;&#64;&#98;\">&#97;&#64;&#98;</a>"_s);
}

// Help opens the English read-me beside the program.
void FrmMainEnglishTest::readMe()
{
    auto launches = std::make_shared<QStringList>();
    setShellLauncher({ [launches](const QString& url) {
                          launches->append(url);
                          return true;
                      },
        {} });
    WindowFixture f;
    f.show();
    QFile readMe(f.folder() + u"/ReadMe.en.txt"_s);
    QVERIFY(readMe.open(QIODevice::WriteOnly));
    readMe.close();
    emit f.menu(u"mnuHelp"_s)->aboutToShow();
    QVERIFY(f.item(u"mnuHelpItem0"_s)->isEnabled());
    f.item(u"mnuHelpItem0"_s)->trigger();
    setShellLauncher({});
    QCOMPARE(launches->size(), 1);
    QVERIFY2(launches->first().endsWith(u"/ReadMe.en.txt"_s), qPrintable(launches->first()));
    // Without it the item is disabled, as for the Japanese one.
    QVERIFY(QFile::remove(readMe.fileName()));
    emit f.menu(u"mnuHelp"_s)->aboutToShow();
    QVERIFY(!f.item(u"mnuHelpItem0"_s)->isEnabled());
}

// Each visible button is wide enough for its caption, in the order and at the keys of the strip,
// also at the least window size.
void FrmMainEnglishTest::captionsWhole()
{
    WindowFixture f;
    f.show();
    for (const QSize size : { f.window()->size(), QSize(1, 1) }) {
        f.window()->resize(size);
        QTest::qWait(0);
        int right = -1;
        for (int i = 0; i < 5; ++i) {
            const QPushButton* button = f.cmd(i);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents
                = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(textWidth <= contents.width(),
                qPrintable(
                    u"%1: %2 > %3"_s.arg(button->text()).arg(textWidth).arg(contents.width())));
            QVERIFY(button->geometry().left() > right - 2); // in order, overlapping by a pixel
            right = button->geometry().right();
            QVERIFY2(
                button->mapTo(f.window(), QPoint(button->width(), 0)).x() <= f.window()->width(),
                qPrintable(button->text()));
        }
        QVERIFY2(controlsOffView(f).isEmpty(), qPrintable(controlsOffView(f)));
    }
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainEnglishTest)
#include "FrmMainEnglishTest.moc"
