// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Two processes writing the settings file at the same moment, as two windows closing at logout:
// every key either of them wrote is in the file afterwards.
#include "ProfileFile.h"
#include "RobustSupport.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

using namespace entiform;

namespace {

const QString kSection = QStringLiteral("Entiform");
constexpr int kKeys = 300;

struct Writer {
    QString path; // the file as this writer names it
    QString prefix;
    int base;
};

} // namespace

class ConcurrentWritersTest : public QObject {
    Q_OBJECT

private slots:
    void noKeyIsLost_data();
    void noKeyIsLost();
};

void ConcurrentWritersTest::noKeyIsLost_data()
{
    QTest::addColumn<QString>("prefixB");
    QTest::addColumn<bool>("throughSymlink"); // the second writer names the file by a symlink

    QTest::newRow("different keys") << QStringLiteral("B") << false;
    QTest::newRow("different keys, one through a symlink") << QStringLiteral("B") << true;
    QTest::newRow("the same keys") << QStringLiteral("A") << false;
}

void ConcurrentWritersTest::noKeyIsLost()
{
    QFETCH(QString, prefixB);
    QFETCH(bool, throughSymlink);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("setting.ini"));
    QVERIFY(writeFileBytes(file, "; by hand\n[Entiform]\nbr=-1\n"));
    QString second = file;
    if (throughSymlink) {
        second = dir.filePath(QStringLiteral("link.ini"));
        QVERIFY(QFile::link(file, second));
    }
    const std::array<Writer, 2> writers { Writer { file, QStringLiteral("A"), 0 },
        Writer { second, prefixB, 100000 } };

    std::array<std::unique_ptr<QProcess>, 2> processes;
    for (std::size_t i = 0; i < writers.size(); ++i) {
        processes[i] = std::make_unique<QProcess>();
        processes[i]->start(QStringLiteral(SETTINGS_WRITER),
            { writers[i].path, writers[i].prefix, QString::number(writers[i].base),
                QString::number(kKeys) });
        QVERIFY2(processes[i]->waitForStarted(30000), qPrintable(processes[i]->errorString()));
        QVERIFY(processes[i]->waitForReadyRead(30000));
    }
    // Both at once: QProcess writes only when asked to wait for it.
    for (const auto& process : processes)
        process->write("go\n");
    for (const auto& process : processes)
        QVERIFY(process->waitForBytesWritten(30000));
    for (const auto& process : processes) {
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    const ProfileFile result(fileBytes(file));
    QCOMPARE(result.value(kSection, QStringLiteral("br")), QByteArray("-1"));
    // Each key with the values it may hold: with the same keys, either writer's may win.
    QHash<QString, QList<QByteArray>> allowed;
    for (const Writer& writer : writers) {
        for (int i = 0; i < kKeys; ++i)
            allowed[writer.prefix + QString::number(i)].append(QByteArray::number(writer.base + i));
    }
    int lost = 0;
    QString firstLost;
    for (auto it = allowed.cbegin(); it != allowed.cend(); ++it) {
        const std::optional<QByteArray> value = result.value(kSection, it.key());
        if ((!value || !it.value().contains(*value)) && lost++ == 0)
            firstLost = it.key();
    }
    QVERIFY2(lost == 0,
        qPrintable(QStringLiteral("%1 keys lost or wrong, the first %2").arg(lost).arg(firstLost)));
    QVERIFY(fileBytes(file).startsWith("; by hand\n[Entiform]\nbr=-1\n"));
    if (throughSymlink)
        QVERIFY(QFileInfo(second).isSymLink());
}

QTEST_GUILESS_MAIN(ConcurrentWritersTest)
#include "ConcurrentWritersTest.moc"
