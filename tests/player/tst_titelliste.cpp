// The titles of a folder, their sorted order and the random order with its
// uneven pick rule.

#include "player/titelliste.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Pins down how the player finds, sorts and shuffles the titles of a folder. The folder scan runs
// against real files in a temporary folder, and its list is then handed to the sort. The random
// order is checked from the inside out: first the number made from a fraction, then the entry
// picked by that number, then a whole shuffle driven by scripted fractions.
class TitellisteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyNormalFilesEndingInAKindAreTitles() {
        QTemporaryDir dir;
        // The near misses each break one condition: .v.wav is hidden, mp3 has no dot, and x.wave
        // and g.wav.bak merely contain a known ending.
        const QStringList dateien = {"b.MP3",     "A.wav",    "c.mid",   "x.wave", "d.WMA",
                                     "h.Mid",     "e.txt",    ".v.wav",  "mp3",    "g.wav.bak",
                                     "i.mp3.txt", "Bild.JPG", "sonavox", "k.wAv"};
        for (const QString& name : dateien) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A folder with a matching ending must not pass for a title.
        QVERIFY(QDir(dir.path()).mkdir("ordner.wav"));
        // A link to a file is taken like the file; a link to nothing is not.
        QVERIFY(QFile::link(dir.filePath("A.wav"), dir.filePath("verweis.mp3")));
        QVERIFY(QFile::link(dir.filePath("fehlt.wav"), dir.filePath("tot.wma")));

        // Kind by kind: wav, mid, mp3, wma.
        const QStringList titel = player::titelImOrdner(dir.path());
        QCOMPARE(titel, (QStringList{"A.wav", "k.wAv", "c.mid", "h.Mid", "b.MP3", "verweis.mp3",
                                     "d.WMA"}));
        QStringList sortiert = titel;
        player::alphabetischSortieren(sortiert);
        QCOMPARE(sortiert, (QStringList{"A.wav", "b.MP3", "c.mid", "d.WMA", "h.Mid", "k.wAv",
                                        "verweis.mp3"}));

        QCOMPARE(player::titelImOrdner(dir.filePath("fehlt")), QStringList());
    }

    void sortedWithoutRegardToCase_data() {
        QTest::addColumn<QStringList>("titel");
        QTest::addColumn<QStringList>("sortiert");
        QTest::newRow("case and extension do not count")
            << QStringList{"b.MP3", "A.wav", "c.mid"} << QStringList{"A.wav", "b.MP3", "c.mid"};
        QTest::newRow("whole name, not by number")
            << QStringList{"9.wav", "10.wav", "1.mid"} << QStringList{"1.mid", "10.wav", "9.wav"};
        // The input has a.wav before A.wav, so a stable sort that merely ignored case would leave
        // them that way round; the expected order needs a tie-break.
        QTest::newRow("names equal but for case: capitals first, every time")
            << QStringList{"a.wav", "B.wav", "A.wav"} << QStringList{"A.wav", "a.wav", "B.wav"};
        // By plain character code Ä would come after Z.
        QTest::newRow("umlauts by their letter") << QStringList{"Zug.wav", "Ärger.mp3", "Bach.mid"}
                                                 << QStringList{"Ärger.mp3", "Bach.mid", "Zug.wav"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void sortedWithoutRegardToCase() {
        QFETCH(QStringList, titel);
        QFETCH(QStringList, sortiert);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        player::alphabetischSortieren(titel);
        // Reset before the comparison, because a failing QCOMPARE returns at once and would leave
        // the German locale to later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(titel, sortiert);
    }

    void theDrawnNumberRunsFromOneTo9999() {
        QCOMPARE(player::zufallsZahl(0.0), 1);
        QCOMPARE(player::zufallsZahl(0.5), 5000);
        QCOMPARE(player::zufallsZahl(0.99999999), 9999);
        // 36.5 / 9999 * 9999 + 1 is 37.5, cut down to 37.
        QCOMPARE(player::zufallsZahl(36.5 / 9999), 37);
    }

    // While the number is not below n it loses its last digit: 123 of 100 becomes 12, and 5 of 5
    // becomes 0.
    void thePickCutsTheNumberByItsLastDigits_data() {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("eintrag");
        QTest::newRow("37 of 5") << 37 << 5 << 3;
        QTest::newRow("7 of 5") << 7 << 5 << 0;
        QTest::newRow("4 of 5: taken as it is") << 4 << 5 << 4;
        QTest::newRow("5 of 5") << 5 << 5 << 0;
        QTest::newRow("9999 of 1") << 9999 << 1 << 0;
        QTest::newRow("1 of 1") << 1 << 1 << 0;
        QTest::newRow("123 of 100") << 123 << 100 << 12;
        QTest::newRow("9999 of 10000") << 9999 << 10000 << 9999;
        // The smallest draw is 1 and no draw reaches 10000, so nothing is ever cut down to 0.
        QTest::newRow("1 of 10000: entry 0 never") << 1 << 10000 << 1;
    }
    void thePickCutsTheNumberByItsLastDigits() {
        QFETCH(int, r);
        QFETCH(int, n);
        QFETCH(int, eintrag);
        QCOMPARE(player::zufallsEintrag(r, n), eintrag);
    }

    // Each pick draws once, from the titles left.
    void theRandomOrderTakesOnePickPerTitle() {
        // The picks are 37 of 5 = 3, 7 of 4 = 0, 2 of 3 = 2, 15 of 2 = 1 and 9999 of 1 = 0, each
        // an index into the titles left.
        const QList<int> gezogen = {37, 7, 2, 15, 9999};
        int aufrufe = 0;
        // Taking off a half puts the product midway between two whole numbers, so floating-point
        // rounding cannot tip it to the neighbour.
        const auto zufall = [&] {
            // R such that Int(9999 * R + 1) is the scripted number.
            return (gezogen.value(aufrufe++) - 0.5) / 9999;
        };
        // Left: ABCDE -> D; ABCE -> A; BCE -> E; BC -> C; B -> B.
        QCOMPARE(player::zufälligeReihenfolge({"A", "B", "C", "D", "E"}, zufall),
                 (QStringList{"D", "A", "E", "C", "B"}));
        QCOMPARE(aufrufe, 5);
        QCOMPARE(player::zufälligeReihenfolge({}, zufall), QStringList());
        // Still 5: an empty list must not draw at all.
        QCOMPARE(aufrufe, 5);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TitellisteTest)
#include "tst_titelliste.moc"
