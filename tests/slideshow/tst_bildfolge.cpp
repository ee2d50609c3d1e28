// The steps through a show's list without any window: wrap-around at both
// ends, nothing in an empty list, and the random picture only after a step
// that did not wrap, asked for only there.
#include "slideshow/bildfolge.h"

#include <QTest>

using slideshow::Bildfolge;
using Schritt = Bildfolge::Schritt;

Q_DECLARE_METATYPE(Bildfolge::Schritt)

class BildfolgeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepsInOrder_data() {
        QTest::addColumn<Schritt>("schritt");
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("ziel");
        QTest::newRow("first") << Schritt::Erstes << 2 << 4 << 0;
        QTest::newRow("last") << Schritt::Letztes << 0 << 4 << 3;
        QTest::newRow("next") << Schritt::Naechstes << 1 << 4 << 2;
        QTest::newRow("next from the last wraps") << Schritt::Naechstes << 3 << 4 << 0;
        QTest::newRow("previous") << Schritt::Vorheriges << 2 << 4 << 1;
        QTest::newRow("previous from the first wraps") << Schritt::Vorheriges << 0 << 4 << 3;
        QTest::newRow("next without a current picture") << Schritt::Naechstes << -1 << 4 << 0;
        QTest::newRow("previous without a current picture") << Schritt::Vorheriges << -1 << 4 << 3;
        QTest::newRow("one picture: next stays") << Schritt::Naechstes << 0 << 1 << 0;
        QTest::newRow("one picture: previous stays") << Schritt::Vorheriges << 0 << 1 << 0;
        for (Schritt s :
             {Schritt::Erstes, Schritt::Letztes, Schritt::Naechstes, Schritt::Vorheriges})
            QTest::addRow("empty list, step %d", int(s)) << s << -1 << 0 << -1;
    }
    void stepsInOrder() {
        QFETCH(Schritt, schritt);
        QFETCH(int, aktuell);
        QFETCH(int, anzahl);
        QFETCH(int, ziel);
        Bildfolge folge;
        folge.setZufall([] {
            QTest::qFail("drawn in order", __FILE__, __LINE__);
            return 0.0;
        });
        QCOMPARE(folge.ziel(schritt, aktuell, anzahl, [] { return false; }), ziel);
        QCOMPARE(folge.ziel(schritt, aktuell, anzahl, nullptr), ziel);
    }

    // In random order a draw replaces a step that did not wrap: Int(draw x n),
    // kept inside the list even for a draw of 1 or more. A step that wraps,
    // and the first and the last, neither ask nor draw.
    void randomOrderDrawsOnlyAfterAPlainStep() {
        Bildfolge folge;
        QList<double> ziehungen{0.5, 0.99, 0.0, 1.0};
        folge.setZufall([&] { return ziehungen.takeFirst(); });
        int gefragt = 0;
        const auto zufällig = [&] {
            ++gefragt;
            return true;
        };
        QCOMPARE(folge.ziel(Schritt::Naechstes, 0, 4, zufällig), 2);
        QCOMPARE(folge.ziel(Schritt::Vorheriges, 2, 4, zufällig), 3);
        QCOMPARE(folge.ziel(Schritt::Naechstes, 3, 4, zufällig), 0);
        QCOMPARE(folge.ziel(Schritt::Vorheriges, 0, 4, zufällig), 3);
        QCOMPARE(folge.ziel(Schritt::Erstes, 2, 4, zufällig), 0);
        QCOMPARE(folge.ziel(Schritt::Letztes, 2, 4, zufällig), 3);
        QCOMPARE(gefragt, 2);
        QCOMPARE(folge.ziel(Schritt::Naechstes, 1, 4, zufällig), 0);
        QCOMPARE(folge.ziel(Schritt::Naechstes, 1, 4, zufällig), 3);
        QVERIFY(ziehungen.isEmpty());
    }

    // Without a generator of the test's own the draws come from the clock's
    // seed and still land inside the list.
    void theOwnGeneratorStaysInsideTheList() {
        Bildfolge folge;
        for (int i = 0; i < 200; ++i) {
            const int ziel = folge.ziel(Schritt::Naechstes, 0, 5, [] { return true; });
            QVERIFY2(ziel >= 0 && ziel < 5, qPrintable(QString::number(ziel)));
        }
    }
};

QTEST_GUILESS_MAIN(BildfolgeTest)
#include "tst_bildfolge.moc"
