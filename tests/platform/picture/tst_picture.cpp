/*
 * Draws small pictures with a red left half and a blue right half, encodes them as files of
 * several formats, and checks what loadPicture and pictureSize make of them. The static helpers
 * build the bytes, write() puts them into a temporary folder shared by the tests, and the test
 * then works with the path alone, as a real caller would. Two colours side by side are enough to
 * show a wrong size, swapped channels or a mirrored picture by looking at two pixels. Rows of the
 * _data functions carry finished bytes, so encoding happens before the loader is touched.
 */
#include "metafilefixtures.h"
#include "picture/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

using platform::loadPicture;
using platform::pictureSize;

// The folder lives as long as the test object, so files of earlier rows stay in it; a row that
// reuses a name overwrites the older file.
class TestPicture : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // QVERIFY cannot be used in a function that returns a value, hence qFatal. The file is closed
    // when the function ends, so the bytes are on disk before the caller opens the path again.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture");
        return path;
    }

    // A picture whose left half is red and right half blue, in a Qt format.
    static QByteArray encoded(const QImage& image, const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        // The high quality keeps the loss within the tolerance of near(). The comparison is with
        // "jpeg", so a caller that passed "jpg" would get the default quality.
        if (QByteArray(format) == "jpeg")
            writer.setQuality(95);
        if (!writer.write(image))
            qFatal("cannot encode %s: %s", format, qPrintable(writer.errorString()));
        return bytes;
    }

    // Qt writes no GIF, so the fixture is written here: a four-colour palette
    // and LZW codes that never outgrow three bits (a clear code before every
    // second pixel keeps the code table small).
    static QByteArray gif(const QImage& image) {
        // For the 40 x 20 picture the code stream holds 800 pixels, 400 clear codes and one end
        // code: 1201 codes of three bits are 3603 bits, so 451 bytes, stored as one block of 255
        // and one of 196.
        QByteArray out("GIF89a");
        // GIF stores 16-bit numbers with the low byte first: 300 becomes 2C 01.
        const auto word = [&out](int v) {
            out.append(char(v & 0xFF));
            out.append(char(v >> 8));
        };
        word(image.width());
        word(image.height());
        // The high bit of 0x81 announces a global palette and its low three bits, here 1, give the
        // length as 2^(1+1) = 4 entries. The loop below must write just that many colours.
        out.append(char(0x81)).append(char(0)).append(char(0)); // palette of 4, no background
        // Index 0 is red and index 1 is blue, as the pixel loop expects; the last two entries are
        // fill.
        const QRgb palette[4] = {qRgb(255, 0, 0), qRgb(0, 0, 255), 0, 0};
        for (QRgb c : palette)
            out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        out.append(',');
        word(0);
        word(0);
        word(image.width());
        word(image.height());
        // With a minimum code size of 2 the codes 0 to 3 are colours, 4 is clear and 5 is the end,
        // and codes start at three bits.
        out.append(char(0)).append(char(2)); // no local palette; minimum code size 2
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        // Codes are packed from the lowest bit up. Clear, red, red are 4, 0, 0: nine bits, so the
        // byte 04 goes out and one bit waits for the next code. Fewer than eight bits remain after
        // a call, so the 32-bit store cannot overflow.
        const auto code = [&](int c) {
            bits |= quint32(c) << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x, ++n) {
                // The count n runs on across rows, since the code stream knows no rows. After a
                // clear code the first pixel adds no table entry and the second adds entry 6, so
                // the table is emptied before entry 8 would force four-bit codes.
                if (n % 2 == 0)
                    code(4); // clear
                code(image.pixel(x, y) == qRgb(255, 0, 0) ? 0 : 1);
            }
        code(5); // end of information
        // The last bits rarely fill a byte; without this the end code could be lost. The unused
        // high bits are zero.
        if (count > 0)
            data.append(char(bits & 0xFF));
        // A block's length is a single byte, so 255 is the longest. The zero length written after
        // the loop ends the chain.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            out.append(char(block.size())).append(block);
        }
        out.append(char(0)).append(';');
        return out;
    }

    // With an odd width the middle column is blue: 803 columns give 401 red and 402 blue.
    static QImage halves(QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width() / 2; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        return image;
    }

    // The parameter is a copy, so the caller's icon bytes stay as they are.
    static QByteArray cursorFrom(QByteArray icon) {
        icon[2] = 2; // the directory's type: 1 icon, 2 cursor
        return icon;
    }

    // Expecting red, a pixel passes with red from 231 up and green and blue up to 24. Alpha has no
    // tolerance: the picture must be opaque.
    static bool near(QRgb actual, QColor expected) {
        const int tolerance = 24; // JPEG's loss
        return qAbs(qRed(actual) - expected.red()) <= tolerance &&
               qAbs(qGreen(actual) - expected.green()) <= tolerance &&
               qAbs(qBlue(actual) - expected.blue()) <= tolerance && qAlpha(actual) == 255;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void readsEachFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        const QSize size(40, 20);
        const QImage picture = halves(size);
        QTest::newRow("bmp") << "a.bmp" << encoded(picture, "bmp") << size;
        QTest::newRow("dib holding a bmp") << "a.dib" << encoded(picture, "bmp") << size;
        // The name says JPEG and the bytes say BMP, so the loader has to go by the content.
        QTest::newRow("bmp named jpg") << "b.jpg" << encoded(picture, "bmp") << size;
        QTest::newRow("gif") << "a.gif" << gif(picture) << size;
        QTest::newRow("ico") << "a.ico" << encoded(picture, "ico") << size;
        QTest::newRow("cur") << "a.cur" << cursorFrom(encoded(picture, "ico")) << size;
        QTest::newRow("jpg") << "a.jpg" << encoded(picture, "jpeg") << size;
        QTest::newRow("wmf") << "a.wmf" << metafilefixtures::wmf(40, 20, Qt::red, Qt::blue) << size;
        QTest::newRow("emf") << "a.emf" << metafilefixtures::emf(40, 20, Qt::red, Qt::blue) << size;
    }
    // Without a requested size the decoded image and the reported size must agree, and pictureSize
    // must give the same answer for the path alone. The samples at a quarter and three quarters of
    // the width, (10, 10) and (30, 10), lie ten pixels from the colour edge at x = 20.
    void readsEachFormat() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const QString path = write(name, bytes);
        const platform::LoadedPicture picture = loadPicture(path);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        QCOMPARE(picture.size, size);
        QCOMPARE(picture.image.size(), size);
        QCOMPARE(pictureSize(path), size);
        const QRgb left = picture.image.pixel(size.width() / 4, size.height() / 2);
        const QRgb right = picture.image.pixel(size.width() * 3 / 4, size.height() / 2);
        QVERIFY2(near(left, Qt::red), qPrintable(QString::number(left, 16)));
        QVERIFY2(near(right, Qt::blue), qPrintable(QString::number(right, 16)));
        QCOMPARE(picture.isMetafile, name.endsWith(".wmf") || name.endsWith(".emf"));
    }

    void scaledDecodingGivesTheRequestedSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QImage picture = halves(QSize(800, 600));
        QTest::newRow("jpg") << "big.jpg" << encoded(picture, "jpeg");
        QTest::newRow("bmp") << "big.bmp" << encoded(picture, "bmp");
        QTest::newRow("wmf") << "big.wmf" << metafilefixtures::wmf(800, 600, Qt::red, Qt::blue);
        QTest::newRow("emf") << "big.emf" << metafilefixtures::emf(800, 600, Qt::red, Qt::blue);
    }
    // The request is a quarter of 800 x 600 in both directions, so x = 50 and x = 150 are again
    // the middles of the two halves. The rows cover bitmaps as well as metafiles, which are drawn
    // rather than decoded.
    void scaledDecodingGivesTheRequestedSize() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = write(name, bytes);
        const QSize requested(200, 150);
        const platform::LoadedPicture picture = loadPicture(path, requested);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        QCOMPARE(picture.image.size(), requested);
        QCOMPARE(picture.size, QSize(800, 600)); // the picture's own size is kept
        QVERIFY(near(picture.image.pixel(50, 75), Qt::red));
        QVERIFY(near(picture.image.pixel(150, 75), Qt::blue));
    }

    // A JPEG decoded smaller comes at exactly the size asked for, whichever
    // reduction the decoder takes and however it rounds an odd size; its own
    // size is kept and each half stays where it was.
    void jpegAtAnySize_data() {
        QTest::addColumn<QSize>("own");
        QTest::addColumn<QSize>("requested");
        // At a half and a quarter, 800 x 600 gives 400 x 300 and 200 x 150, so 333 x 250 fits
        // neither. A quarter of 803 x 601 rounds up to 201 x 151, one pixel too many each way. The
        // last rows go below an eighth, change the proportions and enlarge.
        QTest::newRow("a quarter") << QSize(800, 600) << QSize(200, 150);
        QTest::newRow("between two reductions") << QSize(800, 600) << QSize(333, 250);
        QTest::newRow("odd own size, rounded up by the decoder")
            << QSize(803, 601) << QSize(200, 150);
        QTest::newRow("just below half") << QSize(802, 602) << QSize(400, 300);
        QTest::newRow("an eighth and less") << QSize(800, 640) << QSize(40, 32);
        QTest::newRow("another shape") << QSize(801, 600) << QSize(100, 300);
        QTest::newRow("larger than the picture") << QSize(80, 60) << QSize(200, 150);
    }
    void jpegAtAnySize() {
        QFETCH(QSize, own);
        QFETCH(QSize, requested);
        const QString path = write("any.jpg", encoded(halves(own), "jpeg"));
        const platform::LoadedPicture picture = loadPicture(path, requested);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        QCOMPARE(picture.image.size(), requested);
        QCOMPARE(picture.size, own);
        const int y = requested.height() / 2;
        QVERIFY(near(picture.image.pixel(requested.width() / 4, y), Qt::red));
        QVERIFY(near(picture.image.pixel(requested.width() * 3 / 4, y), Qt::blue));
    }

    // A JPEG decoded at an eighth of its size must be decoded scaled by the
    // reader itself: its handler supports the option the loader relies on.
    void jpegReaderScalesWhileDecoding() {
        // The picture itself does not matter here, it just has to be a JPEG so that the reader
        // picks that handler.
        const QString path = write("scaled.jpg", encoded(halves(QSize(64, 64)), "jpeg"));
        QImageReader reader(path);
        QVERIFY(reader.supportsOption(QImageIOHandler::ScaledSize));
    }

    void brokenFilesFailCleanly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // Whether the size can still be read: it comes from the header alone.
        QTest::addColumn<bool>("sizeKnown");
        const QByteArray jpeg = encoded(halves(QSize(64, 64)), "jpeg");
        const QByteArray wmf = metafilefixtures::wmf(40, 20, Qt::red, Qt::blue);
        const QByteArray emf = metafilefixtures::emf(40, 20, Qt::red, Qt::blue);
        // The bytes come from a fixed formula (11, 84, 157 and so on), so a failure can be
        // repeated.
        QByteArray garbage;
        for (int i = 0; i < 500; ++i)
            garbage.append(char((i * 73 + 11) % 251));
        QTest::newRow("empty jpg") << "empty.jpg" << QByteArray() << false;
        QTest::newRow("jpg cut in its tables") << "cut.jpg" << jpeg.left(jpeg.size() / 2) << false;
        // Cut in the compressed picture data: libjpeg would fill the rest with
        // grey and report success.
        QImage noise(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        // Noise compresses badly, so the picture data makes up nearly the whole file and a cut at
        // four fifths leaves the header and tables whole. That is why the size is still known
        // although loading must fail.
        const QByteArray large = encoded(noise, "jpeg");
        QTest::newRow("jpg cut in its picture data")
            << "cutdata.jpg" << large.left(large.size() * 4 / 5) << true;
        // Twenty bytes end before the frame header, which holds width and height.
        QTest::newRow("jpg header only") << "head.jpg" << jpeg.left(20) << false;
        QTest::newRow("garbage wmf") << "garbage.wmf" << garbage << false;
        QTest::newRow("garbage emf") << "garbage.emf" << garbage << false;
        QTest::newRow("wmf header, garbage body") << "body.wmf" << wmf.left(40) + garbage << false;
        QTest::newRow("truncated wmf") << "cut.wmf" << wmf.left(50) << false;
        QTest::newRow("truncated emf") << "cut.emf" << emf.left(100) << false;
        // For a metafile good opening bytes are not enough: with garbage behind them the size
        // counts as unknown too.
        QTest::newRow("emf header, garbage body") << "body.emf" << emf.left(88) + garbage << false;
        // The file is intact and Qt can decode it; it is refused for its format.
        QTest::newRow("png is no album picture")
            << "a.png" << encoded(halves(QSize(4, 4)), "png") << false;
    }
    // A failure must leave no half-decoded image behind and must say why. pictureSize is asked
    // separately because it may succeed where loading does not.
    void brokenFilesFailCleanly() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = write(name, bytes);
        const platform::LoadedPicture picture = loadPicture(path);
        QVERIFY(!picture.ok());
        QVERIFY(picture.image.isNull());
        QVERIFY(!picture.error.isEmpty());
        QFETCH(bool, sizeKnown);
        QCOMPARE(pictureSize(path).isValid(), sizeKnown);
    }

    void missingFileFails() {
        const platform::LoadedPicture picture = loadPicture(m_dir.filePath("none.jpg"));
        QVERIFY(!picture.ok());
        // The message has to name the file, so that a user can tell which picture is gone.
        QVERIFY(picture.error.contains("none.jpg"));
        QVERIFY(!pictureSize(m_dir.filePath("none.jpg")).isValid());
    }
};

// Starts a GUI application where QtGui is linked, unlike the guiless main.
QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
