// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "RenderTextPicture.h"
#include "modGDI.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace entiform;

namespace {

// Checks saving a picture as a PNG whose key-coloured pixels become transparent, and what stays on
// disk when the save fails. A test builds or renders a picture, saves it to the fixture's target
// path, then compares the status, the error text, the pixels read back and the list of files in
// the folder. The failure tests plant known bytes first and read them back afterwards, so a
// half-written or lost file shows as a difference. Comparing the folder listing also shows a
// leftover file beside the target.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros return from the function they stand in, which must therefore return void. A
// failure here is recorded, but the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// With detection by content switched off, only the PNG handler is tried, so a file in another
// format gives a null image.
QImage loadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

// gtest builds a new fixture for each test, so each one starts with an empty folder that is
// removed with m_dir.
class SavePictureAsPngTest : public testing::Test {
protected:
    QString target() const { return m_dir.filePath("address.png"); }
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    QTemporaryDir m_dir;
};

struct KeyCase {
    QRgb source;
    QRgb expected;
};

TEST_F(SavePictureAsPngTest, OnlyExactKeyColourBecomesTransparent)
{
    const KeyCase cases[] = {
        { 0xFFF0F0F0, 0x00000000 }, // the key
        { 0x80F0F0F0, 0x00000000 }, // the key, alpha of the source ignored
        { 0xFFF0F0F1, 0xFFF0F0F1 }, // one blue step off
        { 0xFFF0F1F0, 0xFFF0F1F0 }, // one green step off
        { 0xFFEFF0F0, 0xFFEFF0F0 }, // one red step off
        { 0xFF000000, 0xFF000000 },
        { 0x00123456, 0xFF123456 }, // transparent source pixel comes out opaque
        { 0xFFFFFFFF, 0xFFFFFFFF },
    };
    // One pixel per case in a single row, so pixel x belongs to cases[x]. The format has an alpha
    // channel because two of the sources are not opaque.
    QImage picture(std::size(cases), 1, QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, 0, cases[x].source);

    ASSERT_EQ(SavePictureAsPng(picture, kPngColorKey, target()), kPngStatusOk);
    // The reader picks the image format from the file, so the pixels are brought to one known
    // format before they are compared.
    const QImage saved = loadPng(target()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(saved.size(), picture.size());
    for (int x = 0; x < picture.width(); ++x)
        EXPECT_EQ(saved.pixel(x, 0), cases[x].expected) << "pixel " << x;
}

TEST_F(SavePictureAsPngTest, RenderedTextSavesWithTransparentBackgroundAndOpaqueGlyphs)
{
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    const QImage picture
        = renderTextPicture("Mail\r\ninfo@example.jp", font, kPngColorKey, 0xFF000000);

    QString error;
    ASSERT_EQ(SavePictureAsPng(picture, kPngColorKey, target(), &error), kPngStatusOk)
        << error.toStdString();
    EXPECT_EQ(entries(), QStringList { "address.png" });

    QImageReader reader(target());
    EXPECT_EQ(reader.format(), "png");
    const QImage saved = reader.read();
    ASSERT_EQ(saved.size(), picture.size());
    EXPECT_TRUE(saved.hasAlphaChannel());
    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x) {
            // Only the colour bits are compared, as the key is matched without regard to alpha. A
            // blended glyph edge differs from the key and so has to come out opaque.
            const bool key = (picture.pixel(x, y) & RGB_MASK) == (kPngColorKey & RGB_MASK);
            const QRgb pixel = saved.pixel(x, y);
            if (key) {
                EXPECT_EQ(pixel, 0u) << x << "," << y;
                ++transparent;
            } else {
                EXPECT_EQ(qAlpha(pixel), 255) << x << "," << y;
                ++opaque;
            }
        }
    // Without both counts the loop would also pass on a picture that is all background or all
    // text.
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);
}

