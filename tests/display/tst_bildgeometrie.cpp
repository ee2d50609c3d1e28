// The viewer's geometry: file kinds, fitting a picture on the screen, the
// zoom steps, the magnifier rectangle and the zoom window's enlargement.
// Screen: 1920 x 1080 pixels at 15 twips per pixel.

#include "display/bildgeometrie.h"

#include <QTest>

using display::Dateiart;
using display::LupenErgebnis;
using display::TwipsRechteck;

// Lets QTest store this type in a QVariant, which addColumn<TwipsRechteck> and the QFETCH in
// fitting() rely on. The macro has to stand at global scope, outside the anonymous namespace, and
// ahead of those uses.
Q_DECLARE_METATYPE(display::TwipsRechteck)

namespace {
// The screen in twips: 1920 * 15 = 28800 wide, 1080 * 15 = 16200 high.
constexpr double W = 28800, H = 16200;

// Used for failure messages. The numbers go through arg() in its default format of six significant
// digits, so two rectangles can fail gleich() and still print alike.
QByteArray text(const TwipsRechteck& r) {
    return QStringLiteral("left %1 top %2 width %3 height %4")
        .arg(r.left)
        .arg(r.top)
        .arg(r.width)
        .arg(r.height)
        .toUtf8();
}

// Compares with an absolute tolerance of a millionth of a twip, because expected values such as H
// * 1.3 are computed in floating point and may differ in the last bits. A NaN in any of the four
// values makes the result false.
bool gleich(const TwipsRechteck& a, const TwipsRechteck& b) {
    return qAbs(a.left - b.left) < 1e-6 && qAbs(a.top - b.top) < 1e-6 &&
           qAbs(a.width - b.width) < 1e-6 && qAbs(a.height - b.height) < 1e-6;
}

// A macro rather than a function: QVERIFY2 returns from the function it is written in, so it must
// expand inside the test method to end it. Both arguments appear twice in the expansion and should
// have no side effects. A braced TwipsRechteck needs parentheses around it, or the preprocessor
// splits it at its commas.
#define COMPARE_RECT(ist, soll)                                                                    \
    QVERIFY2(gleich(ist, soll), QByteArray(text(ist) + " expected " + text(soll)).constData())
} // namespace

