// The commands that involve the preview pane; the engine answers asynchronously.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "PreviewHost.h"
#include "TextBox.h"
#include "usrTextW.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <memory>
#include <optional>

namespace {

const QString kSentinel = QStringLiteral("clipboard before");

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// The body of the pane's document as the engine serializes it, once the engine has answered.
QString BodyNow(PreviewHost* wb)
{
    auto body = std::make_shared<std::optional<QString>>();
    wb->ReadBodyHtml([body](const QString& html) { *body = html; });
    (void)QTest::qWaitFor([&body] { return body->has_value(); }, 10000);
    return body->value_or(QStringLiteral("(no answer)"));
}

} // namespace

class FrmMainPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void showThenEncode();
    void copyFromPreview_data();
    void copyFromPreview();
    void clearKeepsPaneOnView();
    void popupHidesPane();
};

void FrmMainPreviewTest::showThenEncode()
{
    WindowFixture f;
    f.show();
    QVERIFY(!f.wb()->HasDocument());
    QVERIFY(!f.wb()->Pane()); // the engine starts with the first preview
    f.txtW()->setText(QStringLiteral("&#12354;&#x3042;<b>b</b>"));
    f.keyClick(Qt::Key_F3);
    QVERIFY(f.txt()->isHidden());
    QVERIFY(!f.wb()->isHidden());
    QVERIFY(f.wb()->Pane());
    QTRY_VERIFY(f.wb()->HasDocument());
    QTRY_COMPARE(BodyNow(f.wb()), QStringLiteral("ああ<b>b</b>"));

    f.keyClick(Qt::Key_F1);
    QVERIFY(f.wb()->isHidden());
    QVERIFY(!f.txt()->isHidden());
    QVERIFY(f.txt()->Text().startsWith(QStringLiteral("&#38;&#35;")));
}

void FrmMainPreviewTest::copyFromPreview_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("encodeAfter");
    QTest::addColumn<QString>("rendered"); // the pane's body before the copy
    QTest::addColumn<QString>("expected"); // the clipboard after it

    QTest::newRow("markup") << QStringLiteral("<b>x</b>&#x41;") << false
                            << QStringLiteral("<b>x</b>A") << QStringLiteral("<b>x</b>A");
    QTest::newRow("empty input") << QString() << false << QString() << kSentinel;
    QTest::newRow("encoded afterwards")
        << QStringLiteral("a") << true << QString() << QStringLiteral("&#97;");
}

void FrmMainPreviewTest::copyFromPreview()
{
    QFETCH(QString, input);
    QFETCH(bool, encodeAfter);
    QFETCH(QString, rendered);
    QFETCH(QString, expected);

    WindowFixture f;
    f.show();
    // The output box holds an earlier result; with the pane on view it is not looked at.
    f.txtW()->setText(QStringLiteral("z"));
    f.keyClick(Qt::Key_F1);
    f.txtW()->setText(input);
    f.keyClick(Qt::Key_F3);
    QTRY_VERIFY(f.wb()->HasDocument());
    if (encodeAfter)
        f.keyClick(Qt::Key_F1);
    else
        QTRY_COMPARE(BodyNow(f.wb()), rendered);
    QGuiApplication::clipboard()->setText(kSentinel);
    f.keyClick(Qt::Key_F4);
    if (expected == kSentinel) {
        // Nothing may arrive: the answer to a read queued after the copy's comes after it.
        BodyNow(f.wb());
        QCOMPARE(Clipboard(), kSentinel);
    } else {
        QTRY_COMPARE(Clipboard(), expected);
    }
}

void FrmMainPreviewTest::clearKeepsPaneOnView()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("abc"));
    f.keyClick(Qt::Key_F3);
    QTRY_VERIFY(f.wb()->HasDocument());
    QTRY_COMPARE(BodyNow(f.wb()), QStringLiteral("abc"));
    f.keyClick(Qt::Key_F5);
    QVERIFY(!f.wb()->isHidden());
    QVERIFY(f.txt()->isHidden());
    QCOMPARE(f.txtW()->Text(), QString());
    QTRY_COMPARE(BodyNow(f.wb()), QString());
}

void FrmMainPreviewTest::popupHidesPane()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("a"));
    f.keyClick(Qt::Key_F3);
    QTest::mouseClick(f.cmd(1), Qt::RightButton);
    QMenu* pop = f.menu(QStringLiteral("mnuPop"));
    QVERIFY(pop->isVisible());
    QAction* link = f.item(QStringLiteral("mnuPopItem1"));
    QTest::mouseClick(pop, Qt::LeftButton, {}, pop->actionGeometry(link).center());
    QTRY_VERIFY(!pop->isVisible());
    QVERIFY(f.wb()->isHidden());
    QVERIFY(!f.txt()->isHidden());
    QCOMPARE(f.txt()->Text(), QStringLiteral("<a href=\"&#x61;\">&#x61;</a>"));
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainPreviewTest)
#include "FrmMainPreviewTest.moc"
