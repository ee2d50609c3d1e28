/*
 * Checks a 24-bit bitmap held in memory, from allocation through import, painting, block copies,
 * resampling and random fill to the clipboard. The usual path is to build a picture from known
 * pixels, run an operation on it and compare pixels or raw bytes with values worked out
 * separately. Two row orders meet here: pixelAt counts scan lines from the bottom, while images,
 * painting and block copies count from the top, and topDown converts between them. No picture is
 * shared between tests, so each slot can run alone.
 */
#include "scripteddialogs.h"
#include "testpictures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <cstring>

using workspace::cDIBSection;

namespace {

// A picture whose pixel at (x, y) from the top left is (x, y, x + y) as red,
// green, blue, plus 40: every pixel differs, so any misplaced one shows.
QImage numbered(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    // Filled as RGB32 and converted at the end, so a format with fewer colour bits changes the
    // values. Coordinates must stay small enough for 40 + x + y to fit a byte: the tallest picture
    // used, 3 × 150, reaches 40 + 2 + 149 = 191.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 + x, 40 + y, 40 + x + y));
    return image.convertToFormat(format);
}

// The pixel at (x, y) from the top left, read from the bottom-up memory.
QRgb topDown(const cDIBSection& picture, int x, int y) {
    const Bgr p = pixelAt(picture, x, picture.Height() - 1 - y);
    return qRgb(p[2], p[1], p[0]);
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads its columns with QFETCH.
class TestDibSection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void strides_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stride");
        // A line takes 3 bytes per pixel, rounded up to a multiple of 4: width 5 needs 15 bytes
        // and gets 16, width 4 needs 12 and gets no padding, width 6001 needs 18003 and gets
        // 18004.
        QTest::newRow("1") << 1 << 4;
        QTest::newRow("2") << 2 << 8;
        QTest::newRow("3") << 3 << 12;
        QTest::newRow("4") << 4 << 12;
        QTest::newRow("5") << 5 << 16;
        QTest::newRow("6000") << 6000 << 18000;
        QTest::newRow("6001") << 6001 << 18004;
    }
    void strides() {
        QFETCH(int, width);
        QFETCH(int, stride);
        cDIBSection picture;
        QVERIFY(picture.Create(width, 3));
        QCOMPARE(picture.BytesPerScanLine(), stride);
        QCOMPARE(picture.Width(), width);
        QCOMPARE(picture.Height(), 3);
        // A new bitmap is black, padding included.
        QCOMPARE(allBytes(picture), QByteArray(stride * 3, '\0'));
    }