// The tests share no state: the functions under test get all their input as arguments, and
// sequences such as repeated zooming are carried in local variables. Where a method has a partner
// ending in _data, QTest runs it once per row of that table. QFETCH looks columns up by name, so a
// local variable there must match its addColumn in both name and type.
class BildgeometrieTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected ending is the last three characters in upper case, whether or not a dot
    // precedes them: "b.jpeg" gives PEG and so counts as video, "b.tiff" gives IFF, and plain
    // "gif" is a picture. Fewer than three characters give an empty ending. A trailing blank
    // counts as a character, and case folding covers letters beyond ASCII, as in ÄVI.
    void fileKinds_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("endung");
        const struct {
            const char* pfad;
            Dateiart art;
            const char* endung;
        } rows[] = {
            {"C:\\a\\b.jpg", Dateiart::Bild, "JPG"},
            {"b.JpG", Dateiart::Bild, "JPG"},
            {"b.jpeg", Dateiart::Video, "PEG"},
            {"b.mpeg", Dateiart::Video, "PEG"},
            {"b.avi", Dateiart::Video, "AVI"},
            {"b.Mpe", Dateiart::Video, "MPE"},
            {"b.wmv", Dateiart::Video, "WMV"},
            {"b.asx", Dateiart::Video, "ASX"},
            {"b.wmf", Dateiart::Bild, "WMF"},
            {"b.cur", Dateiart::Bild, "CUR"},
            {"b.tiff", Dateiart::Andere, "IFF"},
            {"b.tif", Dateiart::Andere, "TIF"},
            {"b.png", Dateiart::Andere, "PNG"},
            {"b.doc", Dateiart::Andere, "DOC"},
            {"b.jpg ", Dateiart::Andere, "PG "},
            {"gif", Dateiart::Bild, "GIF"},
            {"if", Dateiart::Andere, ""},
            {"", Dateiart::Andere, ""},
            {"b.äVI", Dateiart::Andere, "ÄVI"},
        };
        // The kind travels as an int, so Dateiart needs no metatype declaration of its own. The
        // literals are decoded as UTF-8 for the sake of the row with the umlaut.
        for (const auto& r : rows)
            QTest::newRow(r.pfad) << QString::fromUtf8(r.pfad) << int(r.art)
                                  << QString::fromUtf8(r.endung);
    }
    void fileKinds() {
        QFETCH(QString, pfad);
        QFETCH(int, art);
        QFETCH(QString, endung);
        QCOMPARE(int(display::dateiart(pfad)), art);
        QCOMPARE(display::dateiEndung(pfad), endung);
    }

    // A picture no larger than the screen in either direction keeps its size. Otherwise r = width
    // / height decides: from 1.33 to 1.34 it fills the screen, below that it gets full height and
    // width sh * r, above that full width and height sw / r. The result is centred, or put at 0, 0
    // in window mode.
    void fitting_data() {
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("sw");
        QTest::addColumn<double>("sh");
        QTest::addColumn<bool>("fenster");
        QTest::addColumn<TwipsRechteck>("soll");
        QTest::newRow("exactly screen-wide, not higher: own size centred")
            << W << 10000.0 << W << H << false << TwipsRechteck{0, 3100, W, 10000};
        // Fitting would give the full width here, so this row tells the two apart.
        QTest::newRow("exactly screen-high, r = 1.48: own size centred")
            << 24000.0 << H << W << H << false << TwipsRechteck{2400, 0, 24000, H};
        QTest::newRow("exactly the screen: own size")
            << W << H << W << H << false << TwipsRechteck{0, 0, W, H};
        QTest::newRow("small picture centred")
            << 6000.0 << 4500.0 << W << H << false << TwipsRechteck{11400, 5850, 6000, 4500};
        // Exceeding the screen in one direction is enough for fitting. Here r is about 0.926, so
        // the width shrinks from 15000 to about 14999.07.
        QTest::newRow("one twip higher than the screen: fitted")
            << 15000.0 << H + 1 << W << H << false
            << TwipsRechteck{W / 2 - H * (15000 / (H + 1)) / 2, 0, H * (15000 / (H + 1)), H};
        QTest::newRow("4:3 larger: the whole screen")
            << 40000.0 << 30000.0 << W << H << false << TwipsRechteck{0, 0, W, H};
        // The width is 16200 * 1.3 = 21060, which leaves 28800 / 2 - 10530 = 3870 on the left.
        QTest::newRow("r = 1.3: full height, centred horizontally")
            << 39000.0 << 30000.0 << W << H << false
            << TwipsRechteck{W / 2 - H * 1.3 / 2, 0, H * 1.3, H};
        QTest::newRow("r = 1.5: full width, centred vertically")
            << 30000.0 << 20000.0 << 21600.0 << H << false
            << TwipsRechteck{0, H / 2 - 14400 / 2.0, 21600, 14400};
        // The height follows from the width alone and is not limited to the screen: 28800 / 1.5 =
        // 19200, so the top is (16200 - 19200) / 2 = -1500 and the picture is cut evenly above and
        // below.
        QTest::newRow("wide screen, wide picture taller than the screen: negative top")
            << 36000.0 << 24000.0 << W << H << false << TwipsRechteck{0, -1500, W, 19200};
        // This row and the next hold the two limits as inclusive. Treated as outside the range,
        // 1.33 would give a width of 9000 * 1.33 = 11970, and 1.34 a height of about 8955, instead
        // of the whole screen.
        QTest::newRow("r = 1.33 exactly: the whole screen")
            << 13300.0 << 10000.0 << 12000.0 << 9000.0 << false << TwipsRechteck{0, 0, 12000, 9000};
        QTest::newRow("r = 1.34 exactly: the whole screen")
            << 13400.0 << 10000.0 << 12000.0 << 9000.0 << false << TwipsRechteck{0, 0, 12000, 9000};
        QTest::newRow("window mode, fitted: top left")
            << 39000.0 << 30000.0 << W << H << true << TwipsRechteck{0, 0, H * 1.3, H};
        QTest::newRow("window mode, own size: top left")
            << 6000.0 << 4500.0 << W << H << true << TwipsRechteck{0, 0, 6000, 4500};
        QTest::newRow("window mode, wide picture: top left, not negative")
            << 36000.0 << 24000.0 << W << H << true << TwipsRechteck{0, 0, W, 19200};
    }
    void fitting() {
        QFETCH(double, b);
        QFETCH(double, h);
        QFETCH(double, sw);
        QFETCH(double, sh);
        QFETCH(bool, fenster);
        QFETCH(TwipsRechteck, soll);
        COMPARE_RECT(display::einpassen(b, h, sw, sh, fenster), soll);
    }

    // Halving a full-screen picture step by step: the sizes snap to whole
    // pixels, so the proportions drift until a step is refused.
    void zoomOutUntilRefused() {
        const display::Raster raster;
        // Sizes after each halving, snapped to multiples of 15 twips with halves going up. 3600 x
        // 2025 halves to 1800 x 1012.5, which is 67.5 pixels high, becomes 68 and thus 1020.
        // Likewise 127.5 becomes 135, and 112.5 x 67.5 becomes 120 x 75.
        const struct {
            double w, h;
        } schritte[] = {{14400, 8100}, {7200, 4050}, {3600, 2025}, {1800, 1020},
                        {900, 510},    {450, 255},   {225, 135},   {120, 75}};
        TwipsRechteck bild{0, 0, W, H};
        // 0 stands for no earlier ratio, so the first step has nothing to be compared with.
        double voriges = 0;
        for (const auto& s : schritte) {
            const display::Verkleinerung v =
                display::verkleinern(bild, voriges, W, H, false, raster);
            QVERIFY2(!v.abgelehnt, text(bild).constData());
            COMPARE_RECT(v.rechteck, (TwipsRechteck{W / 2 - s.w / 2, H / 2 - s.h / 2, s.w, s.h}));
            QCOMPARE(v.anzeigeSeitenverhaeltnis, s.w / s.h);
            // Both results feed the next call. The ratio is compared with that of the step before,
            // not with the first picture's, which is why the slow drift from 1.78 to 1.6 passes.
            bild = v.rechteck;
            voriges = v.anzeigeSeitenverhaeltnis;
        }
        // 60 x 37.5 snaps to 60 x 45: 1.33 against 1.6.
        const display::Verkleinerung v = display::verkleinern(bild, voriges, W, H, false, raster);
        // The ratios differ by about 0.27, more than the 0.2 allowed. A refused step hands back
        // the rectangle it was given.
        QVERIFY(v.abgelehnt);
        COMPARE_RECT(v.rechteck, bild);
    }

    void zoomOutRules() {
        const display::Raster raster;
        // The first step after a display is never refused, however the ratio moves.
        const TwipsRechteck klein{100, 100, 30, 15};
        // 30 x 15 halves to 15 x 7.5, and half a pixel goes up to a whole one, so the result is 15
        // x 15 with ratio 1.
        auto v = display::verkleinern(klein, 0, W, H, false, raster);
        QVERIFY(!v.abgelehnt);
        COMPARE_RECT(v.rechteck, (TwipsRechteck{W / 2 - 7.5, H / 2 - 7.5, 15, 15}));
        // The same step against the earlier ratio 2 is refused.
        v = display::verkleinern(klein, 2, W, H, false, raster);
        QVERIFY(v.abgelehnt);
        COMPARE_RECT(v.rechteck, klein);
        // A difference of just 0.2 is accepted: 2.0 against 1.8.
        v = display::verkleinern({0, 0, 1200, 600}, 1.8, W, H, false, raster);
        QVERIFY(!v.abgelehnt);
        QCOMPARE(v.anzeigeSeitenverhaeltnis, 2.0);
        // Window mode keeps the top left corner.
        v = display::verkleinern({500, 700, 6000, 4500}, 0, W, H, true, raster);
        // The 500, 700 passed in is not carried over: the result starts at 0, 0.
        COMPARE_RECT(v.rechteck, (TwipsRechteck{0, 0, 3000, 2250}));
        // Another raster snaps to its own pixels: 12 twips per pixel.
        v = display::verkleinern({0, 0, 1200, 900}, 0, W, H, true, display::Raster{12, 12});
        // 450 / 12 = 37.5 pixels becomes 38, hence 456. With 15 twips per pixel the height would
        // stay 450.
        COMPARE_RECT(v.rechteck, (TwipsRechteck{0, 0, 600, 456}));
    }

    void zoomIn() {
        const double max = 60000;
        auto v = display::vergrößern({0, 0, W, H}, W, H, false, max, max);
        QVERIFY(!v.abgelehnt);
        COMPARE_RECT(v.rechteck, (TwipsRechteck{-14400, -8100, 57600, 32400}));
        // Twice 57600 is beyond the largest size: refused, the picture stays.
        const auto refused = display::vergrößern(v.rechteck, W, H, false, max, max);
        QVERIFY(refused.abgelehnt);
        COMPARE_RECT(refused.rechteck, v.rechteck);
        // Exactly the largest size is still taken; the height alone can refuse.
        QVERIFY(!display::vergrößern({0, 0, 30000, 100}, W, H, false, max, max).abgelehnt);
        QVERIFY(display::vergrößern({0, 0, 100, 30001}, W, H, false, max, max).abgelehnt);
        // Window mode: top left; fractions are rounded to whole twips.
        v = display::vergrößern({300, 400, 1000.4, 750.6}, W, H, true, max, max);
        // Rounding comes before doubling: 1000.4 becomes 1000 and then 2000, 750.6 becomes 751 and
        // then 1502. Doubling first would give 2001 x 1501.
        COMPARE_RECT(v.rechteck, (TwipsRechteck{0, 0, 2000, 1502}));
    }

    // The end point is where the rectangle last reached. It changes only if the pointer is both
    // further right and further down than that. The width is then the vertical extent * 4 / 3,
    // rounded, and the height is 3 / 4 of the rounded width: an extent of 100 gives 133 and 99.75,
    // not 100.
    void magnifierMove_data() {
        QTest::addColumn<int>("startX");
        QTest::addColumn<int>("startY");
        QTest::addColumn<int>("endeX");
        QTest::addColumn<int>("endeY");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("aendern");
        QTest::addColumn<double>("breite");
        QTest::addColumn<double>("hoehe");
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("exact 4:3 drag")
            << 100 << 100 << 100 << 100 << 500 << 400 << true << 400.0 << 300.0 << false;
        QTest::newRow("wider drag: width from the vertical extent")
            << 100 << 100 << 100 << 100 << 1000 << 400 << true << 400.0 << 300.0 << false;
        QTest::newRow("taller drag: width from the vertical extent")
            << 100 << 100 << 100 << 100 << 200 << 400 << true << 400.0 << 300.0 << false;
        QTest::newRow("width rounded to whole twips")
            << 0 << 0 << 0 << 0 << 500 << 100 << true << 133.0 << 99.75 << false;
        QTest::newRow("width 66.67 rounds up")
            << 0 << 0 << 0 << 0 << 500 << 50 << true << 67.0 << 50.25 << false;
        QTest::newRow("moving up never grows")
            << 100 << 100 << 500 << 400 << 900 << 350 << false << 0.0 << 0.0 << false;
        QTest::newRow("moving left never grows")
            << 100 << 100 << 500 << 400 << 450 << 700 << false << 0.0 << 0.0 << false;
        QTest::newRow("standing still never grows")
            << 100 << 100 << 500 << 400 << 500 << 400 << false << 0.0 << 0.0 << false;
        // The end point lies above and left of the start so that the move counts as growth at all;
        // only then does the extent of 0 reach the calculation.
        QTest::newRow("no vertical extent: width 0")
            << 100 << 100 << 50 << 50 << 200 << 100 << true << 0.0 << 0.0 << false;
        // The pointer is beyond the end point in both directions, but its extent from the start is
        // -500, so the move asks to stop instead of changing the rectangle.
        QTest::newRow("above the start: negative, the handler ends")
            << 1000 << 1000 << 0 << 0 << 500 << 500 << false << 0.0 << 0.0 << true;
        QTest::newRow("4:3 up-left of the start: negative, the handler ends")
            << 1000 << 1000 << 0 << 0 << 700 << 600 << false << 0.0 << 0.0 << true;
    }
    void magnifierMove() {
        QFETCH(int, startX);
        QFETCH(int, startY);
        QFETCH(int, endeX);
        QFETCH(int, endeY);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, aendern);
        QFETCH(double, breite);
        QFETCH(double, hoehe);
        QFETCH(bool, abbrechen);
        const display::LupenSchritt s = display::lupeBewegen(startX, startY, endeX, endeY, x, y);
        QCOMPARE(s.rechteckÄndern, aendern);
        QCOMPARE(s.abbrechen, abbrechen);
        // In rows without a change the sizes in the table are mere fillers and are not checked.
        if (aendern) {
            QCOMPARE(s.breite, breite);
            QCOMPARE(s.hoehe, hoehe);
        }
    }

    // Without further arguments the minimum is 150 x 112, inclusive, and falling short in one
    // direction is enough to be too small. An extent of exactly 0 in either direction is a click,
    // even if the other is 500; a negative one is too small.
    void magnifierRelease_data() {
        QTest::addColumn<int>("endX");
        QTest::addColumn<int>("endY");
        QTest::addColumn<int>("ergebnis");
        // Start at (1000, 1000).
        QTest::newRow("click") << 1000 << 1000 << int(LupenErgebnis::NurKlick);
        QTest::newRow("no width") << 1000 << 1500 << int(LupenErgebnis::NurKlick);
        QTest::newRow("no height") << 1500 << 1000 << int(LupenErgebnis::NurKlick);
        QTest::newRow("150 x 112") << 1150 << 1112 << int(LupenErgebnis::ZoomFenster);
        QTest::newRow("large") << 5000 << 4000 << int(LupenErgebnis::ZoomFenster);
        QTest::newRow("149 wide") << 1149 << 2000 << int(LupenErgebnis::ZuKlein);
        QTest::newRow("111 high") << 2000 << 1111 << int(LupenErgebnis::ZuKlein);
        QTest::newRow("up and left") << 500 << 500 << int(LupenErgebnis::ZuKlein);
        QTest::newRow("left, down") << 500 << 2000 << int(LupenErgebnis::ZuKlein);
    }
    void magnifierRelease() {
        QFETCH(int, endX);
        QFETCH(int, endY);
        QFETCH(int, ergebnis);
        QCOMPARE(int(display::lupeLoslassen(1000, 1000, endX, endY)), ergebnis);
    }

    // The slide show's smallest rectangle is 100 x 75 twips.
    void magnifierReleaseWithTheSlideShowsMinimum_data() {
        QTest::addColumn<int>("endX");
        QTest::addColumn<int>("endY");
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("no width") << 1000 << 1500 << int(LupenErgebnis::NurKlick);
        QTest::newRow("100 x 75") << 1100 << 1075 << int(LupenErgebnis::ZoomFenster);
        // Too small under the default minimum, accepted under this one: the row shows that the two
        // extra arguments take effect.
        QTest::newRow("149 x 111") << 1149 << 1111 << int(LupenErgebnis::ZoomFenster);
        QTest::newRow("99 wide") << 1099 << 2000 << int(LupenErgebnis::ZuKlein);
        QTest::newRow("74 high") << 2000 << 1074 << int(LupenErgebnis::ZuKlein);
        QTest::newRow("up and left") << 500 << 500 << int(LupenErgebnis::ZuKlein);
    }
    void magnifierReleaseWithTheSlideShowsMinimum() {
        QFETCH(int, endX);
        QFETCH(int, endY);
        QFETCH(int, ergebnis);
        QCOMPARE(int(display::lupeLoslassen(1000, 1000, endX, endY, 100, 75)), ergebnis);
    }

    // A drag up and to the left: the rectangle never grows, so the release
    // finds it too small.
    void dragUpLeftEndsTooSmall() {
        const long sx = 2000, sy = 2000;
        long ex = sx, ey = sy;
        for (long step = 1; step <= 10; ++step) {
            const long x = sx - step * 100, y = sy - step * 75;
            QVERIFY(!display::lupeBewegen(sx, sy, ex, ey, x, y).rechteckÄndern);
            // The end point follows the pointer, so each move is judged against the previous
            // position. After ten steps it is at 1000, 1250, which makes the extents -1000 and
            // -750: negative, not 0, and therefore no click.
            ex = x;
            ey = y;
        }
        QCOMPARE(display::lupeLoslassen(sx, sy, ex, ey), LupenErgebnis::ZuKlein);
    }

    void zoomWindow() {
        const double max = 200000;
        // The left part of a picture as wide as the screen: wider than the
        // screen, its left edge at -StartX * F.
        auto z = display::zoomAnsicht(W, H, 1000, 2000, 8200, W, H, max);
        QVERIFY(!z.abgelehnt);
        QCOMPARE(z.faktor, 4.0);
        COMPARE_RECT(z.rechteck, (TwipsRechteck{-4000, -8000, 115200, 64800}));
        // A rectangle beyond the picture's right edge: narrower and lower
        // than the screen, centred both ways.
        z = display::zoomAnsicht(10000, 5000, 0, 0, 20000, W, H, max);
        // The factor is 28800 / 20000 = 1.44, giving 14400 x 7200. The margins are (28800 - 14400)
        // / 2 = 7200 and (16200 - 7200) / 2 = 4500.
        QVERIFY(!z.abgelehnt);
        COMPARE_RECT(z.rechteck, (TwipsRechteck{7200, 4500, 14400, 7200}));
        // A flat picture: full width, centred vertically.
        z = display::zoomAnsicht(W, 2000, 0, 0, 14400, W, H, max);
        // Each direction is placed by itself. With factor 2 the width of 57600 exceeds the screen,
        // so the left edge comes from the start point, while the height of 4000 does not and is
        // centred at (16200 - 4000) / 2 = 6100.
        COMPARE_RECT(z.rechteck, (TwipsRechteck{0, 6100, 57600, 4000}));
        // A very narrow rectangle asks for too wide a picture; none at all
        // gives no factor.
        QVERIFY(display::zoomAnsicht(W, H, 0, 0, 150, W, H, max).abgelehnt);
        // Start and end coincide, so the factor would be a division by zero; this is reported as a
        // refusal.
        QVERIFY(display::zoomAnsicht(W, H, 500, 0, 500, W, H, max).abgelehnt);
    }
};

// The geometry is plain arithmetic, so a QCoreApplication is enough and the test runs without a
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file, not in a header.
QTEST_GUILESS_MAIN(BildgeometrieTest)
#include "tst_bildgeometrie.moc"
