// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The settings writer killed at random moments: the file is always one of its complete states.
#include "ProfileFile.h"
#include "RobustSupport.h"
#include "mod_ini.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <random>
#include <thread>

using namespace entiform;

namespace {

const QString kSection = QStringLiteral("Entiform");
// The writer's keys and its two value sets, in the order it writes them.
const QStringList kKeys { "Splitbar", "br", "X", "Y", "H", "W" };
const QStringList kValuesA { "640", "0", "1500", "750", "3000", "6000" };
const QStringList kValuesB { "12345", "-1", "-120000", "99999", "2800", "7000000" };

const QByteArray kInitial("; written by hand\n[Other]\nkey=value\n\n[Entiform]\nbr=7\n");

// Every file the writer can leave: the initial one, the keys added one by one with the first
// set, then each key holding either set (a restarted writer begins again with the first set).
QSet<QByteArray> completeStates()
{
    QSet<QByteArray> states { kInitial };
    ProfileFile file(kInitial);
    for (qsizetype i = 0; i < kKeys.size(); ++i) {
        file.setValue(kSection, kKeys[i], kValuesA[i]);
        states.insert(file.bytes());
    }
    for (int mask = 0; mask < (1 << kKeys.size()); ++mask) {
        for (qsizetype i = 0; i < kKeys.size(); ++i)
            file.setValue(kSection, kKeys[i], (mask >> i) & 1 ? kValuesB[i] : kValuesA[i]);
        states.insert(file.bytes());
    }
    return states;
}

} // namespace

class KillDuringWriteTest : public QObject {
    Q_OBJECT

private slots:
    void fileIsNeverCut();
};

void KillDuringWriteTest::fileIsNeverCut()
{
    const QSet<QByteArray> states = completeStates();
    QCOMPARE(states.size(), 1 + 6 + 64 - 1); // the last added state is "all first set"

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("setting.ini"));
    QVERIFY(writeFileBytes(file, kInitial));

    const bool seeded = qEnvironmentVariableIsSet("ENTIFORM_KILL_SEED");
    const unsigned seed
        = seeded ? qEnvironmentVariableIntValue("ENTIFORM_KILL_SEED") : std::random_device {}();
    qInfo("seed %u (set ENTIFORM_KILL_SEED to repeat)", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);

    int changes = 0;
    QByteArray previous = kInitial;
    for (int kill = 0; kill < 300; ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(SETTINGS_WRITER), { file });
        QVERIFY2(writer.waitForStarted(30000), qPrintable(writer.errorString()));
        QVERIFY2(writer.waitForReadyRead(30000), "the writer did not start writing");
        const int delay = delayMicroseconds(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        QVERIFY2(writer.state() == QProcess::Running,
            qPrintable(QStringLiteral("writer ended by itself, code %1").arg(writer.exitCode())));
        writer.kill();
        QVERIFY(writer.waitForFinished(30000));

        const QByteArray now = fileBytes(file);
        QVERIFY2(states.contains(now),
            qPrintable(QStringLiteral("kill %1 after %2 us (seed %3): %4 bytes: %5")
                           .arg(kill)
                           .arg(delay)
                           .arg(seed)
                           .arg(now.size())
                           .arg(QString::fromLatin1(now.toPercentEncoding()))));
        changes += now != previous ? 1 : 0;
        previous = now;
    }
    qInfo("the file changed between %d of 300 kills", changes);
    QVERIFY(changes > 0); // the kills did land while the writer was at work

    // What kills before a rename left, the next start removes; the file stays as it was.
    const QStringList left
        = QDir(dir.path())
              .entryList({ QStringLiteral("setting.ini.*") }, QDir::Files | QDir::Hidden);
    qInfo("%lld files beside it after the kills", static_cast<long long>(left.size()));
    removeLeftoverSaves(file);
    QCOMPARE(
        QDir(dir.path()).entryList({ QStringLiteral("setting.ini.*") }, QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("setting.ini.lock") });
    QCOMPARE(fileBytes(file), previous);
}

QTEST_GUILESS_MAIN(KillDuringWriteTest)
#include "KillDuringWriteTest.moc"