    void createFailsWithoutSize() {
        for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-4, 3}}) {
            cDIBSection picture;
            // The successful call first gives the picture real memory, so the null pointer below
            // proves that a failing Create also drops the previous bitmap.
            QVERIFY(picture.Create(2, 2));
            QVERIFY(!picture.Create(w, h));
            QVERIFY(!picture.DIBSectionBitsPtr());
            // The size asked for is kept.
            QCOMPARE(picture.Width(), w);
            QCOMPARE(picture.Height(), h);
        }
    }

    void createAgainReplacesTheBitmap() {
        // Starting from coloured pixels makes the zero check meaningful: 2 lines of 16 bytes must
        // all be black, with nothing carried over from the 3 × 3 bitmap.
        cDIBSection picture = flatPicture(3, 3, {1, 2, 3});
        QVERIFY(picture.Create(5, 2));
        QCOMPARE(picture.BytesPerScanLine(), 16);
        QCOMPARE(allBytes(picture), QByteArray(32, '\0'));
        // The second call finds no bitmap to release and must be harmless. ClearUp drops the
        // memory but leaves the width and height as they were.
        picture.ClearUp();
        picture.ClearUp();
        QVERIFY(!picture.DIBSectionBitsPtr());
        QCOMPARE(picture.Width(), 5);
        QCOMPARE(picture.Height(), 2);
    }

    // The loader's pictures come in many formats; each lands bottom-up as
    // blue, green, red, and comes back upright.
    void fromAndToPicture_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("RGB32") << int(QImage::Format_RGB32) << 7 << 5;
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32) << 5 << 3;
        QTest::newRow("BGR888") << int(QImage::Format_BGR888) << 6 << 4;
        QTest::newRow("RGB888") << int(QImage::Format_RGB888) << 6 << 4;
        QTest::newRow("RGB16, more lines than one band") << int(QImage::Format_RGB16) << 3 << 150;
    }
    void fromAndToPicture() {
        QFETCH(int, format);
        QFETCH(int, width);
        QFETCH(int, height);
        const QImage source = numbered(width, height, QImage::Format(format));
        cDIBSection picture;
        picture.CreateFromPicture(source);
        QCOMPARE(picture.Width(), width);
        QCOMPARE(picture.Height(), height);
        // The reference comes from the converted source, not from the numbers put in, because
        // RGB16 has already lost low colour bits by then.
        const QImage expected = source.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                QCOMPARE(topDown(picture, x, y), expected.pixel(x, y));
        const QImage back = picture.ToImage();
        QCOMPARE(back.format(), QImage::Format_BGR888);
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), expected);
    }

    void fromIndexedAndGreyPictures() {
        QImage indexed(4, 2, QImage::Format_Indexed8);
        // Every pixel gets entry 0 except the top right one, which gets entry 1, so a picture
        // stored upside down or with red and blue swapped would fail.
        indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0)});
        indexed.fill(0);
        indexed.setPixel(3, 0, 1);
        cDIBSection picture;
        picture.CreateFromPicture(indexed);
        QCOMPARE(pixelAt(picture, 3, 1), Bgr({0, 100, 200})); // top line is scan line 1
        QCOMPARE(pixelAt(picture, 3, 0), Bgr({30, 20, 10}));

        QImage grey(2, 1, QImage::Format_Grayscale8);
        // A grey pixel is a single byte in the source and must be repeated in all three channels.
        grey.scanLine(0)[0] = 7;
        grey.scanLine(0)[1] = 250;
        picture.CreateFromPicture(grey);
        QCOMPARE(pixelAt(picture, 1, 0), Bgr({250, 250, 250}));
    }

    void fromNoPicture() {
        cDIBSection picture = flatPicture(2, 2, {1, 1, 1});
        // A null image releases the old bitmap and sets the size to 0 × 0, unlike a failed Create,
        // which keeps the size asked for.
        picture.CreateFromPicture(QImage());
        QVERIFY(!picture.DIBSectionBitsPtr());
        QCOMPARE(picture.Width(), 0);
        QCOMPARE(picture.Height(), 0);
        QVERIFY(picture.ToImage().isNull());
    }

    // Painting addresses the picture top-down; a block outside the bitmap is
    // clipped, and nothing is scaled.
    void paint_data() {
        QTest::addColumn<QRect>("block"); // source position and size
        QTest::addColumn<QPoint>("at");
        QTest::newRow("whole") << QRect(0, 0, -1, -1) << QPoint(0, 0);
        QTest::newRow("whole, moved") << QRect(0, 0, -1, -1) << QPoint(3, 2);
        QTest::newRow("inner block") << QRect(2, 1, 3, 2) << QPoint(1, 4);
        QTest::newRow("block past the edges") << QRect(-2, 3, 20, 20) << QPoint(5, 0);
    }
    void paint() {
        QFETCH(QRect, block);
        QFETCH(QPoint, at);
        cDIBSection picture;
        picture.CreateFromPicture(numbered(7, 5));
        QImage screen(12, 9, QImage::Format_RGB32);
        screen.fill(Qt::white);
        {
            // The inner scope destroys the painter, which ends painting on the image before its
            // pixels are read.
            QPainter painter(&screen);
            picture.PaintPicture(painter, at.x(), at.y(), block.width(), block.height(), block.x(),
                                 block.y());
        }
        // A negative width or height stands for the picture's own, here 7 and 5.
        const int w = block.width() < 0 ? 7 : block.width();
        const int h = block.height() < 0 ? 5 : block.height();
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QPoint source(x - at.x() + block.x(), y - at.y() + block.y());
                // A screen pixel is painted only if it lies in the target block and its source
                // pixel exists; elsewhere the white background must survive.
                const bool inBlock = x >= at.x() && y >= at.y() && x < at.x() + w &&
                                     y < at.y() + h && QRect(0, 0, 7, 5).contains(source);
                const QRgb expected =
                    inBlock ? topDown(picture, source.x(), source.y()) : qRgb(255, 255, 255);
                QCOMPARE(screen.pixel(x, y), expected);
            }
    }

    void loadPictureBlt() {
        cDIBSection source;
        source.CreateFromPicture(numbered(6, 5));
        cDIBSection target = flatPicture(4, 3, {0, 0, 0});
        target.LoadPictureBlt(source, 1, 2, -1, -1);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(topDown(target, x, y), topDown(source, x + 1, y + 2));
        // Past the source's edge nothing is copied; padding stays.
        cDIBSection wide = flatPicture(5, 4, {9, 9, 9});
        // Source columns 3 to 5 land in target columns 0 to 2. Column 3 would need source column
        // 6, which does not exist, so it keeps its 9s.
        wide.LoadPictureBlt(source, 3, 0, -1, -1);
        QCOMPARE(topDown(wide, 2, 0), topDown(source, 5, 0));
        QCOMPARE(topDown(wide, 3, 0), qRgb(9, 9, 9));
        // Five pixels fill bytes 0 to 14 of a 16-byte line, so byte 15 is the padding of the first
        // line.
        QCOMPARE(uchar(allBytes(wide)[15]), uchar(0xA5));
    }

    void loadPictureBltWithinOneBitmap() {
        cDIBSection picture;
        picture.CreateFromPicture(numbered(4, 6));
        // The copy is needed as reference because source and target are the same memory. Copying
        // rows in the wrong order would overwrite lines before they are read, and the two moves
        // need opposite orders.
        const cDIBSection before = copyOf(picture);
        // The lower part moved up by two lines, and back: rows overlap both ways.
        picture.LoadPictureBlt(picture, 0, 2, 4, 4);
        for (int y = 0; y < 4; ++y)
            QCOMPARE(topDown(picture, 1, y), topDown(before, 1, y + 2));
        cDIBSection second = copyOf(before);
        second.LoadPictureBlt(second, 0, -2, 4, 6);
        for (int y = 2; y < 6; ++y)
            QCOMPARE(topDown(second, 1, y), topDown(before, 1, y - 2));
    }

    void resampleToTheSameSizeCopies() {
        const cDIBSection picture = testPicture(9, 4, 1);
        // Height comes before width in the arguments: 4 lines of 9 pixels.
        const auto copy = picture.Resample(4, 9);
        QVERIFY(copy);
        QCOMPARE(copy->Width(), 9);
        for (int y = 0; y < 4; ++y)
            for (int c = 0; c < 9; ++c)
                QCOMPARE(pixelAt(*copy, c, y), pixelAt(picture, c, y));
    }

    // 2 × 2 to 4 × 4: steps of a quarter; blends rounded half to even.
    void resampleBilinear() {
        cDIBSection picture = flatPicture(2, 2, {0, 0, 0});
        setPixel(picture, 0, 0, {10, 10, 100});
        setPixel(picture, 1, 0, {21, 19, 200});
        setPixel(picture, 0, 1, {30, 0, 0});
        setPixel(picture, 1, 1, {30, 0, 0});
        const auto target = picture.Resample(4, 4);
        QVERIFY(target);
        QCOMPARE(target->Width(), 4);
        QCOMPARE(target->Height(), 4);
        QCOMPARE(pixelAt(*target, 0, 0), Bgr({10, 10, 100}));
        // Column 2: halfway between columns 0 and 1; 15.5 goes to 16, 14.5 to 14.
        QCOMPARE(pixelAt(*target, 2, 0), Bgr({16, 14, 150}));
        // The step is 1/4 and not 1/3, so the last target column or line sits at 0.75 and never
        // quite reaches the last source pixel.
        QCOMPARE(pixelAt(*target, 1, 0), Bgr({13, 12, 125})); // 12.75, 12.25, 125
        // Line 2: halfway between lines 0 and 1 (20, 5, 50), then across.
        QCOMPARE(pixelAt(*target, 0, 2), Bgr({20, 5, 50}));
        // Line 0 stays the bottom line.
        QCOMPARE(pixelAt(*target, 0, 3), Bgr({25, 2, 25})); // a quarter of line 0: 2.5 to 2
    }

    void resampleOneColumnOrLine() {
        // With one column there is no right neighbour to blend with, so each target column must
        // repeat the only colour.
        cDIBSection column = flatPicture(1, 3, {7, 8, 9});
        const auto wide = column.Resample(3, 5);
        QVERIFY(wide);
        for (int c = 0; c < 5; ++c)
            QCOMPARE(pixelAt(*wide, c, 1), Bgr({7, 8, 9}));
        QVERIFY(!column.Resample(0, 5));
    }

    void randomBits() {
        cDIBSection picture = flatPicture(2, 2, {1, 1, 1});
        // Grey takes one number per pixel, so these four values fill the four pixels exactly.
        ListedRandom grey({0.0f, 0.5f, 0.99f, 0.002f});
        picture.RandomiseBits(true, grey);
        QCOMPARE(grey.seeds, 1);
        // Scan line by scan line; 127.5 to 128, 0.51 to 1.
        QCOMPARE(pixelAt(picture, 0, 0), Bgr({0, 0, 0}));
        QCOMPARE(pixelAt(picture, 1, 0), Bgr({128, 128, 128}));
        QCOMPARE(pixelAt(picture, 0, 1), Bgr({252, 252, 252}));
        QCOMPARE(pixelAt(picture, 1, 1), Bgr({1, 1, 1}));
        ListedRandom colour({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f});
        picture.RandomiseBits(false, colour);
        // Colour takes two numbers per pixel, 8 for the picture. The third and fourth, 0.3 and
        // 0.4, give green 76 and red 102, while blue becomes 0 in place of the 128 from the grey
        // run.
        QCOMPARE(pixelAt(picture, 1, 0), Bgr({0, 76, 102}));
        QCOMPARE(colour.drawn, 8);
        QCOMPARE(uchar(allBytes(picture)[6]), uchar(0xA5));
    }

    void copyToClipboard() {
        cDIBSection picture;
        picture.CreateFromPicture(numbered(3, 2));
        // Emptied first, so that the null image below shows the refused copy put nothing there.
        QGuiApplication::clipboard()->clear();
        {
            ScriptedDialogs dialogs;
            // The answer is queued before the call, since CopyToClipboard(true) shows a message
            // before it returns false.
            dialogs.answer(platform::Answer::Ok);
            QVERIFY(!picture.CopyToClipboard(true));
            QCOMPARE(
                dialogs.texts(),
                QStringList(QStringLiteral(
                    "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!")));
            QCOMPARE(dialogs.shown().first().icon, platform::Icon::None);
            QVERIFY(QGuiApplication::clipboard()->image().isNull());
        }
        QVERIFY(picture.CopyToClipboard(false));
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 numbered(3, 2));
    }
};

// This main creates the GUI application object that the clipboard depends on. The moc include
// after it is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDibSection)
#include "tst_dibsection.moc"
