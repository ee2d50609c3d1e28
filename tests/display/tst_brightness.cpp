/*
 * Checks the brightness table and the picture operations byte by byte. The table tests compare
 * helligkeitsTabelle with chosen values and with its formula worked out again here. The picture
 * tests build small images with known bytes, hand them to doImagePro with a table, and compare the
 * pictures with what they held before the call. ScriptedDialogs records the messages shown, so a
 * silent run can be told from one that reports to the user.
 */
#include "display/brightness.h"
#include "scripteddialogs.h"

#include <QtTest>

using display::doImagePro;
using display::helligkeitsTabelle;
using display::ImageProResult;

namespace {

// A 24-bit picture whose byte at (x, y) of its memory is (seed + 7x + 31y) mod 256,
// padding included.
QImage patterned(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        // The loop runs over bytesPerLine, not 3 * width, because a new QImage leaves its memory
        // unset and the tests compare the padding too. Rows are rounded up to a multiple of four
        // bytes: 5 pixels need 15 bytes and take 16, so byte 15 belongs to no pixel.
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x)
            row[x] = uchar((seed + 7 * x + 31 * y) % 256);
    }
    return image;
}

// x counts bytes, not pixels: the third pixel of a row starts at x = 6. constScanLine never
// detaches, so looking at a picture does not end its sharing with another.
uchar byteAt(const QImage& image, qsizetype x, int y) {
    return image.constScanLine(y)[x];
}

} // namespace

