// Moving through the viewer's result set without the viewer: the four steps
// with their wrap-around, what a missing or closed result set reads as, the
// row the next picture is prepared from, and the album's language.

#include "viewerfixture.h"

#include "album/query.h"
#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "viewer/albumsprache.h"
#include "viewer/dbgridform.h"
#include "viewer/ergebnisnavigation.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace viewerfixture;
using viewer::Ergebnisnavigation;
using viewer::Schrittergebnis;

namespace {

enum class Schritt { Erster, Letzter, Vorheriger, Nächster };

Schrittergebnis gehe(Ergebnisnavigation& navigation, Schritt schritt) {
    switch (schritt) {
    case Schritt::Erster:
        return navigation.erster();
    case Schritt::Letzter:
        return navigation.letzter();
    case Schritt::Vorheriger:
        return navigation.vorheriger();
    case Schritt::Nächster:
        return navigation.nächster();
    }
    return {};
}

Schrittergebnis keinDatensatz() {
    Schrittergebnis s;
    s.keinDatensatz = true;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Schritt)

class ErgebnisnavigationTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;
    std::unique_ptr<ListRun> run;

    // The standard album's four records of the search, or those of another
    // statement over it.
    jet::Recordset* ergebnis(const QString& anweisung = kSuche) {
        const QString folder = dir.filePath(QString::number(++serial));
        makeStandardAlbum(folder);
        run = std::make_unique<ListRun>(folder, anweisung);
        return run->form->rsDataGrid.get();
    }
    static void gehZu(jet::Recordset* rs, long zeile) {
        rs->MoveFirst();
        rs->Move(zeile);
    }

private Q_SLOTS:
    void cleanup() { run.reset(); }

    void schritte_data() {
        QTest::addColumn<Schritt>("schritt");
        QTest::addColumn<long>("von");
        QTest::addColumn<long>("nach");
        QTest::newRow("first") << Schritt::Erster << 2L << 0L;
        QTest::newRow("last") << Schritt::Letzter << 0L << 3L;
        QTest::newRow("previous") << Schritt::Vorheriger << 2L << 1L;
        QTest::newRow("previous of the first wraps to the last") << Schritt::Vorheriger << 0L << 3L;
        QTest::newRow("next") << Schritt::Nächster << 1L << 2L;
        QTest::newRow("next of the last wraps to the first") << Schritt::Nächster << 3L << 0L;
    }
    void schritte() {
        QFETCH(Schritt, schritt);
        QFETCH(long, von);
        QFETCH(long, nach);
        jet::Recordset* rs = ergebnis();
        gehZu(rs, von);
        Ergebnisnavigation navigation(rs);
        QCOMPARE(gehe(navigation, schritt), Schrittergebnis{});
        QCOMPARE(rs->AbsolutePosition(), nach);
        QVERIFY(!rs->isBOF() && !rs->isEOF());
    }

    // No search yet, or its result set closed: every step reads as "no
    // record", never as an engine failure to report, and nothing moves.
    void ohneErgebnismenge_data() {
        QTest::addColumn<Schritt>("schritt");
        QTest::newRow("first") << Schritt::Erster;
        QTest::newRow("last") << Schritt::Letzter;
        QTest::newRow("previous") << Schritt::Vorheriger;
        QTest::newRow("next") << Schritt::Nächster;
    }
    void ohneErgebnismenge() {
        QFETCH(Schritt, schritt);
        Ergebnisnavigation ohne(nullptr);
        QCOMPARE(gehe(ohne, schritt), keinDatensatz());
        ergebnis();
        jet::Recordset eigenes(run->query->adoCn.database(), kSuche, jet::RecordsetType::Dynaset);
        eigenes.close();
        Ergebnisnavigation geschlossen(&eigenes);
        QCOMPARE(gehe(geschlossen, schritt), keinDatensatz());
        QCOMPARE(geschlossen.anzahl(), 0L);
        QCOMPARE(geschlossen.naechsteZeile(), -1L);
        QVERIFY(!geschlossen.zumAnfang());
    }

    // A new result's first record; an empty result has none.
    void zumAnfang() {
        jet::Recordset* rs = ergebnis();
        gehZu(rs, 3);
        QVERIFY(Ergebnisnavigation(rs).zumAnfang());
        QCOMPARE(rs->AbsolutePosition(), 0L);
        QCOMPARE(Ergebnisnavigation(rs).anzahl(), 4L);

        jet::Recordset* leer =
            ergebnis(QStringLiteral("Select * from Vadud where Jahr > 3000 ORDER BY Jahr"));
        QVERIFY(!Ergebnisnavigation(leer).zumAnfang());
        QCOMPARE(Ergebnisnavigation(leer).anzahl(), 0L);
        QVERIFY(!Ergebnisnavigation(nullptr).zumAnfang());
    }

    // The row the next picture is decoded from ahead: the next one, the
    // first after the last, none in a result of one record.
    void naechsteZeile() {
        jet::Recordset* rs = ergebnis();
        for (const auto& [hier, nächste] : {std::pair{0L, 1L}, {2L, 3L}, {3L, 0L}}) {
            gehZu(rs, hier);
            QCOMPARE(Ergebnisnavigation(rs).naechsteZeile(), nächste);
            QCOMPARE(rs->AbsolutePosition(), hier);
        }
        jet::Recordset* eine =
            ergebnis(QStringLiteral("Select * from Vadud where Jahr = 2005 ORDER BY Jahr"));
        QCOMPARE(Ergebnisnavigation(eine).naechsteZeile(), -1L);
        QCOMPARE(Ergebnisnavigation(nullptr).naechsteZeile(), -1L);
    }

    // The language is the album's own, whatever the settings say; an album
    // that cannot be opened has none.
    void albumSprache() {
        for (const int sprache : {0, 3000}) {
            const QString folder = dir.filePath(QString::number(++serial));
            makeStandardAlbum(folder, sprache);
            QCOMPARE(viewer::albumEnglisch(QDir(folder).filePath(QStringLiteral("vadud.mdb"))),
                     std::optional<bool>(sprache != 0));
        }
        QCOMPARE(viewer::albumEnglisch(dir.filePath(QStringLiteral("fehlt/vadud.mdb"))),
                 std::optional<bool>());
    }
};

QTEST_MAIN(ErgebnisnavigationTest)
#include "tst_ergebnisnavigation.moc"
