// Check 3: the walk over the program folder (album endings, order, links,
// hidden entries), the files without a record in the log and the follow-up
// lists, names that differ only in case, and the cancel question.

#include "pruvexfixture.h"

#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "maintenance/albumendungen.h"
#include "maintenance/dateierfassung.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/hakentabelle.h"
#include "maintenance/pruefbericht.h"
#include "maintenance/pruefen3lauf.h"
#include "maintenance/prueflog.h"
#include "scripteddialogs.h"
#include "settings/module1.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pruvexfixture;
using platform::Answer;

namespace {

// Makes the folders on the way as well. One byte is enough, since the check goes by names and does
// not need a real picture.
void datei(const QString& pfad) {
    QDir().mkpath(QFileInfo(pfad).path());
    QFile file(pfad);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(pfad));
    file.write("x");
}

// The log's lines after the header, without their CR LF.
QStringList befunde(const QString& folder) {
    // A log that cannot be read becomes a line of its own, so that a comparison fails with "<no
    // log>" and is not mistaken for a log without findings.
    const std::optional<QString> inhalt =
        maintenance::PrüfLog::lesen(maintenance::prüflogPfad(folder));
    if (!inhalt)
        return {QStringLiteral("<no log>")};
    QStringList zeilen = inhalt->split(QStringLiteral("\r\n"));
    // Date, check, database, empty line; the last line break ends the text.
    zeilen = zeilen.mid(4);
    // mid(4) of a short log is an empty list, on which last() must not be called.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// Gives the first column of each row as text, so a count comes back as a list with one entry, such
// as "11". Rows keep the order in which the database delivers them; a query without ORDER BY
// therefore also tests the order of the table.
QStringList tabelle(jet::Database& db, const QString& sql) {
    QStringList werte;
    jet::Recordset rs(db, sql, jet::RecordsetType::Snapshot);
    for (; !rs.isEOF(); rs.MoveNext())
        werte << rs.value(0).toString();
    return werte;
}

} // namespace

// The tests go from the parts to the whole: the endings, the walk and the comparison without a
// database, then the run without a window, then the button of a loaded window. Those that need the
// window call starte() first, which fills m_lauf; folder(), pfad(), form() and script()
// dereference it.
class Pruefen3Test : public QObject {
    Q_OBJECT
    std::unique_ptr<GeladenerLauf> m_lauf;

    QString folder() const { return m_lauf->folder(); }
    QString pfad(const QString& relativ) const { return folder() + QLatin1Char('/') + relativ; }
    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }

    // A loaded window over a good album (+:\2004\a.jpg) with further records.
    void starte(const QList<startupfixture::Record>& weitere = {},
                const QString& ini = QStringLiteral("-")) {
        m_lauf = std::make_unique<GeladenerLauf>(ini, weitere);
        QVERIFY(m_lauf->geladen);
    }

    // The line of a surplus file in the log.
    QString zeile(const QString& gespeichert) {
        // Built from the same text numbers and the database name the window shows, so it can be
        // compared in either language. It needs a loaded window.
        return t(2035) + gespeichert + t(1400) + steuer(form()).Data1->DatabaseName + t(1401);
    }

