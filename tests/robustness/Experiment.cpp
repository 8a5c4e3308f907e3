/*
 * Times how long a preview pane takes to accept, lay out and give back large bodies of text. Each
 * data row sets a text size and the line that fills it; the test loads an empty pane, then writes,
 * measures and reads in turn, each stage starting after the previous one's callback has set a
 * flag. The timings are only logged, so a row fails on a timeout, not on slowness.
 */
#include "PreviewPane.h"
#include "PrepareWebEngineEnvironment.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

class Experiment : public QObject {
    Q_OBJECT
private slots:
    void pane_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("line");
        for (int u : {500000, 2000000, 8000000}) {
            QTest::newRow(qPrintable(QString("%1 ascii").arg(u))) << u << (1 << 20) << "\r\n" << "Entiform 0123456789 info@example.jp abc def";
            QTest::newRow(qPrintable(QString("%1 japanese").arg(u))) << u << (1 << 20) << "\r\n" << QString::fromUtf8("山田 太郎 日本語の文章です。");
            QTest::newRow(qPrintable(QString("%1 asciinospace").arg(u))) << u << (1 << 20) << "" << "abcdefghij";
        }
    }
    void pane() {
        QFETCH(int, units); QFETCH(int, chunk); QFETCH(QString, sep); QFETCH(QString, line); line += sep;
        // Whole lines are added, so the text can overshoot: the first ascii line is 45 units with
        // its CR LF, and 500000 units become 11112 lines, or 500040.
        QString text; while (text.size() < units) text += line;
        PreviewPane pane([&] { return QString(); });
        pane.resize(400, 300); pane.show();
        QSignalSpy done(&pane, &PreviewPane::documentComplete);
        pane.ShowPreview(); QVERIFY(done.wait(30000));
        pane.setScriptChunkUnits(chunk);
        // Started here so that building the text and loading the pane aren't counted.
        QElapsedTimer t; t.start();
        pane.SetBodyHtml(text);
        bool ok = false;
        pane.view()->page()->runJavaScript("document.body.innerHTML.length", QWebEngineScript::ApplicationWorld, [&](const QVariant&) { ok = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ok, 600000);
        // restart() returns the elapsed milliseconds and zeroes the timer, so each figure covers
        // one stage.
        qInfo("written %lld", t.restart());
        ok = false;
        // Reading offsetHeight forces the engine to finish any pending layout before it answers.
        pane.view()->page()->runJavaScript("document.body.offsetHeight", QWebEngineScript::ApplicationWorld, [&](const QVariant& v) { ok = true; qInfo("height %s", qPrintable(v.toString())); });
        QTRY_VERIFY_WITH_TIMEOUT(ok, 600000);
        qInfo("layout %lld", t.restart());
        QString body; ok = false;
        pane.ReadBodyHtml([&](const QString& b) { body = b; ok = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ok, 600000);
        qInfo("read %lld size %lld", t.restart(), (long long)body.size());
    }
};
// The pane is a widget, so the QApplication has to exist before the tests run.
int main(int argc, char** argv) { PrepareWebEngineEnvironment(); QApplication app(argc, argv); Experiment e; return QTest::qExec(&e, argc, argv); }
#include "Experiment.moc"
