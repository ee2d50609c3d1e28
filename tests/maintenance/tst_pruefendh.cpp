// Checks D and H: duplicate stored names, deleted one by one by a double
// click after a question; double quotes in the text columns, shown for
// editing.

#include "nonroot.h"
#include "pruefenhilfe.h"
#include "pruvexfixture.h"

#include "albumdb/albumschema.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/pruefabfragen.h"
#include "scripteddialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using namespace pruvexfixture;
using namespace pruefenhilfe;
using platform::Answer;

// Tests that need a form build a Lauf with their own album records, run the click handlers through
// ausführen, and then compare the grid's record set, the labels and the album file with what is
// expected. Dialog answers are queued before the click that opens the dialog. The statement test
// needs no form, and the non-root test keeps its Lauf in a local variable instead of m_lauf.
class PruefenDHTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Lauf> m_lauf;

    // This and the two accessors below dereference m_lauf, so they may be used only after starte
    // or a direct assignment has filled it.
    QString folder() const { return m_lauf->folder(); }
    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }

    // Replaces m_lauf with a new run over the given records. The optional callback receives the
    // album folder and can change files there; the read-only test uses it to take away the write
    // permission.
    void starte(const QList<Record>& weitere,
                const std::function<void(const QString&)>& dateien = {}, int jaBeimStart = 0) {
        m_lauf = std::make_unique<Lauf>(weitere, dateien, jaBeimStart);
        QVERIFY(m_lauf->geladen);
    }

    // Reads the stored names in grid order from the record set behind the grid. Rows are addressed
    // by number, with no Move call. A Null name would appear as an empty entry, so it would not go
    // unnoticed in a comparison.
    QStringList angezeigt() {
        QStringList namen;
        jet::Recordset& rs = *steuer(form()).Data1->Recordset();
        const int spalte = rs.fieldIndex(t(1028));
        for (long zeile = 0; zeile < rs.rowCount(); ++zeile)
            namen << rs.valueAt(zeile, spalte).toString();
        return namen;
    }

    // The name is set after record() so that a test can store any spelling, or Null by passing an
    // empty QVariant. The default situation has no double quote, so such a record matches check H
    // only if another text column has one.
    static Record satz(const QVariant& gespeichert, const QString& situation = "Urlaub") {
        Record r = record(2004, QStringLiteral("x"), situation);
        r.Dateiname = gespeichert;
        return r;
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and data row. It destroys the old run before the
    // next is built; assigning a new one to m_lauf would construct it while the old still existed.
    // Resetting an empty m_lauf does nothing.
    void cleanup() { m_lauf.reset(); }

    // The statements of the grid and of checks 2, D and H, word for word in
    // both languages: the album's names fill them, nothing else changes.
    void theStatementsInBothLanguages_data() {
        // The four statements in a row stand in the order in which the test calls the functions:
        // grid source, check 2, check D, check H.
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QStringList>("erwartet");
        // For year 2004 and the name +:\2004\a.jpg, instr gives 4, so check 2 leaves that record
        // out. In check D two Null names do form a group of two, but Null In (...) is not true, so
        // they stay out of the result. Check H does not look at Dateiname.
        QTest::newRow("German")
            << 0
            << QStringList{"Select * from Vadud ORDER BY Dateiname",
                           "SELECT Vadud.* From Vadud WHERE instr(1,Dateiname, Jahr)=0;",
                           "SELECT DISTINCTROW  Vadud.* From Vadud WHERE "
                           "(((Vadud.Dateiname) In (SELECT [Dateiname] FROM [Vadud] As "
                           "Tmp GROUP BY [Dateiname] HAVING Count(*)>1 ))) ORDER BY "
                           "Vadud.Dateiname;",
                           "SELECT Vadud.* From Vadud WHERE Situation Like '*\"*' OR Ort "
                           "Like '*\"*' OR Land Like '*\"*' OR Personen Like '*\"*' OR "
                           "Kommentar Like '*\"*' ORDER BY Dateiname;"};
        QTest::newRow("English")
            << 3000
            << QStringList{"Select * from EVadud ORDER BY filename",
                           "SELECT EVadud.* From EVadud WHERE instr(1,filename, year)=0;",
                           "SELECT DISTINCTROW  EVadud.* From EVadud WHERE (((EVadud.filename) In "
                           "(SELECT [filename] FROM [EVadud] As Tmp GROUP BY [filename] HAVING "
                           "Count(*)>1 ))) ORDER BY EVadud.filename;",
                           "SELECT EVadud.* From EVadud WHERE situation Like '*\"*' OR location "
                           "Like '*\"*' OR country Like '*\"*' OR people Like '*\"*' OR comment "
                           "Like '*\"*' ORDER BY filename;"};
    }
    void theStatementsInBothLanguages() {
        QFETCH(int, sprache);
        QFETCH(QStringList, erwartet);
        const albumdb::AlbumNames namen(sprache);
        namespace abfragen = maintenance::abfragen;
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // arguments of the QCOMPARE macro.
        QCOMPARE((QStringList{abfragen::standardDatensatzquelle(namen), abfragen::prüfen2(namen),
                              abfragen::prüfenD(namen), abfragen::prüfenH(namen)}),
                 erwartet);
    }

    void duplicatesStandTogether() {
        // The album already holds one record, stored as a.jpg, which pairs with A.JPG here.
        // Expected are 2 + 3 = 5 rows; b.jpg occurs once and drops out.
        starte({satz("+:\\2004\\A.JPG"), satz("+:\\2004\\b.jpg"), satz(QVariant()),
                satz(QVariant()), satz("+:\\2004\\c.jpg", "eins"), satz("+:\\2004\\c.jpg", "zwei"),
                satz("+:\\2004\\c.jpg", "drei")},
               {}, 2);
        // Taken before the click, because the check puts its own text in front of the existing
        // caption.
        const QString caption = steuer(form()).DBGrid1->Caption();
        form().ausführen([this] { form().btnprüfenD_Click(); });
        // Case alone makes no other name; Null names are never shown.
        const QStringList namen = angezeigt();
        // Compared in lower case because A.JPG and a.jpg sort as equal, which leaves their order
        // open. The next check makes sure that the stored spelling is still shown.
        QCOMPARE(namen.join('|').toLower(),
                 QStringLiteral("+:\\2004\\a.jpg|+:\\2004\\a.jpg|+:\\2004\\c.jpg|"
                                "+:\\2004\\c.jpg|+:\\2004\\c.jpg"));
        QVERIFY(namen.contains("+:\\2004\\A.JPG"));
        QCOMPARE(steuer(form()).lblFehler->text(), t(1449) + " " + t(1450));
        QCOMPARE(steuer(form()).DBGrid1->Caption(), t(1451) + caption);
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1452));
        QVERIFY(form().zustand().DuplikateAngezeigt);
        QVERIFY(!steuer(form()).DBGrid1->AllowUpdate());
        QVERIFY(steuer(form()).btnPrüfen1->isEnabled());
    }

    // Three records of one name: deleted down to one, each after a Yes to a
    // question that names it; No deletes nothing.
    void doubleClickDeletesAfterAQuestion() {
        // The three records share the name, so their different situations are the only way to tell
        // which one was deleted.
        starte({satz("+:\\2004\\c.jpg", "eins"), satz("+:\\2004\\c.jpg", "zwei"),
                satz("+:\\2004\\c.jpg", "drei")});
        form().ausführen([this] { form().btnprüfenD_Click(); });
        QCOMPARE(angezeigt().size(), 3);

        // Moves to the second row, so that the question and the deletion have to follow the
        // current record and not simply take the first.
        steuer(form()).Data1->Recordset()->MoveFirst();
        steuer(form()).Data1->Recordset()->MoveNext();
        script().answer(Answer::No);
        form().ausführen([this] { form().DBGrid1_DblClick(); });
        QCOMPARE(anzahl(folder(), "Dateiname='+:\\2004\\c.jpg'"), 3);
        const ScriptedDialogs::Shown frage = m_lauf->gezeigt().last();
        QCOMPARE(frage.buttons, platform::Buttons::YesNo);
        // The second button of a Yes/No question is No, so confirming without a choice deletes
        // nothing.
        QCOMPARE(frage.defaultButton, 2);
        QVERIFY(frage.text.startsWith(t(1483)));
        QVERIFY(frage.text.contains("+:\\2004\\c.jpg"));
        // Read after the No, while the record still exists. The value is needed again below to
        // show that the record named in the question is the one that went.
        const QString situation = steuer(form()).Data1->Recordset()->value("Situation").toString();
        QVERIFY(frage.text.contains(situation));

        script().answer(Answer::Yes);
        form().ausführen([this] { form().DBGrid1_DblClick(); });
        QCOMPARE(anzahl(folder(), "Dateiname='+:\\2004\\c.jpg'"), 2);
        QCOMPARE(anzahl(folder(), "Situation='" + situation + "'"), 0);
        QCOMPARE(angezeigt().size(), 2);

        script().answer(Answer::Yes);
        form().ausführen([this] { form().DBGrid1_DblClick(); });
        QCOMPARE(anzahl(folder(), "Dateiname='+:\\2004\\c.jpg'"), 1);
        // The last one is no duplicate any more.
        QVERIFY(angezeigt().isEmpty());
        // The same text appears when check H finds nothing. The double click that follows meets an
        // empty list and has no answer queued for it.
        QCOMPARE(steuer(form()).lblFehler->text(), t(1382));
        form().ausführen([this] { form().DBGrid1_DblClick(); });
        QCOMPARE(anzahl(folder(), "Dateiname='+:\\2004\\c.jpg'"), 1);
        // No, Yes and Yes have all been used up, so each of the three earlier double clicks did
        // ask.
        QCOMPARE(script().pendingAnswers(), 0);
    }

    // In read-only mode a double click deletes nothing and asks nothing: it
    // says why.
    void aDoubleClickInReadOnlyModeDeletesNothing() {
        // The permission is taken away during the set-up of the run, so the form is already in
        // read-only mode when the test begins.
        starte(
            {satz("+:\\2004\\c.jpg", "eins"), satz("+:\\2004\\c.jpg", "zwei")},
            [](const QString& f) {
                QVERIFY(::chmod(QFile::encodeName(albumfiles::albumFile(f)).constData(), 0444) ==
                        0);
            },
            1);
        QVERIFY(form().zustand().Lesemodus);
        form().ausführen([this] { form().btnprüfenD_Click(); });
        QCOMPARE(angezeigt().size(), 2);
        // Taken after the check has run, so that a difference can only come from the double click.
        const QByteArray vorher = fileBytes(albumfiles::albumFile(folder()));
        steuer(form()).Data1->Recordset()->MoveFirst();
        script().answer(Answer::Ok);
        form().ausführen([this] { form().DBGrid1_DblClick(); });
        QCOMPARE(m_lauf->boxen(),
                 QStringList{steuer(form()).Data1->DatabaseName + "\r\n" + t(1465)});
        QCOMPARE(angezeigt().size(), 2);
        QVERIFY(fileBytes(albumfiles::albumFile(folder())) == vorher);
    }

    // A user (not root) whose album has lost its write permission since the
    // start: a double click says why, as in read-only mode, and asks nothing.
    void aDoubleClickOnAWriteProtectedAlbumDeletesNothing() {
        // Root may write despite mode 0444, so this part runs as another user. QVERIFY returns
        // without a value and cannot be used in a lambda that returns int; the result number tells
        // which step failed, from 1 for loading to 5 for changed data.
        const int ergebnis = runAsNonRoot([] {
            Lauf lauf({satz("+:\\2004\\c.jpg", "eins"), satz("+:\\2004\\c.jpg", "zwei")});
            if (!lauf.geladen || lauf.form().zustand().Lesemodus)
                return 1;
            const QString album = albumfiles::albumFile(lauf.folder());
            // Done only after the form has loaded with Lesemodus off, so the double click itself
            // has to notice the missing permission.
            if (::chmod(QFile::encodeName(album).constData(), 0444) != 0)
                return 2;
            maintenance::Form1& f = lauf.form();
            f.ausführen([&] { f.btnprüfenD_Click(); });
            if (steuer(f).Data1->Recordset()->rowCount() != 2)
                return 3;
            const QByteArray vorher = fileBytes(album);
            steuer(f).Data1->Recordset()->MoveFirst();
            lauf.script.answer(Answer::Ok);
            f.ausführen([&] { f.DBGrid1_DblClick(); });
            // The list of boxes is compared first; first() is reached only when exactly one box
            // was shown.
            if (lauf.boxen() != QStringList{steuer(f).Data1->DatabaseName + "\r\n" + t(1465)} ||
                lauf.gezeigt().first().buttons != platform::Buttons::Ok)
                return 4;
            if (fileBytes(album) != vorher ||
                anzahl(lauf.folder(), "Dateiname='+:\\2004\\c.jpg'") != 2)
                return 5;
            return 0;
        });
        QCOMPARE(ergebnis, 0);
    }

    // After the reset the grid is no longer a list of duplicates, although both records still
    // share a name. The count of 3 is the two records given here plus the one the album already
    // holds.
    void aDoubleClickAfterAResetDeletesNothing() {
        starte({satz("+:\\2004\\c.jpg"), satz("+:\\2004\\c.jpg")});
        form().ausführen([this] { form().btnprüfenD_Click(); });
        form().ausführen([this] { form().btnReset_Click(); });
        QVERIFY(!form().zustand().DuplikateAngezeigt);
        form().ausführen([this] { form().DBGrid1_DblClick(); });
        QCOMPARE(anzahl(folder()), 3);
        QVERIFY(m_lauf->gezeigt().isEmpty());
    }

    // One record each has the quotes in Situation, Personen and Kommentar, and these three are
    // found, sorted by name. The fourth has them only in its file name and must not appear.
    void doubleQuotesInTheTextColumns() {
        Record imKommentar = satz("+:\\2004\\k.jpg");
        Record inPersonen = satz("+:\\2004\\p.jpg");
        inPersonen.Personen = QStringLiteral("Ina \"Bienchen\" Tom");
        starte({satz("+:\\2004\\s.jpg", "Fest \"Sommer\""), satz("+:\\2004\\\"d\".jpg"),
                imKommentar, inPersonen},
               {}, 1);
        // The comment is written by SQL once the album exists. Single quotes delimit the SQL text,
        // so the double quotes inside need no escaping.
        albumfiles::execute(folder(), "UPDATE Vadud SET Kommentar='{\\rtf1 sagte \"ja\"}' WHERE "
                                      "Dateiname='+:\\2004\\k.jpg'");
        const QString caption = steuer(form()).DBGrid1->Caption();
        form().ausführen([this] { form().btnPrüfenH_Click(); });
        QCOMPARE(angezeigt(),
                 (QStringList{"+:\\2004\\k.jpg", "+:\\2004\\p.jpg", "+:\\2004\\s.jpg"}));
        QCOMPARE(steuer(form()).lblFehler->text(), t(1453) + t(1454));
        // Unlike the list of duplicates, this one can be edited; the reset at the end takes that
        // away again.
        QVERIFY(steuer(form()).DBGrid1->AllowUpdate());
        QCOMPARE(steuer(form()).DBGrid1->Caption(), t(1455) + caption);
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1456));
        QVERIFY(form().zustand().HochkommasAngezeigt);
        form().ausführen([this] { form().btnReset_Click(); });
        QVERIFY(!steuer(form()).DBGrid1->AllowUpdate());
    }

    // An English album: both statements name its table and columns.
    void anEnglishAlbum() {
        // The last argument selects the English album. Check D runs straight after H with no reset
        // between, so it has to replace H's single row by the two records that share a name.
        m_lauf = std::make_unique<Lauf>(
            QList<Record>{satz("+:\\2004\\c.jpg", "Party \"Summer\""), satz("+:\\2004\\c.jpg")},
            std::function<void(const QString&)>{}, 0, true);
        QVERIFY(m_lauf->geladen);
        form().ausführen([this] { form().btnPrüfenH_Click(); });
        QCOMPARE(angezeigt(), QStringList{"+:\\2004\\c.jpg"});
        form().ausführen([this] { form().btnprüfenD_Click(); });
        QCOMPARE(angezeigt().size(), 2);
        QVERIFY(m_lauf->gezeigt().isEmpty());
    }

    // An empty result still counts as check H being shown, so HochkommasAngezeigt is set, but
    // editing stays off because there is no row to correct.
    void noDoubleQuotesKeepTheGridReadOnly() {
        starte({satz("+:\\2004\\\"d\".jpg")}, {}, 1);
        form().ausführen([this] { form().btnPrüfenH_Click(); });
        QVERIFY(angezeigt().isEmpty());
        QCOMPARE(steuer(form()).lblFehler->text(), t(1382));
        QVERIFY(!steuer(form()).DBGrid1->AllowUpdate());
        QVERIFY(form().zustand().HochkommasAngezeigt);
    }
};

// Supplies main with the application object that the form's widgets need. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PruefenDHTest)
#include "tst_pruefendh.moc"