class TestBrightness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void table_data() {
        QTest::addColumn<int>("helligkeit");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::newRow("80: 255 is not kept") << 80 << 255 << 253;
        QTest::newRow("80: 128") << 80 << 128 << 127;
        QTest::newRow("80: 0") << 80 << 0 << 0;
        QTest::newRow("0: 255 to a fifth") << 0 << 255 << 51;
        QTest::newRow("0: 12 * 0.2 = 2.4") << 0 << 12 << 2;
        QTest::newRow("0: 3 * 0.2 = 0.6") << 0 << 3 << 1;
        // The factor is e^(helligkeit / 50) / 5, here 1.478. 172 gives 254.2 and rounds to 254;
        // 173 gives 255.7, rounds to 256 and is cut to 255. Such pairs pin the cap from both
        // sides.
        QTest::newRow("100: 172 below the cap") << 100 << 172 << 254;
        QTest::newRow("100: 173 capped") << 100 << 173 << 255;
        QTest::newRow("120: 115 below the cap") << 120 << 115 << 254;
        QTest::newRow("120: 116 capped") << 120 << 116 << 255;
        QTest::newRow("120: 0 stays 0") << 120 << 0 << 0;
        QTest::newRow("175: 38 below the cap") << 175 << 38 << 252;
        QTest::newRow("175: 39 capped") << 175 << 39 << 255;
        QTest::newRow("175: 255 capped") << 175 << 255 << 255;
        // e^(32767 / 50) is about 10^284, still finite as a double, so index 0 gives 0 and not the
        // NaN that zero times infinity would be.
        QTest::newRow("most 16-bit value: 1 capped") << 32767 << 1 << 255;
        QTest::newRow("most 16-bit value: 0 stays 0") << 32767 << 0 << 0;
        QTest::newRow("negative: darker") << -100 << 255 << 7; // e^-2 / 5 * 255 = 6.9
    }
    void table() {
        QFETCH(int, helligkeit);
        // The columns are int, and QFETCH must name the same type, so the narrowing to 16 bits
        // happens only at the call.
        QFETCH(int, index);
        QFETCH(int, value);
        QCOMPARE(int(helligkeitsTabelle(std::int16_t(helligkeit))[std::size_t(index)]), value);
    }

    // Every entry of the values the dialog offers, against the rule written
    // out: nearest whole number, ties to the even one, capped at 255.
    void tableRoundsLikeBankers() {
        for (int h : {0, 35, 80, 100, 120, 175}) {
            const auto t = helligkeitsTabelle(std::int16_t(h));
            const double f = std::exp(h / 50.0) / 5.0;
            for (int i = 0; i < 256; ++i) {
                // For i = 200 at h = 120 the factor 2.2046 gives 440.9, so expected becomes 441
                // and the comparison below cuts it to 255.
                const double exact = i * f;
                const double below = std::floor(exact);
                const double frac = exact - below;
                // A tie would go to the even neighbour: 2.5 to 2 and 3.5 to 4. Adding 0.5 and
                // cutting off would give 3 for the first.
                const int expected = frac > 0.5 ? int(below) + 1
                                     : frac < 0.5
                                         ? int(below)
                                         : (int(below) % 2 == 0 ? int(below) : int(below) + 1);
                QCOMPARE(int(t[std::size_t(i)]), qMin(expected, 255));
            }
        }
    }

    void brightnessAt120OnA24BitPicture() {
        ScriptedDialogs dialogs;
        QImage src(3, 2, QImage::Format_BGR888);
        // Values on both sides of the cap: at 120, 115 becomes 254 and 116 becomes 255. The second
        // row starts three values further on, so reading the wrong row shows up.
        const uchar values[] = {0, 1, 50, 115, 116, 200, 255, 0, 116};
        for (int y = 0; y < 2; ++y)
            for (qsizetype x = 0; x < src.bytesPerLine(); ++x)
                src.scanLine(y)[x] = values[(x + 3 * y) % 9];
        QImage dest = src.copy();
        dest.fill(Qt::white);
        const auto table = helligkeitsTabelle(120);
        QCOMPARE(doImagePro("Brightness/Contrast", dest, src, table), ImageProResult::Done);
        for (int y = 0; y < 2; ++y)
            for (qsizetype x = 0; x < dest.bytesPerLine(); ++x) {
                // A row of 3 pixels has 9 colour bytes and 3 of padding; all 12 must have gone
                // through the table.
                const uchar before = byteAt(src, x, y);
                QCOMPARE(byteAt(dest, x, y), table[before]);
                if (before >= 116)
                    QCOMPARE(byteAt(dest, x, y), uchar(255));
                if (before == 0)
                    QCOMPARE(byteAt(dest, x, y), uchar(0));
            }
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Which bytes each operation writes, and with what; every other byte of
    // dest keeps its value, and src is only written by "Apply Changes".
    void operations_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("Invert") << "Invert" << 5 << 4;
        QTest::newRow("RGB0 red bytes") << "RGB0" << 5 << 4;
        QTest::newRow("RGB1 green bytes") << "RGB1" << 5 << 4;
        QTest::newRow("RGB2 blue bytes") << "RGB2" << 5 << 4;
        QTest::newRow("Blur") << "Blur" << 5 << 4;
        QTest::newRow("Blur one pixel wide") << "Blur" << 1 << 6;
        QTest::newRow("Blur two rows") << "Blur" << 6 << 2;
        QTest::newRow("HRipple") << "HRipple" << 4 << 3;
        QTest::newRow("Apply Changes") << "Apply Changes" << 5 << 4;
        QTest::newRow("unknown name") << "Sharpen" << 5 << 4;
        QTest::newRow("name compared with case") << "invert" << 5 << 4;
    }
    void operations() {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);
        ScriptedDialogs dialogs;
        // With seeds 3 and 200 the two pictures differ at every byte, so a byte left alone cannot
        // pass for one copied from the other.
        QImage src = patterned(width, height, 3);
        QImage dest = patterned(width, height, 200);
        // copy() makes separate pixels. The expected values must come from these, because the call
        // may write dest or, for "Apply Changes", src.
        const QImage srcBefore = src.copy();
        const QImage destBefore = dest.copy();
        const auto table = helligkeitsTabelle(120);
        // w and h are the last byte of a row and the last row, not counts: 5 x 4 pixels give w =
        // 15 and h = 3.
        const qsizetype w = dest.bytesPerLine() - 1;
        const int h = height - 1;

        const ImageProResult result = doImagePro(name, dest, src, table);
        const bool known = name != "Sharpen" && name != "invert";
        QCOMPARE(result, known ? ImageProResult::Done : ImageProResult::UnknownOperation);
        QVERIFY(dialogs.shown().isEmpty());

        const auto s = [&](qsizetype x, int y) { return int(byteAt(srcBefore, x, y)); };
        for (int y = 0; y <= h; ++y)
            for (qsizetype x = 0; x <= w; ++x) {
                // Stays the old byte unless a branch below applies, which covers the unknown
                // names, "Apply Changes" and the rim that Blur leaves out.
                int expected = byteAt(destBefore, x, y);
                if (name == "Invert")
                    expected = 255 - s(x, y);
                else if ((name == "RGB0" && x % 3 == 2) || (name == "RGB1" && x % 3 == 1) ||
                         (name == "RGB2" && x % 3 == 0))
                    expected = table[std::size_t(s(x, y))];
                else if (name == "Blur" && x >= 3 && x <= w - 3 && y >= 1 && y <= h - 1)
                    expected =
                        (s(x - 3, y) + s(x, y) + s(x + 3, y) + s(x, y - 1) + s(x, y + 1)) / 5;
                else if (name == "HRipple")
                    expected = s(x, 0); // the unfilled table names row 0 for every row
                QCOMPARE(int(byteAt(dest, x, y)), expected);
                const int srcExpected =
                    name == "Apply Changes" ? int(byteAt(destBefore, x, y)) : s(x, y);
                QCOMPARE(int(byteAt(src, x, y)), srcExpected);
            }
        // One pixel wide gives w = 3, so x would have to be at least 3 and at most 0; two rows
        // leave no y either. Nothing may be written then.
        if (name == "Blur" && (width == 1 || height < 3))
            QCOMPARE(dest, destBefore);
    }

    void onlyTwentyFourBitDestinations_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("32-bit") << int(QImage::Format_RGB32);
        QTest::newRow("8-bit indexed") << int(QImage::Format_Indexed8);
        // Has 24 bits a pixel too, but the colours lie the other way round, so the depth alone
        // does not admit a picture.
        QTest::newRow("24-bit red first") << int(QImage::Format_RGB888);
        QTest::newRow("no bitmap") << int(QImage::Format_Invalid);
    }
    void onlyTwentyFourBitDestinations() {
        QFETCH(int, format);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        QImage dest;
        if (format != QImage::Format_Invalid) {
            dest = QImage(4, 4, QImage::Format(format));
            // An indexed picture needs a colour table that reaches index 1, the value filled in
            // below.
            if (dest.format() == QImage::Format_Indexed8)
                dest.setColorTable({qRgb(0, 0, 0), qRgb(9, 9, 9)});
            dest.fill(1);
        }
        const QImage destBefore = dest.copy();
        QImage src = patterned(4, 4, 5);
        QCOMPARE(doImagePro("Brightness/Contrast", dest, src, helligkeitsTabelle(120)),
                 ImageProResult::NotTwentyFourBit);
        // For the row without a bitmap both pictures are null, and null pictures compare equal.
        QCOMPARE(dest, destBefore);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().text, QString(" 24-bit bitmaps only"));
        QCOMPARE(dialogs.shown().first().icon, platform::Icon::Critical);
        QCOMPARE(dialogs.shown().first().buttons, platform::Buttons::Ok);
    }

    // A source smaller than the destination would be read past its end.
    void smallerSourceChangesNothing() {
        ScriptedDialogs dialogs;
        QImage dest = patterned(8, 8, 1);
        const QImage destBefore = dest.copy();
        QImage src = patterned(4, 4, 2);
        QCOMPARE(doImagePro("Invert", dest, src, helligkeitsTabelle(80)),
                 ImageProResult::SourceMismatch);
        QCOMPARE(dest, destBefore);
    }

    // The routine writes the destination's own pixels, never a picture that
    // merely shared them.
    void sharedPicturesStayApart() {
        QImage src = patterned(4, 4, 9);
        QImage dest = src; // shares the pixels until written
        // A plain assignment would share the pixels as well and could not show that src had been
        // changed through dest.
        const QImage original = src.copy();
        QCOMPARE(doImagePro("Invert", dest, src, helligkeitsTabelle(80)), ImageProResult::Done);
        QCOMPARE(src, original);
        QCOMPARE(int(byteAt(dest, 0, 0)), 255 - int(byteAt(original, 0, 0)));
    }

    // Reading the source makes no copy of it: a picture sharing its pixels
    // (the one on display) still shares them afterwards.
    void sourceIsNotCopied() {
        QImage src = patterned(64, 64, 9);
        const QImage shown = src;
        QImage dest = patterned(64, 64, 1);
        QCOMPARE(doImagePro("Brightness/Contrast", dest, src, helligkeitsTabelle(120)),
                 ImageProResult::Done);
        // Equal addresses mean that src never detached. constBits is needed here, as bits() would
        // itself detach the shared picture and make the addresses differ.
        QCOMPARE(src.constBits(), shown.constBits());
    }
};

// Runs without a GUI application: QImage needs none.
QTEST_GUILESS_MAIN(TestBrightness)
#include "tst_brightness.moc"