private Q_SLOTS:
    void cleanup() { m_lauf.reset(); }

    void theAlbumEndings_data() {
        // The last three characters decide, without a dot and without regard to case. So "x.jpeg"
        // counts by its PEG, and "x.mpeg" and "xjpg" count as well, while "x.mpeg4" ends in EG4
        // and does not.
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("zaehlt");
        QTest::newRow("x.jpg") << "x.jpg" << true;
        QTest::newRow("X.JPG") << "X.JPG" << true;
        QTest::newRow("x.jpeg by PEG") << "x.jpeg" << true;
        QTest::newRow("x.tiff by IFF") << "x.tiff" << true;
        QTest::newRow("x.mrsid by SID") << "x.mrsid" << true;
        QTest::newRow("x.fax.g3") << "x.fax.g3" << true;
        QTest::newRow("xjpg without a dot") << "xjpg" << true;
        QTest::newRow("x.mpeg by PEG") << "x.mpeg" << true;
        QTest::newRow("x.djvu") << "x.djvu" << true;
        QTest::newRow("x.wbmp") << "x.wbmp" << true;
        QTest::newRow("x.html") << "x.html" << false;
        QTest::newRow("x.mp3") << "x.mp3" << false;
        QTest::newRow("x.mpeg4") << "x.mpeg4" << false;
        QTest::newRow("x.txt") << "x.txt" << false;
        // G3 is an ending of two characters, so a name shorter than three can count. Shorter ones
        // must give false without reading before the start of the text.
        QTest::newRow("g3 alone") << "g3" << true;
        QTest::newRow("one character") << "g" << false;
        QTest::newRow("empty") << "" << false;
    }
    void theAlbumEndings() {
        QFETCH(QString, pfad);
        QFETCH(bool, zaehlt);
        QCOMPARE(maintenance::istAlbumDatei(pfad), zaehlt);
        // The walk hands over names with a folder before them, and the answer must be the same.
        // The empty name becomes "+:\2004\", which ends in a backslash and still does not count.
        QCOMPARE(maintenance::istAlbumDatei(QString(QStringLiteral("+:\\2004\\") + pfad)), zaehlt);
    }

    // Depth first, the files of a folder before its subfolders, both in name
    // order without case; links to folders are not followed, so a loop ends.
    void theWalkOrderLinksAndHiddenEntries() {
        QTemporaryDir dir;
        const QString w = dir.path();
        // Upper and lower case are mixed on purpose: in plain byte order "Sub2" would come before
        // "sub" and "Y.gif" would not be told apart from an order without case by itself.
        for (const char* name : {"b.jpg", "A.jpg", "c.html", "sub/z.gif", "sub/Y.gif", "Sub2/x.bmp",
                                 "sub/tief/t.png", ".hidden.jpg", ".versteckt/v.jpg"})
            datei(w + QLatin1Char('/') + QLatin1String(name));
        QTemporaryDir draussen;
        datei(draussen.path() + QStringLiteral("/fremd.jpg"));
        // A loop back to the root, a link out of the album, a link to a file.
        QVERIFY(QFile::link(w, w + QStringLiteral("/sub/schleife")));
        QVERIFY(QFile::link(draussen.path(), w + QStringLiteral("/aussen")));
        QVERIFY(QFile::link(w + QStringLiteral("/b.jpg"), w + QStringLiteral("/verweis.jpg")));
        // Its target does not exist, so there is no file to report, although the name has an album
        // ending.
        QVERIFY(QFile::link(w + QStringLiteral("/nichts.jpg"), w + QStringLiteral("/tot.jpg")));

        QStringList gefunden;
        QStringList pfade;
        QStringList ordner;
        maintenance::DateiErfassung erfassung;
        // The walk reports each file twice over: as the stored name with "+:\" and backslashes,
        // and as the path on disk.
        erfassung.datei = [&](const QString& gespeichert, const QString& p) {
            gefunden << gespeichert;
            pfade << p;
        };
        erfassung.ordnerBetreten = [&](const QString& o) { ordner << o; };
        erfassung.abbrechen = [] { return false; };
        QVERIFY(maintenance::dateienRekursivErfassen(w, erfassung));
        // A.jpg comes before b.jpg, and the link verweis.jpg is listed under its own name. Then
        // sub with its files, sub/tief below it, and last Sub2. c.html has no album ending, and
        // the hidden entries, the folder links and the dead link are absent.
        QCOMPARE(gefunden,
                 (QStringList{"+:\\A.jpg", "+:\\b.jpg", "+:\\verweis.jpg", "+:\\sub\\Y.gif",
                              "+:\\sub\\z.gif", "+:\\sub\\tief\\t.png", "+:\\Sub2\\x.bmp"}));
        QCOMPARE(pfade.first(), w + QStringLiteral("/A.jpg"));
        QCOMPARE(pfade.last(), w + QStringLiteral("/Sub2/x.bmp"));
        // The root itself is not announced, and neither are the two linked folders nor the hidden
        // one.
        QCOMPARE(ordner, (QStringList{w + QStringLiteral("/sub"), w + QStringLiteral("/sub/tief"),
                                      w + QStringLiteral("/Sub2")}));
    }

    // The cancel is asked after every file and every folder.
    void theWalkStopsWhereItIsCancelled() {
        QTemporaryDir dir;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "sub/d.jpg"})
            datei(dir.path() + QLatin1Char('/') + QLatin1String(name));
        QStringList gefunden;
        maintenance::DateiErfassung erfassung;
        erfassung.datei = [&](const QString& g, const QString&) { gefunden << g; };
        erfassung.ordnerBetreten = [](const QString&) {};
        // Becomes true as soon as the second file is noted. Were the question asked once per
        // folder, c.jpg would still be in the list.
        erfassung.abbrechen = [&] { return gefunden.size() == 2; };
        // False tells the caller that the walk was cut short and its list is incomplete.
        QVERIFY(!maintenance::dateienRekursivErfassen(dir.path(), erfassung));
        QCOMPARE(gefunden, (QStringList{"+:\\a.jpg", "+:\\b.jpg"}));
    }

    // The walk's order without case agrees with Qt's comparison without case,
    // on plain ASCII and beyond it.
    void theOrderWithoutCase_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("letters in other case") << "a.jpg"
                                               << "B.jpg";
        QTest::newRow("equal but for case") << "IMG_01.JPG"
                                            << "img_01.jpg";
        // The underscore (0x5F) lies between the capitals and the small letters. Folded to small
        // letters, "A" becomes 0x61 and the underscore comes first; folded to capitals it would
        // come last. This row and the next fix the direction of the folding.
        QTest::newRow("underscore against a capital") << "x_1"
                                                      << "xA1";
        QTest::newRow("capital Z against underscore") << "Z"
                                                      << "_";
        QTest::newRow("a prefix") << "abc"
                                  << "ab";
        QTest::newRow("empty") << ""
                               << "a";
        QTest::newRow("umlaut against a capital") << "\u00e4"
                                                  << "B";
        QTest::newRow("umlauts in other case") << "x\u00c4y"
                                               << "x\u00e4z";
        QTest::newRow("Greek in other case") << "\u03a3a"
                                             << "\u03c3b";
        // The two characters share their first UTF-16 unit and differ in the second, so the
        // comparison has to reach the second half of a pair.
        QTest::newRow("surrogate pairs") << "x\U0001F600"
                                         << "x\U0001F601";
        // The two capitals and small letters are equal once folded, so "b" against "a" decides and
        // the first text is the greater. Folding single UTF-16 units would miss this and decide by
        // the second unit, DC00 before DC28, with the opposite result.
        QTest::newRow("Deseret in other case") << "\U00010400b"
                                               << "\U00010428a";
    }
    void theOrderWithoutCase() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // A comparison promises just the sign of its result, not the number, so both sides are
        // reduced to -1, 0 or 1.
        const auto vorzeichen = [](int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; };
        // Both directions and a text against itself: a sort needs an order that turns its sign
        // round when the sides are swapped and calls equal texts equal.
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}, std::pair{a, a}})
            QCOMPARE(vorzeichen(maintenance::vergleichOhneFall(x, y)),
                     vorzeichen(x.compare(y, Qt::CaseInsensitive)));
    }

    // A tree with files that have records (one stored in other letter case),
    // surplus files, the programs' icons and files of other kinds.
    void theFilesWithoutARecord() {
        using startupfixture::record;
        // The record says "Ohne.JPG" while the file is ohne.jpg: letter case must not make it a
        // surplus file.
        starte({record(2005, QStringLiteral("Ohne.JPG")), record(2005, QStringLiteral("b.jpg"))});
        for (const char* name : {"2005/ohne.jpg", "2005/b.jpg", "2005/neu.gif", "frei.bmp",
                                 "MOUSE01.ICO", "miscA55.ico", "2005/magnify.ico", "G.ICO",
                                 "Weg.ico", "2005/notiz.txt", "2005/lied.mp3", "x.mpeg4", "x.mpeg"})
            datei(pfad(QLatin1String(name)));
        maintenance::Form1& f = form();
        // Left over from an earlier run. The list must be replaced, not added to, and the two
        // flags below must be cleared by the check.
        f.bericht().lstNachPrüfen3Aufnehmen = QStringList{"aus einem früheren Lauf"};
        f.zustand().DuplikateAngezeigt = true;
        f.zustand().HochkommasAngezeigt = true;

        steuer(f).btnPrüfen3->click();

        // The root's files come first, in order without case, then those of 2005. Weg.ico is
        // reported, as it is not one of the programs' icons; the four other .ico files are left
        // out, whatever their case or folder.
        const QStringList erwartet{"+:\\frei.bmp", "+:\\Weg.ico", "+:\\x.mpeg",
                                   "+:\\2005\\neu.gif"};
        QStringList zeilen;
        for (const QString& name : erwartet)
            zeilen << zeile(name);
        QCOMPARE(befunde(folder()), zeilen);
        QCOMPARE(f.bericht().lstNachPrüfen3Löschen, erwartet);
        // Both follow-up lists get the same names, since a surplus file can be either deleted or
        // taken into the album.
        QCOMPARE(f.bericht().lstNachPrüfen3Aufnehmen, erwartet);
        QVERIFY(f.bericht().FehlerGefunden);
        QCOMPARE(f.bericht().PrüfenNummer, t(1459));
        QCOMPARE(steuer(f).lblFehler->text(), t(1383) + maintenance::prüflogPfad(folder()));
        QCOMPARE(steuer(f).lblArbeitsfortschritt->text(), t(1402));
        QCOMPARE(steuer(f).txtVadudRootOrdner->text(), folder());
        QVERIFY(!f.zustand().DuplikateAngezeigt);
        QVERIFY(!f.zustand().HochkommasAngezeigt);
        QVERIFY(steuer(f).btnPrüfen1->isEnabled() && steuer(f).btnPrüfen3->isEnabled() &&
                steuer(f).btnPrüfen5->isEnabled());
        QVERIFY(!steuer(f).btnPrüfen3Abbrechen->isEnabled());
        QVERIFY(script().shown().isEmpty());
        // The scratch table holds every album file, the icons included.
        QCOMPARE(tabelle(*f.zustand().db, QStringLiteral("SELECT Count(*) FROM Temp_Haken")),
                 QStringList{"11"});
        QCOMPARE(tabelle(*f.zustand().db,
                         QStringLiteral("SELECT Merker FROM Temp_Haken WHERE Dateiname = "
                                        "'+:\\G.ICO'")),
                 QStringList{"0"});
    }

    // The walk and the join without the window: the surplus files become
    // findings in the walk's order; a cancelled walk writes its rows, leaves
    // no transaction open and reports nothing.
    void theRunOnItsOwn_data() {
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("to the end") << false;
        QTest::newRow("cancelled") << true;
    }
    void theRunOnItsOwn() {
        QFETCH(bool, abbrechen);
        QTemporaryDir dir;
        // The log gets a folder of its own, apart from the one being walked.
        QTemporaryDir logOrdner;
        const QString ordner = dir.path();
        startupfixture::makeGoodAlbum(ordner, 0);
        datei(ordner + QStringLiteral("/2004/b.jpg"));
        datei(ordner + QStringLiteral("/2005/c.gif"));
        resetRun(ordner);
        const auto db = jet::Database::open(ordner + QStringLiteral("/vadud.mdb"), {});

        maintenance::Prüfen3Lauf::Umgebung umgebung;
        umgebung.db = db.get();
        umgebung.namen = albumdb::AlbumNames(0);
        umgebung.appPath = ordner;
        // Counts the questions, so that a walk which never asks cannot pass the row without a
        // cancel.
        int gefragt = 0;
        umgebung.abbrechen = [&gefragt, abbrechen] {
            ++gefragt;
            return abbrechen;
        };
        maintenance::Prüfen3Lauf lauf(umgebung);
        // False for a cancelled walk. The caller must then not go on to befundeSchreiben().
        QCOMPARE(lauf.erfassen(), !abbrechen);
        QVERIFY(gefragt > 0);
        // Holds for both rows: the rows are written within a transaction, and a cancel must end it
        // as well, or later statements would fall into it.
        QVERIFY(!db->inTransaction());
        // The table stays open after a cancel too, and is closed at the end of the test in either
        // case.
        QVERIFY(lauf.hakenTabelle());
        if (!abbrechen) {
            // No ORDER BY: the rows lie in the table in the order of the walk, and the findings
            // below take their order from there.
            QCOMPARE(tabelle(*db, QStringLiteral("SELECT Dateiname FROM Temp_Haken")),
                     (QStringList{"+:\\2004\\a.jpg", "+:\\2004\\b.jpg", "+:\\2005\\c.gif"}));
            maintenance::PrüfBericht bericht;
            QVERIFY(bericht.Log.oeffnen(logOrdner.filePath(QStringLiteral("lauf.log"))));
            // Hands back the record set of the join still open, so it has to be closed before the
            // database. The log is closed before it is read, so that its last lines are on disk.
            const auto join = lauf.befundeSchreiben(bericht, QStringLiteral("album.mdb"));
            QVERIFY(bericht.Log.schliessen());
            const QStringList erwartet{"+:\\2004\\b.jpg", "+:\\2005\\c.gif"};
            QCOMPARE(bericht.lstNachPrüfen3Löschen, erwartet);
            QCOMPARE(bericht.lstNachPrüfen3Aufnehmen, erwartet);
            QVERIFY(bericht.FehlerGefunden);
            QCOMPARE(*maintenance::PrüfLog::lesen(logOrdner.filePath(QStringLiteral("lauf.log"))),
                     t(2035) + erwartet[0] + t(1400) + "album.mdb" + t(1401) + crlf + t(2035) +
                         erwartet[1] + t(1400) + "album.mdb" + t(1401) + crlf);
            join->close();
        } else {
            // The very first question is answered with yes, so the walk ends before it comes to
            // b.jpg. The star is the wildcard of the DAO dialect.
            QCOMPARE(tabelle(*db, QStringLiteral("SELECT Count(*) FROM Temp_Haken WHERE Dateiname "
                                                 "Like '*b.jpg'")),
                     QStringList{"0"});
        }
        lauf.hakenTabelle()->close();
        db->close();
    }

    // A second run over the table the first one left: rows of files that
    // stay are kept, new files get rows, the rows of files gone or renamed
    // in case go, Merker ends False, and the findings are those of the album
    // as it is now.
    void theScratchTableOfASecondRun_data() {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QStringList>("zeilen");
        // The expected rows are listed in order without case, the order the test sorts the table
        // into: "+:\2005\d.png" therefore stands between c.gif and frei.bmp.
        const QString a = QStringLiteral("+:\\2004\\a.jpg");
        const QString b = QStringLiteral("+:\\2005\\b.jpg");
        const QString c = QStringLiteral("+:\\2005\\c.gif");
        const QString frei = QStringLiteral("+:\\frei.bmp");
        QTest::newRow("nothing changed") << "" << QStringList{a, b, c, frei};
        QTest::newRow("a file added")
            << "dazu" << QStringList{a, b, c, QStringLiteral("+:\\2005\\d.png"), frei};
        QTest::newRow("a file removed") << "weg" << QStringList{a, b, frei};
        // The table takes c.gif and C.GIF for the same name, so the new name cannot simply be
        // added beside the old row; that one has to give way.
        QTest::newRow("a file renamed in case")
            << "umbenannt" << QStringList{a, b, QStringLiteral("+:\\2005\\C.GIF"), frei};
        QTest::newRow("a row with Merker set") << "merker" << QStringList{a, b, c, frei};
    }
    void theScratchTableOfASecondRun() {
        QFETCH(QString, aenderung);
        QFETCH(QStringList, zeilen);
        starte({startupfixture::record(2005, QStringLiteral("b.jpg"))});
        for (const char* name : {"2005/b.jpg", "2005/c.gif", "frei.bmp"})
            datei(pfad(QLatin1String(name)));
        maintenance::Form1& f = form();
        // The first run fills the table whose rows the second run has to bring up to date.
        steuer(f).btnPrüfen3->click();

        // The change falls between the two runs. For the first row the text is empty, no branch
        // applies and the second run meets the same files. For "merker" the 1 is the number of
        // rows changed, which proves that the row was there.
        if (aenderung == QStringLiteral("dazu"))
            datei(pfad(QStringLiteral("2005/d.png")));
        else if (aenderung == QStringLiteral("weg"))
            QVERIFY(QFile::remove(pfad(QStringLiteral("2005/c.gif"))));
        else if (aenderung == QStringLiteral("umbenannt"))
            QVERIFY(QFile::rename(pfad(QStringLiteral("2005/c.gif")),
                                  pfad(QStringLiteral("2005/C.GIF"))));
        else if (aenderung == QStringLiteral("merker"))
            QCOMPARE(
                f.zustand().db->execute(QStringLiteral("UPDATE Temp_Haken SET Merker = True WHERE "
                                                       "Dateiname = '+:\\2005\\c.gif'")),
                1);
        steuer(f).btnPrüfen3->click();

        QStringList inTabelle =
            tabelle(*f.zustand().db, QStringLiteral("SELECT Dateiname FROM Temp_Haken"));
        // A row added by the second run may lie behind the older ones, so here the set of rows
        // counts, not their order.
        inTabelle.sort(Qt::CaseInsensitive);
        QCOMPARE(inTabelle, zeilen);
        QCOMPARE(tabelle(*f.zustand().db,
                         QStringLiteral("SELECT Count(*) FROM Temp_Haken WHERE Merker <> False")),
                 QStringList{"0"});
        // The expected findings follow from the rows: taking away a.jpg and b.jpg, which have
        // records, leaves c.gif and frei.bmp when nothing changed.
        QStringList ohneDatensatz = zeilen;
        ohneDatensatz.removeAll(QStringLiteral("+:\\2004\\a.jpg"));
        ohneDatensatz.removeAll(QStringLiteral("+:\\2005\\b.jpg"));
        QStringList gemeldet = f.bericht().lstNachPrüfen3Löschen;
        gemeldet.sort(Qt::CaseInsensitive);
        QCOMPARE(gemeldet, ohneDatensatz);
        QCOMPARE(befunde(folder()).size(), ohneDatensatz.size());
    }

    void anAlbumWithoutSurplusFiles_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("log");
        QTest::newRow("German") << "-"
                                << "pruef.log";
        QTest::newRow("English") << "1"
                                 << "check.log";
    }
    void anAlbumWithoutSurplusFiles() {
        QFETCH(QString, ini);
        QFETCH(QString, log);
        starte({}, ini);
        // One of the programs' icons, here in small letters. It gets no line in the log, so the
        // album counts as having no surplus files.
        datei(pfad(QStringLiteral("mouse01.ico")));
        steuer(form()).btnPrüfen3->click();
        // The language decides the log's name, and befunde() below reads that same path.
        QCOMPARE(maintenance::prüflogPfad(folder()), pfad(log));
        // A check without findings still writes a log, with one line that says so.
        QCOMPARE(befunde(folder()), QStringList{t(1382)});
        QCOMPARE(steuer(form()).lblFehler->text(), t(1382));
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1402));
        QVERIFY(!form().bericht().FehlerGefunden);
        QVERIFY(form().bericht().lstNachPrüfen3Löschen.isEmpty());
        QVERIFY(form().bericht().lstNachPrüfen3Aufnehmen.isEmpty());
    }

    // Two files whose names differ only in case cannot both have a row of a
    // table that compares names without case: one keeps the row, the other
    // is reported. The one a record shows is never reported.
    void namesThatDifferOnlyInCase_data() {
        QTest::addColumn<QString>("record"); // "" none
        QTest::addColumn<QStringList>("gemeldet");
        QTest::newRow("record for the lower case file")
            << "a.jpg" << QStringList{"+:\\2005\\A.JPG"};
        QTest::newRow("record for the upper case file")
            << "A.JPG" << QStringList{"+:\\2005\\a.jpg"};
        // Without a record neither file is covered, so both are reported, the one that got the row
        // and the one that did not.
        QTest::newRow("no record") << "" << QStringList{"+:\\2005\\A.JPG", "+:\\2005\\a.jpg"};
    }
    void namesThatDifferOnlyInCase() {
        QFETCH(QString, record);
        QFETCH(QStringList, gemeldet);
        QList<startupfixture::Record> weitere;
        if (!record.isEmpty())
            weitere << startupfixture::record(2005, record);
        starte(weitere);
        // The test needs a file system that tells a.jpg from A.JPG, as it must hold both at once.
        datei(pfad(QStringLiteral("2005/a.jpg")));
        datei(pfad(QStringLiteral("2005/A.JPG")));
        steuer(form()).btnPrüfen3->click();
        // The name the table refuses must not reach the user as a database error. The texts are
        // given out if a box did appear.
        QVERIFY2(script().shown().isEmpty(), qPrintable(script().texts().join(u'|')));
        QStringList gemeldetSortiert = form().bericht().lstNachPrüfen3Löschen;
        // Sorted by character code, so "A.JPG" stands before "a.jpg" as in the expected lists.
        // Without this the order would depend on which file was met first.
        gemeldetSortiert.sort();
        QCOMPARE(gemeldetSortiert, gemeldet);
        QCOMPARE(befunde(folder()).size(), gemeldet.size());
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1402));
    }

    // A stored name longer than the album's 255 characters can have no
    // record: it is reported, and the walk goes on.
    void aNameTooLongForARecord() {
        starte();
        // With "+:\" before it the stored name has 3 + 200 + 1 + 64 = 268 characters. It is split
        // between folder and file so that neither part goes beyond the 255 that file systems
        // commonly allow for one name.
        const QString lang =
            QString(200, u'o') + QStringLiteral("/") + QString(60, u'n') + QStringLiteral(".jpg");
        datei(pfad(lang));
        datei(pfad(QStringLiteral("z.jpg")));
        steuer(form()).btnPrüfen3->click();
        QString gespeichert = QStringLiteral("+:\\") + lang;
        gespeichert.replace(u'/', u'\\');
        // z.jpg lies in the root and is met before the folder. The long name follows in the walk's
        // order and is given in full, not cut to the column's length.
        QCOMPARE(form().bericht().lstNachPrüfen3Löschen,
                 (QStringList{QStringLiteral("+:\\z.jpg"), gespeichert}));
    }

    // The cancel question during the walk: No goes on, Yes ends the check
    // without a log.
    void theCancelQuestion_data() {
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("No: the check goes on") << false;
        QTest::newRow("Yes: no log") << true;
    }
    void theCancelQuestion() {
        QFETCH(bool, abbrechen);
        starte();
        for (const char* name : {"2005/a.jpg", "2006/b.jpg", "2007/c.jpg"})
            datei(pfad(QLatin1String(name)));
        const QString log = maintenance::prüflogPfad(folder());
        {
            QFile vorher(log);
            QVERIFY(vorher.open(QIODevice::WriteOnly));
            // A log from before: whether it is still there afterwards tells if the check wrote a
            // new one.
            vorher.write("vorher\r\n");
        }
        maintenance::Form1& f = form();
        // Both lists and the label start with old content, so that the checks below can tell what
        // is cleared at the start from what is replaced at the end.
        f.bericht().lstNachPrüfen3Löschen = QStringList{"alt"};
        f.bericht().lstNachPrüfen3Aufnehmen = QStringList{"alt"};
        steuer(f).lblFehler->setText(QStringLiteral("alt"));
        script().answer(abbrechen ? Answer::Yes : Answer::No);
        // The click comes while the walk lets the window's events through.
        bool gedrückt = false;
        // Fires when events are next handled, which happens inside the click below, as that does
        // not return until the check is over. The button's state is noted first, because click()
        // on a disabled button does nothing and the test would then miss the question without
        // saying why.
        QTimer::singleShot(0, &f, [&] {
            gedrückt = steuer(f).btnPrüfen3Abbrechen->isEnabled();
            steuer(f).btnPrüfen3Abbrechen->click();
        });
        steuer(f).btnPrüfen3->click();
        QVERIFY(gedrückt);

        QCOMPARE(script().shown().size(), 1);
        const ScriptedDialogs::Shown& frage = script().shown().first();
        QCOMPARE(frage.text, t(1457));
        QCOMPARE(frage.title, t(1458));
        QCOMPARE(frage.buttons, platform::Buttons::YesNo);
        QCOMPARE(frage.icon, platform::Icon::Question);
        // The second of Yes and No, so Enter alone does not cancel the check.
        QCOMPARE(frage.defaultButton, 2);
        QCOMPARE(f.zustand().AbbruchPrüfen3, abbrechen);
        QVERIFY(!steuer(f).btnPrüfen3Abbrechen->isEnabled());
        QVERIFY(steuer(f).btnPrüfen3->isEnabled() && steuer(f).btnPrüfen4->isEnabled());
        if (abbrechen) {
            QCOMPARE(maintenance::PrüfLog::lesen(log).value_or(QString()),
                     QStringLiteral("vorher\r\n"));
            // The list for deleting is emptied when the check starts, while the one for adding is
            // set with the findings and so keeps its old entry after a cancel.
            QVERIFY(f.bericht().lstNachPrüfen3Löschen.isEmpty());
            QCOMPARE(f.bericht().lstNachPrüfen3Aufnehmen, QStringList{"alt"});
            QVERIFY(steuer(f).lblFehler->text().isEmpty());
            // The progress line stays as the walk left it, since the text for a finished check is
            // not set.
            QVERIFY(
                steuer(f).lblArbeitsfortschritt->text().startsWith(QStringLiteral("Rekursive ")));
        } else {
            // One finding for each of the three files: the question in the middle of the walk made
            // it neither skip nor repeat one.
            QCOMPARE(f.bericht().lstNachPrüfen3Löschen.size(), 3);
            QCOMPARE(f.bericht().lstNachPrüfen3Aufnehmen, f.bericht().lstNachPrüfen3Löschen);
            QCOMPARE(steuer(f).lblArbeitsfortschritt->text(), t(1402));
            QCOMPARE(befunde(folder()).size(), 3);
        }
    }

    // The table comes with the album; one that lost it gets it back.
    void aMissingScratchTableIsMadeAgain() {
        starte();
        // Done after the load, so the check itself has to notice that the table is gone and make
        // it before writing.
        form().zustand().db->execute(QStringLiteral("DROP TABLE Temp_Haken"));
        datei(pfad(QStringLiteral("neu.jpg")));
        steuer(form()).btnPrüfen3->click();
        QCOMPARE(form().bericht().lstNachPrüfen3Löschen, QStringList{"+:\\neu.jpg"});
    }

    // The scratch table takes each name once, without case, and hands back
    // what it cannot hold (a name its comparison takes for one with a row, a
    // name too long) in the order the names came, though its rows go in by
    // the hundred: on an empty table and on one with the last run's rows.
    // The rows keep the names' order.
    void theScratchTableRefusesInOrder_data() {
        QTest::addColumn<bool>("leer");
        QTest::newRow("empty table") << true;
        QTest::newRow("table of the last run") << false;
    }
    void theScratchTableRefusesInOrder() {
        QFETCH(bool, leer);
        QTemporaryDir dir;
        auto db =
            jet::Database::create(dir.filePath(QStringLiteral("vadud.mdb")), jet::Dialect::Dao);
        // Creates the scratch table alone. The class under test gets its table and column names
        // from outside and needs no album around it.
        db->execute(albumdb::tempHookDdl(0));
        const QString T = QStringLiteral("Temp_Haken");
        const QString D = QStringLiteral("Dateiname");
        const QString M = QStringLiteral("Merker");
        const QString alt = QStringLiteral("+:\\alt.jpg");
        if (!leer) {
            // A run before this one leaves a row for alt. The braces end that object before the
            // next one works on the same table.
            maintenance::HakenTabelle vorher(*db, T, D, M);
            vorher.aufnehmen(alt);
            QVERIFY(vorher.schreiben().isEmpty());
        }
        // On the table of the last run this name already has its row, which must be kept and not
        // count as refused.
        QStringList namen{alt};
        QStringList abgewiesen;
        for (int i = 0; i < 450; ++i) {
            namen << QStringLiteral("+:\\n%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
            // At i = 150 the entry at index 50 is n049, since alt takes index 0, so "+:\N049.JPG"
            // is refused. At i = 420 two extra names have come in before index 320, which makes it
            // n317.
            if (i == 150 || i == 420) {
                // One batch's row, and one of the rest that follows the last
                // full batch, each taken without case for a name before it.
                namen << namen.at(i - 100).toUpper();
                abgewiesen << namen.last();
            }
            // 3 + 260 = 263 characters, more than the column holds.
            if (i == 180 || i == 430) {
                namen << QStringLiteral("+:\\") + QString(260, u'x');
                abgewiesen << namen.last();
            }
        }
        // The last name of all clashes with the first one, so the comparison must reach back over
        // every batch, and on the filled table to the row of the earlier run.
        namen << alt.toUpper();
        abgewiesen << namen.last();

        // The rows are written within the caller's transaction. Refused names must not end it, or
        // the commit below would have nothing to commit.
        db->beginTrans();
        maintenance::HakenTabelle haken(*db, T, D, M);
        for (const QString& name : std::as_const(namen))
            haken.aufnehmen(name);
        // Five names come back: two in other case, two too long, and alt. They come in the order
        // in which they were given, not sorted by the reason for refusing them.
        QCOMPARE(haken.schreiben(), abgewiesen);
        db->commitTrans();

        // removeOne() goes by letter case, so it takes out "+:\N049.JPG" and leaves "+:\n049.jpg",
        // the spelling that came first and has the row. 456 names less 5 leave 451 rows.
        QStringList zeilen = namen;
        for (const QString& name : std::as_const(abgewiesen))
            zeilen.removeOne(name);
        QCOMPARE(tabelle(*db, QStringLiteral("SELECT Dateiname FROM Temp_Haken")), zeilen);
    }

    // The scratch table is written: a run that holds the album read-only
    // says so and checks nothing.
    void aReadOnlyRunCannotCheck() {
        starte();
        // Set after the load, as if the album were held read-only. The button must look at it when
        // clicked.
        form().zustand().Lesemodus = true;
        script().answer(Answer::Ok);
        steuer(form()).btnPrüfen3->click();
        QCOMPARE(script().texts(), QStringList{t(1583)});
        QVERIFY(steuer(form()).btnPrüfen3->isEnabled());
        // The refusal comes before the log is begun, so no file is left that could be taken for a
        // result.
        QVERIFY(!QFileInfo::exists(maintenance::prüflogPfad(folder())));
    }
};

// The moc code for the class above has to be included after it, because the class is declared in a
// .cpp.
QTEST_MAIN(Pruefen3Test)
#include "tst_pruefen3.moc"
