/*
 * Loads palettes from small text files and checks the entries, the errors and the search for the
 * nearest colour. Each file's bytes go into a temporary folder, LoadFromFile reads them, and the
 * entries are fetched by an index that starts at 1. A line counts as an entry if splitting it at
 * single blanks gives exactly three fields; lines end with CR LF. Loading replaces what the
 * palette held, and an error can leave it empty or partly filled.
 */
#include "testpictures.h"
#include "workspace/palette.h"

#include <QTemporaryDir>
#include <QTest>

using workspace::cPalette;
namespace Err = workspace::Err;

namespace {

// The counter gives each file a new name within one run. QFile closes the file on return, so its
// content is complete before the palette opens it.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    static int count = 0;
    const QString path = dir.filePath(QStringLiteral("palette%1.txt").arg(++count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the palette file");
    return path;
}

QList<Bgr> entriesOf(const cPalette& palette) {
    QList<Bgr> entries;
    for (int i = 1; i <= palette.Count(); ++i)
        entries << Bgr{palette.Red(i), palette.Green(i), palette.Blue(i)};
    return entries;
}

} // namespace

// Entries are listed as red, green, blue here.
class TestPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void load_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<Bgr>>("entries");
        const QList<Bgr> rgb = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        QTest::newRow("CR LF, last line without end")
            << QByteArray("255 0 0\r\n0 255 0\r\n0 0 255") << rgb;
        QTest::newRow("CR LF after every line")
            << QByteArray("255 0 0\r\n0 255 0\r\n0 0 255\r\n") << rgb;
        // Without CR LF the whole file is one line. Its six blanks separate seven fields, two of
        // them like "0\n0", so it is skipped without an error.
        QTest::newRow("LF only: one line of many fields")
            << QByteArray("255 0 0\n0 255 0\n0 0 255\n") << QList<Bgr>{};
        // The last field is "3\n" and still converts to 3.
        QTest::newRow("LF only, one line") << QByteArray("1 2 3\n") << QList<Bgr>{{1, 2, 3}};
        // The second blank encloses an empty field: "10", "", "20", "30".
        QTest::newRow("two blanks: four fields, skipped")
            << QByteArray("10  20 30\r\n1 2 3") << QList<Bgr>{{1, 2, 3}};
        // '#' has no meaning to the loader. The last line is skipped because it has four fields;
        // one with three words would be taken for an entry and raise a type mismatch.
        QTest::newRow("four numbers skipped, comments skipped")
            << QByteArray("My palette\r\n1 2 3 4\r\n\r\n4 5 6\r\n# made by hand")
            << QList<Bgr>{{4, 5, 6}};
        QTest::newRow("blank at the end: four fields")
            << QByteArray("1 2 3 \r\n7 8 9") << QList<Bgr>{{7, 8, 9}};
        QTest::newRow("empty file") << QByteArray() << QList<Bgr>{};
    }
    void load() {
        QFETCH(QByteArray, content);
        QFETCH(QList<Bgr>, entries);
        QTemporaryDir dir;
        cPalette palette;
        QVERIFY(palette.LoadFromFile(writeFile(dir, content)));
        QCOMPARE(entriesOf(palette), entries);
        QCOMPARE(palette.Count(), entries.size());
    }

    // A bad field stops the loading; the lines before it stay loaded.
    void badFields_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("number");
        QTest::newRow("256") << QByteArray("1 2 3\r\n10 20 256\r\n4 5 6") << Err::Overflow;
        QTest::newRow("negative") << QByteArray("1 2 3\r\n-1 0 0") << Err::Overflow;
        QTest::newRow("a word") << QByteArray("1 2 3\r\n10 x 20") << Err::TypeMismatch;
        // A blank at the start makes an empty first field. With two numbers behind it there are
        // three fields, so the line is not skipped but converted, and that fails.
        QTest::newRow("an empty field") << QByteArray("1 2 3\r\n 10 20") << Err::TypeMismatch;
    }
    void badFields() {
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        QTemporaryDir dir;
        cPalette palette;
        const auto error = raisedBy([&] { palette.LoadFromFile(writeFile(dir, content)); });
        QCOMPARE(error.number(), number);
        QCOMPARE(error.source(), QStringLiteral("Vadud.cPalette"));
        // The line with the bad field adds nothing, not even its valid numbers, and the lines
        // after it are not read.
        QCOMPARE(entriesOf(palette), QList<Bgr>({{1, 2, 3}}));
    }

    void missingFileEmptiesThePalette() {
        QTemporaryDir dir;
        cPalette palette;
        QVERIFY(palette.LoadFromFile(writeFile(dir, "1 2 3")));
        QCOMPARE(palette.Count(), 1);
        const auto error =
            raisedBy([&] { palette.LoadFromFile(dir.filePath(QStringLiteral("none.txt"))); });
        QCOMPARE(error.number(), Err::FileNotFound);
        QCOMPARE(error.description(), QStringLiteral("File not found"));
        QCOMPARE(error.source(), QStringLiteral("Vadud.cPalette"));
        // The old entries are dropped before the file is opened. A caller who wants to keep a
        // palette when loading fails must load into a second one.
        QCOMPARE(palette.Count(), 0);
    }

    void entriesOutsideTheList() {
        QTemporaryDir dir;
        cPalette palette;
        QCOMPARE(raisedBy([&] { palette.Red(1); }).number(), Err::SubscriptOutOfRange);
        QVERIFY(palette.LoadFromFile(writeFile(dir, "1 2 3\r\n4 5 6")));
        QCOMPARE(palette.Blue(2), 6);
        // 0 is also what ClosestIndex returns when it finds nothing, so its result must be checked
        // before it is used as an index.
        for (int index : {0, 3, -1}) {
            QCOMPARE(raisedBy([&] { palette.Red(index); }).number(), Err::SubscriptOutOfRange);
            QCOMPARE(raisedBy([&] { palette.Green(index); }).number(), Err::SubscriptOutOfRange);
            QCOMPARE(raisedBy([&] { palette.Blue(index); }).number(), Err::SubscriptOutOfRange);
        }
    }

    void closestIndex_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Bgr>("colour"); // red, green, blue
        QTest::addColumn<int>("index");
        const QByteArray blackAndGrey("0 0 0\r\n10 10 10");
        // The distance is the sum of the three channel differences: 15 to both entries here. In
        // the next row it is 16 against 14.
        QTest::newRow("tie: the earlier") << blackAndGrey << Bgr{5, 5, 5} << 1;
        QTest::newRow("nearer to the second") << blackAndGrey << Bgr{6, 5, 5} << 2;
        QTest::newRow("twice in the palette: the first")
            << QByteArray("9 9 9\r\n1 2 3\r\n1 2 3") << Bgr{1, 2, 3} << 2;
        QTest::newRow("exact match beats an earlier near one")
            << QByteArray("1 2 4\r\n1 2 3") << Bgr{1, 2, 3} << 2;
        // 3 × 255 = 765 is the largest distance possible. An entry has to be nearer than that to
        // be found, so black against pure white gives 0, while a distance of 764 is accepted.
        QTest::newRow("765 away: none") << QByteArray("255 255 255") << Bgr{0, 0, 0} << 0;
        QTest::newRow("764 away") << QByteArray("255 255 255") << Bgr{0, 0, 1} << 1;
        QTest::newRow("empty palette") << QByteArray() << Bgr{0, 0, 0} << 0;
        // In this order the distances are 190 + 200 = 390 and 10. With red and blue swapped the
        // first entry would win.
        QTest::newRow("channels in order red, green, blue")
            << QByteArray("0 0 200\r\n200 0 0") << Bgr{190, 0, 0} << 2;
    }
    void closestIndex() {
        QFETCH(QByteArray, content);
        QFETCH(Bgr, colour);
        QFETCH(int, index);
        QTemporaryDir dir;
        cPalette palette;
        QVERIFY(palette.LoadFromFile(writeFile(dir, content)));
        QCOMPARE(palette.ClosestIndex(colour[0], colour[1], colour[2]), index);
    }
};

QTEST_GUILESS_MAIN(TestPalette)
#include "tst_palette.moc"