TEST_F(SavePictureAsPngTest, EmptyTextSavesAFullyTransparentPicture)
{
    // Even an empty text has to give a picture with some size, because a null one would be refused
    // with an error status.
    const QImage picture = renderTextPicture("", QFont(), kPngColorKey, 0xFF000000);
    ASSERT_EQ(SavePictureAsPng(picture, kPngColorKey, target()), kPngStatusOk);
    const QImage saved = loadPng(target());
    ASSERT_FALSE(saved.isNull());
    for (int y = 0; y < saved.height(); ++y)
        EXPECT_EQ(saved.pixel(0, y), 0u);
}

TEST_F(SavePictureAsPngTest, NullPictureGivesThirteenAndWritesNothing)
{
    QString error;
    EXPECT_EQ(
        SavePictureAsPng(QImage(), kPngColorKey, target(), &error), kPngStatusUnknownImageFormat);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(entries().isEmpty());
    // The error argument may be left out, also when the save fails.
    EXPECT_EQ(SavePictureAsPng(QImage(), kPngColorKey, target()), kPngStatusUnknownImageFormat);
}

TEST_F(SavePictureAsPngTest, ReplacesAnEarlierFile)
{
    writeAll(target(), "earlier");
    // The pixels are left uninitialised, so only the size of the saved picture can be compared.
    const QImage picture(3, 2, QImage::Format_RGB32);
    ASSERT_EQ(SavePictureAsPng(picture, kPngColorKey, target()), kPngStatusOk);
    EXPECT_EQ(loadPng(target()).size(), QSize(3, 2));
    EXPECT_EQ(entries(), QStringList { "address.png" });
}

TEST_F(SavePictureAsPngTest, FolderThatIsAFileFails)
{
    // A plain file stands where the path needs a folder, so the target cannot be created. That
    // file must keep its content.
    writeAll(m_dir.filePath("plain"), "x");
    QString error;
    EXPECT_NE(SavePictureAsPng(QImage(2, 2, QImage::Format_RGB32), kPngColorKey,
                  m_dir.filePath("plain/address.png"), &error),
        kPngStatusOk);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(m_dir.filePath("plain")), "x");
}

TEST_F(SavePictureAsPngTest, ReadOnlyFolderKeepsEarlierFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the full-disk case covers root";
    writeAll(target(), "earlier");
    // The folder loses its write permission while the earlier file keeps its own. Overwriting that
    // file in place would still work, so the expected failure also shows that the save does not do
    // that.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner));

    QString error;
    const std::int32_t status
        = SavePictureAsPng(QImage(4, 4, QImage::Format_RGB32), kPngColorKey, target(), &error);
    // Write permission comes back before the checks, so that the temporary folder can be emptied
    // whatever they find.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_NE(status, kPngStatusOk);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(target()), "earlier");
    EXPECT_EQ(entries(), QStringList { "address.png" });
}

// A file-size limit makes every write past it fail, as a full disk does, for root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. When it is ignored, the write past the limit
        // returns an error that the code under test can report.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the
        // soft one again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler, so no write can meet the low limit with
        // the default action in force.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    // A copy would restore the process-wide limit a second time, at the end of its own life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
};

TEST_F(SavePictureAsPngTest, FullDiskKeepsEarlierFile)
{
    // 13 characters repeated 40 times make 520 bytes, more than the limit used below, so this file
    // has to be written before the limit is set.
    const QByteArray earlier = QByteArray("earlier file ").repeated(40);
    writeAll(target(), earlier);

    // Noise compresses badly, so its PNG is far larger than the limit.
    QImage picture(64, 64, QImage::Format_RGB32);
    // The noise comes from a fixed formula, so each run saves the same picture: x = 1, y = 2 gives
    // red 59, green 26, blue 9.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(
                x, y, qRgb((x * 37 + y * 11) % 256, (x * y * 13) % 256, (x ^ y) * 3 % 256));

    QString error;
    std::int32_t status = kPngStatusOk;
    {
        // The limit applies to the whole process, so the block ends it right after the save and
        // before the checks.
        const FileSizeLimit limit(256);
        status = SavePictureAsPng(picture, kPngColorKey, target(), &error);
    }
    EXPECT_NE(status, kPngStatusOk);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(target()), earlier);
    EXPECT_EQ(entries(), QStringList { "address.png" });
}

} // namespace
