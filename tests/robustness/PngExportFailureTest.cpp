// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// F6 into a folder that refuses "address.png": the earlier file stays and the failure is shown.
#include "RobustSupport.h"
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "usrTextW.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/mount.h>
#include <unistd.h>

using namespace entiform;

namespace {

// Presses F6 in the real window while its current folder cannot take a new "address.png", once
// because of the folder's mode and once because a small tmpfs has no byte left. A valid earlier
// PNG goes in first, since nothing can be written once the obstacle is in place. After the export
// the message, the PNG's bytes and the folder's listing are checked against what was noted before
// it.
enum class Target { ReadOnlyFolder, FullFileSystem };

QByteArray earlierPng()
{
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A small tmpfs mounted for its lifetime.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        // A failed mount leaves its reason in m_error. The destructor relies on that text being
        // empty only when there is something to unmount.
        if (mount("tmpfs", m_path.constData(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallTmpfs()
    {
        // MNT_DETACH takes the mount out of the tree even while something there is still in use,
        // so the temporary folder around it can be removed.
        if (m_error.isEmpty())
            umount2(m_path.constData(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time.
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    QString error() const { return m_error; }

private:
    QByteArray m_path;
    QString m_error;
};

// Writes to a new file until the file system has no byte left.
bool fillUp(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    // Each size is written until a write falls short, then halved: 4096, 2048 and so on down to 1.
    // The last gap, smaller than a block, is filled this way too, and a file of even one byte
    // finds no room.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.constData(), static_cast<size_t>(size)) == size) { }
    }
    // errno comes from the last one-byte write and has to be read before close() can change it.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

QStringList entries(const QString& folder)
{
    // Hidden entries are listed too, so a temporary file whose name starts with a dot would show.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

Q_DECLARE_METATYPE(Target)

class PngExportFailureTest : public QObject {
    Q_OBJECT

private slots:
    void earlierFileKept_data();
    void earlierFileKept();
};

void PngExportFailureTest::earlierFileKept_data()
{
    QTest::addColumn<Target>("target");
    QTest::newRow("read-only folder") << Target::ReadOnlyFolder;
    QTest::newRow("full file system") << Target::FullFileSystem;
}

void PngExportFailureTest::earlierFileKept()
{
    QFETCH(Target, target);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A QTemporaryDir is open to its owner only. Read and search rights for the others let the
    // test reach "out" after it has dropped root's rights.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)));
    const QString folder = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(folder));
    // Declared after dir, so it is destroyed first and the tmpfs is unmounted before the folder
    // below it is removed.
    std::optional<SmallTmpfs> tmpfs;
    if (target == Target::FullFileSystem) {
        if (geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        tmpfs.emplace(folder);
        if (!tmpfs->error().isEmpty())
            QSKIP(qPrintable("cannot mount a tmpfs: " + tmpfs->error()));
    }
    const QString png = QDir(folder).canonicalPath() + QStringLiteral("/address.png");
    const QByteArray earlier = earlierPng();
    QVERIFY(writeFileBytes(png, earlier));
    if (target == Target::FullFileSystem)
        QVERIFY(fillUp(folder + QStringLiteral("/filler")));
    else
        QVERIFY(QFile::setPermissions(folder, QFile::Permissions(0x5555)));
    // Taken after the filler and the earlier PNG are in place, so that only what the export itself
    // adds or removes can make a difference.
    const QStringList entriesBefore = entries(folder);

    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("info@example.jp\r\n山田 太郎"));
    {
        const CurrentFolder current(folder);
        QVERIFY(current.ok());
        // Mode bits do not hold root back, so this row gives up root's rights for the export. It
        // does so only now, when the files, the folder's mode and the window are ready.
        std::optional<Unprivileged> user;
        if (target == Target::ReadOnlyFolder) {
            user.emplace();
            if (!user->ok())
                QSKIP("root cannot drop its rights, so no folder is read-only to it");
        }
        // This has to exist before the key press: a modal box would hold keyClick() until
        // something accepts it, and the timer does so from the box's own event loop.
        const ModalCloser closer;
        f.keyClick(Qt::Key_F6);
        QCOMPARE(closer.texts().size(), 1);
        const QStringList lines = closer.texts().first().split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(png), qPrintable(closer.texts().first()));
        // One line must be exactly the file's path, and the last of the three must hold a reason.
        QVERIFY2(lines.size() == 3 && !lines.last().isEmpty(), "no reason given");
    }
    const QString changed = difference(fileBytes(png), earlier);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    QCOMPARE(entries(folder), entriesBefore); // no temporary file left behind
}

ENTIFORM_WINDOW_TEST_MAIN(PngExportFailureTest)
#include "PngExportFailureTest.moc"
