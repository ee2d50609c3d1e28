/*
 * Runs the picture filters on pictures a few pixels wide and compares the resulting bytes, the
 * events and the errors with values worked out beforehand. Helpers build a picture from grey
 * values or one flat colour, a filter with an EventLog attached changes it in place or combines it
 * into a second picture, and the pixels are read back. Noise takes its numbers from a prepared
 * list, which makes both the results and the order of drawing predictable. An EventLog has to be
 * attached before the filter runs, as the expected lists begin with InitProgress.
 */
#include "testpictures.h"
#include "workspace/hlsrgb.h"
#include "workspace/imageprocessdib.h"
#include "workspace/palette.h"

#include <QTemporaryDir>
#include <QTest>

using workspace::cDIBSection;
using workspace::cImageProcessDIB;
namespace Err = workspace::Err;

namespace {

// A picture from lines of grey values, the first list being scan line 0.
cDIBSection greys(const QList<QList<int>>& lines) {
    // The first list sets the width, so there must be at least one line, and no line may be longer
    // than the first.
    cDIBSection picture = flatPicture(int(lines[0].size()), int(lines.size()), {0, 0, 0});
    for (int y = 0; y < lines.size(); ++y)
        for (int c = 0; c < lines[y].size(); ++c)
            setPixel(picture, c, y, {lines[y][c], lines[y][c], lines[y][c]});
    return picture;
}

// This reads the first byte of a pixel and takes it for the grey value; a difference in the other
// two bytes would not show here.
QList<QList<int>> greysOf(const cDIBSection& picture) {
    QList<QList<int>> lines;
    for (int y = 0; y < picture.Height(); ++y) {
        lines.append(QList<int>());
        for (int c = 0; c < picture.Width(); ++c)
            lines.last() << pixelAt(picture, c, y)[0];
    }
    return lines;
}

// Progress is reported by column, in steps of three. A width of 3 gives InitProgress 6, then
// Progress 0, 3 and 6, then Complete; a width of 1 gives InitProgress 0 and a single Progress 0.
QStringList commonFrame(int width) {
    QStringList list{QStringLiteral("InitProgress %1").arg(3 * (width - 1))};
    for (int c = 0; c < width; ++c)
        list << QStringLiteral("Progress %1").arg(3 * c);
    return list << QStringLiteral("Complete");
}

} // namespace

