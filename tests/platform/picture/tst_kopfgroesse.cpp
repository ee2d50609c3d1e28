/*
 * Checks the size that groesseAusKopf finds for a file on disk, or that it finds none. Each data
 * row pairs a file name with bytes built in memory, by Qt's image writers, the metafile fixtures
 * or a hand-made AVI header. The test writes those bytes under that name into a temporary
 * directory shared by the whole run and compares the optional result. Names matter as much as
 * contents, since some rows give the same bytes another ending.
 */
#include "metafilefixtures.h"
#include "picture/kopfgroesse.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using platform::picture::groesseAusKopf;

// Lets the optional travel through the test table's addColumn and QFETCH, which look types up in
// Qt's metatype system.
Q_DECLARE_METATYPE(std::optional<QSize>)

class TestKopfgroesse : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The pixel pattern varies so that a JPEG of it has plenty of picture data, and a cut at four
    // fifths falls there and not in the header.
    static QByteArray encoded(const QSize& size, const char* format) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        // QVERIFY returns without a value and so cannot stand in this function; qFatal ends the
        // run instead.
        if (!writer.write(image))
            qFatal("cannot encode %s", format);
        return bytes;
    }

    // The first bytes of a RIFF AVI with the main header's frame size; the
    // bytes in between are filled so that only offsets 64 and 68 can match.
    static QByteArray avi(quint8 w0, quint8 w1, quint8 h0, quint8 h1, int length = 200) {
        // A size read at a wrong offset would come out as 0x5A5A, or 23130.
        QByteArray bytes(length, char(0x5A));
        // The explicit length keeps the zero bytes, at which a plain C string would end after
        // RIFF.
        bytes.replace(0, 12, QByteArray("RIFF\0\0\0\0AVI ", 12));
        const auto put = [&bytes](int at, quint8 value) {
            // With length 69 the byte at 69 is dropped and the array does not grow.
            if (at < bytes.size())
                bytes[at] = char(value);
        };
        put(64, w0);
        put(65, w1);
        put(68, h0);
        put(69, h1);
        return bytes;
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void sizesByKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<QSize>>("expected");
        using Size = std::optional<QSize>;
        const QByteArray jpeg = encoded(QSize(160, 120), "jpeg");
        QTest::newRow("jpg") << "a.jpg" << jpeg << Size(QSize(160, 120));
        QTest::newRow("JPG in upper case") << "B.JPG" << jpeg << Size(QSize(160, 120));
        // Cut in its picture data: the loader refuses to show it, but the
        // header still names the size, and nothing is decoded to read it.
        QTest::newRow("jpg cut in its pixels")
            << "cut.jpg" << jpeg.left(jpeg.size() * 4 / 5) << Size(QSize(160, 120));
        QTest::newRow("jpg cut in its header") << "head.jpg" << jpeg.left(20) << Size();
        QTest::newRow("bmp") << "a.bmp" << encoded(QSize(33, 7), "bmp") << Size(QSize(33, 7));
        QTest::newRow("ico") << "a.ico" << encoded(QSize(32, 16), "ico") << Size(QSize(32, 16));
        QTest::newRow("wmf") << "a.wmf" << metafilefixtures::wmf(40, 20, Qt::red, Qt::blue)
                             << Size(QSize(40, 20));
        QTest::newRow("emf") << "a.emf" << metafilefixtures::emf(50, 30, Qt::red, Qt::blue)
                             << Size(QSize(50, 30));
        // Low byte first: 0x80 + 2 * 256 = 640 and 0xE0 + 1 * 256 = 480.
        QTest::newRow("avi 640 x 480")
            << "v.avi" << avi(0x80, 0x02, 0xE0, 0x01) << Size(QSize(640, 480));
        QTest::newRow("AVI in upper case")
            << "V.AVI" << avi(0x80, 0x02, 0xE0, 0x01) << Size(QSize(640, 480));
        // A zero width is still a size, distinct from no value.
        QTest::newRow("avi width 0") << "zero.avi" << avi(0, 0, 0xE0, 0x01) << Size(QSize(0, 480));
        // Read as signed 16-bit numbers, these would be -1 and -32768.
        QTest::newRow("avi high bytes are unsigned")
            << "wide.avi" << avi(0xFF, 0xFF, 0x00, 0x80) << Size(QSize(65535, 32768));
        // The height's high byte at offset 69 is the last one needed, so 70 bytes just suffice.
        QTest::newRow("avi of exactly 70 bytes")
            << "short.avi" << avi(0x10, 0, 0x20, 0, 70) << Size(QSize(16, 32));
        QTest::newRow("avi of 69 bytes has no header")
            << "shorter.avi" << avi(1, 0, 1, 0, 69) << Size();
        QTest::newRow("mpg") << "m.mpg" << QByteArray("\x00\x00\x01\xBA", 4).repeated(100)
                             << Size();
        // The same bytes give 640 x 480 under an avi name, so the ending decides here.
        QTest::newRow("mov") << "m.mov" << avi(0x80, 0x02, 0xE0, 0x01) << Size();
        QTest::newRow("text named jpg")
            << "t.jpg" << QByteArray("no picture\r\n").repeated(50) << Size();
        QTest::newRow("png is no album picture")
            << "a.png" << encoded(QSize(8, 8), "png") << Size();
        QTest::newRow("empty file") << "e.jpg" << QByteArray() << Size();
    }
    void sizesByKind() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<QSize>, expected);
        const QString path = m_dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        // Closing flushes the buffered bytes before the file is read again by its path.
        file.close();
        const std::optional<QSize> size = groesseAusKopf(path);
        // A mismatch returns here, so the dereference below runs only when both hold a value.
        QCOMPARE(size.has_value(), expected.has_value());
        if (expected)
            QCOMPARE(*size, *expected);
    }

    void missingFileHasNoSize() {
        QVERIFY(!groesseAusKopf(m_dir.filePath("none.jpg")));
        QVERIFY(!groesseAusKopf(m_dir.filePath("none.avi")));
    }
};

QTEST_MAIN(TestKopfgroesse)
#include "tst_kopfgroesse.moc"