class TestOperations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void grayScale_data() {
        QTest::addColumn<Bgr>("colour");
        QTest::addColumn<int>("grey");
        // The expected greys fit weights of 222 for red, 707 for green and 71 for blue, out of
        // 1000. Full red gives 255 × 222 / 1000 = 56.61, rounded to 57.
        QTest::newRow("red") << Bgr{0, 0, 255} << 57;
        QTest::newRow("green") << Bgr{0, 255, 0} << 180;
        QTest::newRow("blue") << Bgr{255, 0, 0} << 18;
        QTest::newRow("white") << Bgr{255, 255, 255} << 255;
        // 126 × 71 + 22 × 707 = 24500, which is exactly 24.5. Rounding halves upwards would give
        // 25.
        QTest::newRow("24.5 to the even 24") << Bgr{126, 22, 0} << 24;
    }
    void grayScale() {
        QFETCH(Bgr, colour);
        QFETCH(int, grey);
        cDIBSection picture = flatPicture(3, 2, colour);
        cImageProcessDIB filter;
        EventLog events(filter);
        filter.GrayScale(picture);
        // The pixel checked is in the last column and the last line, so a loop that ends one too
        // early is noticed.
        QCOMPARE(pixelAt(picture, 2, 1), Bgr({grey, grey, grey}));
        QCOMPARE(events.withoutTimes(), commonFrame(3));
    }

    void lightestAndDarkest() {
        const cDIBSection white = flatPicture(2, 2, {255, 255, 255});
        cDIBSection to = flatPicture(2, 2, {0, 0, 0});
        cImageProcessDIB filter;
        // AddLightest does not take the lighter pixel from cFrom, while AddDarkest below does. The
        // order of the calls matters, since the first check needs the black picture untouched.
        filter.AddLightest(white, to);
        QCOMPARE(pixelAt(to, 1, 1), Bgr({0, 0, 0}));
        filter.AddDarkest(white, to);
        QCOMPARE(pixelAt(to, 1, 1), Bgr({255, 255, 255}));
        // Equal brightness (222 × 71 = 71 × 222): cTo keeps its pixel.
        const cDIBSection red = flatPicture(2, 2, {0, 0, 71});
        cDIBSection blue = flatPicture(2, 2, {222, 0, 0});
        filter.AddLightest(red, blue);
        filter.AddDarkest(red, blue);
        QCOMPARE(pixelAt(blue, 0, 0), Bgr({222, 0, 0}));
    }

    void addImages_data() {
        // They are a factor and three offsets for cFrom, then a factor and three offsets for cTo.
        // Each byte becomes the sum of both products and both offsets, limited to 0..255.
        QTest::addColumn<QList<int>>("arguments"); // the eight numbers after cFrom and cTo
        QTest::addColumn<Bgr>("from");
        QTest::addColumn<Bgr>("to");
        QTest::addColumn<Bgr>("result");
        QTest::newRow("sum, limited") << QList<int>{1, 0, 0, 0, 1, 0, 0, 0} << Bgr{200, 20, 0}
                                      << Bgr{100, 30, 0} << Bgr{255, 50, 0};
        // 100 + 127 = 227, while 200 + 127 = 327 is limited to 255. The factor 0 removes the 9s of
        // cTo from the sum.
        QTest::newRow("cFrom plus 127") << QList<int>{1, 127, 127, 127, 0, 0, 0, 0}
                                        << Bgr{100, 200, 0} << Bgr{9, 9, 9} << Bgr{227, 255, 127};
        QTest::newRow("R offsets go to the first byte")
            << QList<int>{1, 10, 20, 30, 0, 0, 0, 0} << Bgr{1, 1, 1} << Bgr{0, 0, 0}
            << Bgr{11, 21, 31};
        // 2 × 60 - 100 = 20, and 2 × 200 - 10 = 390 is limited to 255.
        QTest::newRow("twice cTo minus cFrom")
            << QList<int>{-1, 0, 0, 0, 2, 0, 0, 0} << Bgr{100, 10, 0} << Bgr{60, 200, 0}
            << Bgr{20, 255, 0};
        // 3 - 5 is below 0 and becomes 0, 3 + 5 = 8, and 3 + 300 is limited to 255.
        QTest::newRow("to offsets") << QList<int>{0, 0, 0, 0, 1, -5, 5, 300} << Bgr{0, 0, 0}
                                    << Bgr{3, 3, 3} << Bgr{0, 8, 255};
        // The limit has to come after the whole sum. The first byte is (3 - 2) × 1048576, limited
        // to 255, and the last is negative, so 0; limiting each product on its own would lose
        // these differences.
        QTest::newRow("large factors that stay within 32 bits")
            << QList<int>{1 << 20, 0, 0, 0, -(1 << 20), 0, 0, 0} << Bgr{3, 2, 2} << Bgr{2, 2, 3}
            << Bgr{255, 0, 0};
    }
    void addImages() {
        QFETCH(QList<int>, arguments);
        QFETCH(Bgr, from);
        QFETCH(Bgr, to);
        QFETCH(Bgr, result);
        const cDIBSection fromPicture = flatPicture(3, 3, from);
        cDIBSection toPicture = flatPicture(3, 3, to);
        cImageProcessDIB filter;
        EventLog events(filter);
        const auto& a = arguments;
        // The result is false even though the picture has been changed, so it does not signal
        // success. Unlike GrayScale, AddImages raises no events.
        QVERIFY(!filter.AddImages(fromPicture, toPicture, a[0], a[1], a[2], a[3], a[4], a[5], a[6],
                                  a[7]));
        QCOMPARE(pixelAt(toPicture, 2, 1), result);
        QVERIFY(events.entries.isEmpty());
    }

    void addImagesOverflow() {
        const cDIBSection from = flatPicture(3, 3, {2, 2, 2});
        cDIBSection to = flatPicture(3, 3, {5, 5, 5});
        cImageProcessDIB filter;
        // 2 × 2^30 is 2^31, one more than a signed 32-bit number can hold. The limit to 255 does
        // not rescue it, because the product overflows first.
        const auto error =
            raisedBy([&] { filter.AddImages(from, to, 1 << 30, 0, 0, 0, 1, 0, 0, 0); });
        QCOMPARE(error.number(), Err::Overflow);
        QCOMPARE(error.description(), QStringLiteral("Overflow"));
        QCOMPARE(error.source(), QStringLiteral("Vadud.cImageProcess"));
        QCOMPARE(pixelAt(to, 0, 0), Bgr({5, 5, 5}));
    }

    // Worked by hand, column by column. The error of column 2's bottom pixel
    // lands in column 1 above it, which is done already: walked line by line
    // instead, that pixel would turn white and the one beside it black.
    // Column 2 passes nothing to its right (only columns before W - 2 do), so
    // the last column of line 0 stays black.
    void blackAndWhite() {
        cDIBSection from = greys({{0, 0, 120, 120}, {0, 120, 50, 0}});
        cDIBSection to = flatPicture(4, 2, {255, 255, 255});
        cImageProcessDIB filter;
        EventLog events(filter);
        filter.BlackAndWhite(from, to);
        const QList<QList<int>> expected = {{0, 0, 0, 0}, {0, 0, 255, 0}};
        QCOMPARE(greysOf(to), expected);
        // The dithering works in cFrom and leaves the result there too. A caller who still needs
        // the original must copy it first.
        QCOMPARE(allBytes(from), allBytes(to));
        // GrayScale's run first, then the dithering's.
        QCOMPARE(events.withoutTimes(), commonFrame(4) + commonFrame(4));
    }

    // Black leaves no error to pass on. As cTo starts out white, a pixel that the walk misses,
    // such as one at an edge, would stay visible.
    void blackAndWhiteOfBlack() {
        cDIBSection from = flatPicture(5, 4, {0, 0, 0});
        cDIBSection to = flatPicture(5, 4, {255, 255, 255});
        cImageProcessDIB filter;
        filter.BlackAndWhite(from, to);
        QCOMPARE(allBytes(to), allBytes(flatPicture(5, 4, {0, 0, 0})));
        QCOMPARE(allBytes(from), allBytes(to));
    }

    // Worked by hand against black and white: column 1's bottom pixel passes
    // 7/16 of its error right and 4/16 up (100 + 25 stays black, one
    // sixteenth more would not); the diagonals get nothing.
    void applyPalette() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bw.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0 0 0\r\n255 255 255");
        // QFile buffers what is written, so the file must be closed before the palette reads it
        // under its path.
        file.close();
        workspace::cPalette palette;
        QVERIFY(palette.LoadFromFile(path));
        cDIBSection from = greys({{0, 100, 90, 0}, {0, 100, 110, 0}});
        cDIBSection to = flatPicture(4, 2, {7, 7, 7});
        cImageProcessDIB filter;
        EventLog events(filter);
        filter.ApplyPalette(from, to, palette);
        const QList<QList<int>> expected = {{0, 0, 255, 0}, {0, 0, 255, 0}};
        QCOMPARE(greysOf(to), expected);
        QCOMPARE(allBytes(from), allBytes(to));
        QCOMPARE(events.withoutTimes(), commonFrame(4));
    }

    // With each pixel's colour in the palette the nearest entry is an exact match, so no error
    // arises and the picture must come through unchanged.
    void applyPaletteWithEveryColour() {
        const cDIBSection original = testPicture(6, 5, 3);
        QTemporaryDir dir;
        QByteArray content;
        for (int y = 0; y < 5; ++y)
            for (int c = 0; c < 6; ++c) {
                const Bgr p = pixelAt(original, c, y);
                // A palette line is red, green, blue, while a pixel has blue first, hence the
                // indices 2, 1, 0.
                content += QByteArray::number(p[2]) + ' ' + QByteArray::number(p[1]) + ' ' +
                           QByteArray::number(p[0]) + "\r\n";
            }
        const QString path = dir.filePath(QStringLiteral("all.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        workspace::cPalette palette;
        QVERIFY(palette.LoadFromFile(path));
        // ApplyPalette overwrites its source, so it gets a copy and the original remains for the
        // comparison.
        cDIBSection from = copyOf(original);
        cDIBSection to = flatPicture(6, 5, {0, 0, 0});
        cImageProcessDIB filter;
        filter.ApplyPalette(from, to, palette);
        // Six pixels take 18 bytes, but a DIB scan line is padded to a multiple of four. The
        // padding is left out of the comparison.
        QCOMPARE(allBytes(to).left(6 * 3), allBytes(original).left(6 * 3));
        for (int y = 0; y < 5; ++y)
            for (int c = 0; c < 6; ++c)
                QCOMPARE(pixelAt(to, c, y), pixelAt(original, c, y));
    }

    // With no entries there is no nearest one: ClosestIndex gives 0, and entry 0 does not exist.
    // The error therefore carries the name of cPalette, not that of the filter.
    void applyPaletteWithoutEntries() {
        workspace::cPalette empty;
        cDIBSection from = flatPicture(2, 2, {1, 2, 3});
        cDIBSection to = flatPicture(2, 2, {0, 0, 0});
        cImageProcessDIB filter;
        const auto error = raisedBy([&] { filter.ApplyPalette(from, to, empty); });
        QCOMPARE(error.number(), Err::SubscriptOutOfRange);
        QCOMPARE(error.source(), QStringLiteral("Vadud.cPalette"));
    }

    // Column by column, blue, green, red: the i-th number drawn (i / 16)
    // gives 100 + i × 8 - 64.
    void addNoiseOrder() {
        // Sixteenths are exact as floats, so no rounding blurs the expected values. At 100 percent
        // the range is 128 and a number n moves a byte by n × 128 - 64: the last one, 11 / 16,
        // gives 88 - 64 = 24, hence 124.
        QList<float> numbers;
        for (int i = 0; i < 12; ++i)
            numbers << float(i) / 16;
        ListedRandom random(numbers);
        cDIBSection picture = flatPicture(2, 2, {100, 100, 100});
        cImageProcessDIB filter(random);
        EventLog events(filter);
        filter.AddNoise(picture, 100, false);
        QCOMPARE(pixelAt(picture, 0, 0), Bgr({36, 44, 52}));
        QCOMPARE(pixelAt(picture, 0, 1), Bgr({60, 68, 76}));
        QCOMPARE(pixelAt(picture, 1, 0), Bgr({84, 92, 100}));
        QCOMPARE(pixelAt(picture, 1, 1), Bgr({108, 116, 124}));
        // Two by two pixels with three bytes each make 12 numbers. Without the chance option no
        // further number is drawn per pixel, and the filter does not seed the source it was given.
        QCOMPARE(random.drawn, 12);
        QCOMPARE(random.seeds, 0);
        QCOMPARE(events.withoutTimes(), commonFrame(2));
    }

    void addNoiseCases() {
        {
            // Percent 0 without chance: the range is 0, nothing moves.
            ListedRandom random(QList<float>(12, 0.9f));
            cImageProcessDIB noise(random);
            cDIBSection picture = flatPicture(2, 2, {1, 2, 3});
            noise.AddNoise(picture, 0, false);
            QCOMPARE(pixelAt(picture, 1, 1), Bgr({1, 2, 3}));
        }
        {
            // Percent 100 by chance: no number times 100 exceeds 100.
            ListedRandom random(QList<float>(4, 0.99999994f));
            cImageProcessDIB noise(random);
            cDIBSection picture = flatPicture(2, 2, {1, 2, 3});
            noise.AddNoise(picture, 100, true);
            QCOMPARE(pixelAt(picture, 0, 1), Bgr({1, 2, 3}));
            // Each pixel takes one number for the decision; the three for its bytes are drawn
            // after a hit, so a picture without hits uses 4.
            QCOMPARE(random.drawn, 4);
        }
        {
            // Percent 50 by chance: 0.6 changes the pixel, 0.5 does not;
            // range 64, limited at both ends.
            ListedRandom random({0.6f, 0.0f, 0.5f, 0.999f, 0.5f});
            cImageProcessDIB noise(random);
            cDIBSection picture = flatPicture(1, 2, {20, 100, 250});
            noise.AddNoise(picture, 50, true);
            QCOMPARE(pixelAt(picture, 0, 0), Bgr({0, 100, 255}));
            QCOMPARE(pixelAt(picture, 0, 1), Bgr({20, 100, 250}));
        }
        // Percent × 128 past 32 bits: the overflow error before any event.
        ListedRandom none;
        cImageProcessDIB noise(none);
        cDIBSection picture = flatPicture(2, 2, {1, 2, 3});
        EventLog events(noise);
        // 20000000 × 128 = 2560000000, above the signed limit of 2147483647. The range is worked
        // out before the walk, which is why no InitProgress comes.
        QCOMPARE(raisedBy([&] { noise.AddNoise(picture, 20000000, false); }).number(),
                 Err::Overflow);
        QVERIFY(events.entries.isEmpty());
    }

    // A byte becomes value × factor / 255 with the fraction cut off: 1 × 128 / 255 is just over
    // 0.5 and gives 0, where rounding would give 1.
    void fade() {
        cDIBSection picture = flatPicture(2, 1, {255, 1, 0});
        cImageProcessDIB filter;
        EventLog events(filter);
        filter.Fade(picture, 128);
        QCOMPARE(pixelAt(picture, 1, 0), Bgr({128, 0, 0}));
        QCOMPARE(events.withoutTimes(), commonFrame(2));
        filter.Fade(picture, 255);
        QCOMPARE(pixelAt(picture, 1, 0), Bgr({128, 0, 0}));
        filter.Fade(picture, 0);
        QCOMPARE(pixelAt(picture, 1, 0), Bgr({0, 0, 0}));
        // Outside 0..255 a byte that leaves the range stops the walk there.
        cDIBSection two = greys({{0, 255}});
        // 0 × -1 stays 0 and passes; 255 × -1 / 255 = -1 does not fit a byte and raises the error.
        QCOMPARE(raisedBy([&] { filter.Fade(two, -1); }).number(), Err::Overflow);
        QCOMPARE(greysOf(two), QList<QList<int>>({{0, 255}}));
        cDIBSection small = greys({{1, 2}});
        filter.Fade(small, 300); // 2 × 300 / 255 = 2: no byte leaves the range
        QCOMPARE(greysOf(small), QList<QList<int>>({{1, 2}}));
    }

    void lighten() {
        cImageProcessDIB filter;
        cDIBSection picture = greys({{64, 255, 0}});
        EventLog events(filter);
        // The amount is a percentage added to the value: 64 doubles to 128, 255 is limited to 255,
        // and 0 stays 0.
        filter.Lighten(picture, 100);
        QCOMPARE(greysOf(picture), QList<QList<int>>({{128, 255, 0}}));
        QCOMPARE(events.withoutTimes(), commonFrame(3));
        cDIBSection colour = flatPicture(1, 1, {50, 100, 200});
        filter.Lighten(colour, 0);
        QCOMPARE(pixelAt(colour, 0, 0), Bgr({50, 100, 200}));
        filter.Lighten(colour, -100);
        QCOMPARE(pixelAt(colour, 0, 0), Bgr({0, 0, 0}));
        cDIBSection grey = greys({{64}});
        // The lower end is not limited like the upper one: below -100 a grey of 64 turns negative,
        // which raises the overflow error.
        QCOMPARE(raisedBy([&] { filter.Lighten(grey, -101); }).number(), Err::Overflow);
    }

    void colourise() {
        cImageProcessDIB filter;
        cDIBSection picture = greys({{102, 0, 255}});
        // Grey 102 has the lightness 102 / 255 = 0.4, and hue 2 is green. The bytes 51 and 153 are
        // 0.2 and 0.6, equally far from 0.4, so the lightness is kept. Black and white leave no
        // room for colour and stay as they are.
        filter.Colourise(picture, 2, 0.9f);
        QCOMPARE(pixelAt(picture, 0, 0), Bgr({51, 153, 51}));
        QCOMPARE(pixelAt(picture, 1, 0), Bgr({0, 0, 0}));
        QCOMPARE(pixelAt(picture, 2, 0), Bgr({255, 255, 255}));
        // A hue past the table's last row is not wrapped.
        cDIBSection grey = greys({{102}});
        QCOMPARE(raisedBy([&] { filter.Colourise(grey, 7, 0); }).number(), Err::Overflow);
    }

    void rgbToHls_data() {
        QTest::addColumn<Bgr>("rgb"); // red, green, blue
        QTest::addColumn<float>("h");
        QTest::addColumn<float>("s");
        QTest::addColumn<float>("l");
        QTest::newRow("red") << Bgr{255, 0, 0} << 0.0f << 1.0f << 0.5f;
        // Hue counts in sixths of the circle with red at 0, green at 2 and blue at 4. Red as the
        // largest channel gives (0 - 255) / 255 = -1, and this is not wrapped to 5.
        QTest::newRow("magenta: red wins the tie") << Bgr{255, 0, 255} << -1.0f << 1.0f << 0.5f;
        QTest::newRow("green") << Bgr{0, 255, 0} << 2.0f << 1.0f << 0.5f;
        QTest::newRow("blue") << Bgr{0, 0, 255} << 4.0f << 1.0f << 0.5f;
        QTest::newRow("grey") << Bgr{102, 102, 102} << 0.0f << 0.0f << 0.4f;
        // The channels lie between 0.8 and 1, so the lightness is 0.9. Above 0.5 the difference is
        // divided by 2 minus the sum: 0.2 / (2 - 1.8) = 1; dividing by the sum would give about
        // 0.11.
        QTest::newRow("light: the other saturation") << Bgr{255, 204, 204} << 0.0f << 1.0f << 0.9f;
    }
    void rgbToHls() {
        QFETCH(Bgr, rgb);
        QFETCH(float, h);
        QFETCH(float, s);
        QFETCH(float, l);
        // The start value 9 occurs in no row, so a result that is left unset shows, for instance
        // the hue of a grey.
        float hue = 9, saturation = 9, lightness = 9;
        workspace::ConvertRgbToHls(rgb[0], rgb[1], rgb[2], hue, saturation, lightness);
        QCOMPARE(hue, h);
        QCOMPARE(saturation, s);
        QCOMPARE(lightness, l);
    }

    // There and back gives every colour of a coarse grid back.
    void hlsRoundTrip() {
        // Steps of 51 give six values per channel, 216 colours in all, including black, white and
        // the pure greys.
        for (int r = 0; r <= 255; r += 51)
            for (int g = 0; g <= 255; g += 51)
                for (int b = 0; b <= 255; b += 51) {
                    float h = 0, s = 0, l = 0;
                    workspace::ConvertRgbToHls(r, g, b, h, s, l);
                    int r2 = -1, g2 = -1, b2 = -1;
                    workspace::ConvertHlsToRgb(h, s, l, r2, g2, b2);
                    QCOMPARE(Bgr({r2, g2, b2}), Bgr({r, g, b}));
                }
    }

    void oneColumn() {
        // Nine numbers are what AddNoise needs for three pixels of three bytes. The runs change
        // the same picture one after the other, which does no harm because just the events are
        // compared.
        ListedRandom random(QList<float>(9, 0.5f));
        cDIBSection picture = flatPicture(1, 3, {10, 20, 30});
        const QList<std::function<void(cImageProcessDIB&)>> runs = {
            [&](cImageProcessDIB& f) { f.GrayScale(picture); },
            [&](cImageProcessDIB& f) { f.Fade(picture, 100); },
            [&](cImageProcessDIB& f) { f.Lighten(picture, 10); },
            [&](cImageProcessDIB& f) { f.Colourise(picture, 1, 0); },
            [&](cImageProcessDIB& f) { f.AddNoise(picture, 0, false); },
        };
        for (const auto& run : runs) {
            cImageProcessDIB filter(random);
            EventLog events(filter);
            run(filter);
            QCOMPARE(events.withoutTimes(), commonFrame(1));
        }
    }

    // cFrom smaller than cTo: the subscript error before anything changes.
    void fromTooSmall() {
        const cDIBSection small = flatPicture(2, 3, {1, 1, 1});
        // BlackAndWhite and ApplyPalette take a source they can write to, so they need one that is
        // not const; it is compared with its untouched twin at the end.
        cDIBSection smallToo = flatPicture(2, 3, {1, 1, 1});
        workspace::cPalette palette;
        cImageProcessDIB filter;
        EventLog events(filter);
        const QList<std::function<void(cDIBSection&)>> operations = {
            [&](cDIBSection& to) { filter.AddLightest(small, to); },
            [&](cDIBSection& to) { filter.AddDarkest(small, to); },
            [&](cDIBSection& to) { filter.AddImages(small, to, 1, 0, 0, 0, 1, 0, 0, 0); },
            [&](cDIBSection& to) { filter.BlackAndWhite(smallToo, to); },
            [&](cDIBSection& to) { filter.ApplyPalette(smallToo, to, palette); },
        };
        for (const auto& operation : operations) {
            cDIBSection to = flatPicture(3, 3, {200, 200, 200});
            const auto error = raisedBy([&] { operation(to); });
            QCOMPARE(error.number(), Err::SubscriptOutOfRange);
            QCOMPARE(allBytes(to), allBytes(flatPicture(3, 3, {200, 200, 200})));
        }
        QCOMPARE(allBytes(smallToo), allBytes(small));
        // The empty palette would raise the same error number in ApplyPalette. Unchanged pictures
        // and the absence of events show that the sizes are checked before the work starts.
        QVERIFY(events.entries.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOperations)
#include "tst_operations.moc"
