// Check 2 (the year not in the stored name) and its follow-up, the move of
// each reported file into the folder of its year, with the dialog for a
// name already taken there.

#include "modalhilfe.h"
#include "nonroot.h"
#include "pruefenhilfe.h"
#include "pruvexfixture.h"

#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/duplikatname.h"
#include "maintenance/form1.h"
#include "maintenance/loglesen.h"
#include "maintenance/pruefabfragen.h"
#include "maintenance/pruefbericht.h"
#include "maintenance/pruefen2lauf.h"
#include "maintenance/prueflog.h"
#include "scripteddialogs.h"
#include "settings/module1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pruvexfixture;
using namespace pruefenhilfe;
using platform::Answer;

namespace {

// Splits the log at CR LF and drops its first four lines, the header, so what remains is one entry
// per finding. Latin-1 turns each byte into one character, so no byte is lost in decoding and
// umlauts compare as they were written.
QStringList befunde(const QString& folder) {
    QStringList zeilen =
        QString::fromLatin1(fileBytes(maintenance::prüflogPfad(folder))).split("\r\n");
    zeilen = zeilen.mid(4);
    // The last line break leaves an empty piece after the split, which would count as a finding. A
    // log of fewer than four lines gives an empty list at mid(4), hence the test before last().
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// Used for the content of moved files: each test writes a distinct text, so the content tells
// which of two files of the same name now lies at a path.
QString inhalt(const QString& pfad) {
    return QString::fromLatin1(fileBytes(pfad));
}

} // namespace

// Each test builds its own Lauf, with its own album folder and scripted answers, and cleanup()
// drops it again. The two walks "on their own" and the refused move do without m_lauf and make
// their own folder, so folder(), form() and script() must not be used there.
class Pruefen2Test : public QObject {
    Q_OBJECT
    std::unique_ptr<Lauf> m_lauf;

    // These three dereference m_lauf, so they hold only after starte(), or after a test has set
    // m_lauf itself.
    QString folder() const { return m_lauf->folder(); }
    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }

    // The further records join those of the good album, and dateien gets the folder to lay out the
    // files that belong to them. A record may be given without its file, as the tests of the check
    // alone do.
    void starte(const QList<Record>& weitere,
                const std::function<void(const QString&)>& dateien = {}, int jaBeimStart = 0) {
        m_lauf = std::make_unique<Lauf>(weitere, dateien, jaBeimStart);
        QVERIFY(m_lauf->geladen);
    }

    // Check 2, then the move from the log viewer; the closing message is
    // answered and returned.
    QString verschieben() {
        // The check has to run first: the viewer is opened on its result, and the move takes the
        // files it reported.
        form().ausführen([this] { form().btnPrüfen2_Click(); });
        maintenance::LogLesen viewer(form(), &form());
        if (!viewer.Form_Load())
            return QStringLiteral("no log viewer");
        viewer.show();
        // The click does not return until its message boxes are answered, so the answer must be
        // queued beforehand. Answers a test queued earlier are used up first, and this one is left
        // for the closing message.
        script().answer(Answer::Ok);
        // Boxes from the start or from the check are already in the list. Without this count an
        // old one could be returned as the closing message.
        const int vorher = int(m_lauf->gezeigt().size());
        form().ausführen([&viewer] { viewer.btnPrüfen2Dateienverschieben_Click(); });
        if (m_lauf->gezeigt().size() <= vorher)
            return QStringLiteral("no closing message");
        // The move is expected to close the viewer itself. The texts returned here for a failed
        // step differ from the closing message, so the caller's comparison shows which step went
        // wrong.
        if (viewer.isVisible())
            return QStringLiteral("the viewer stayed");
        return m_lauf->gezeigt().last().text;
    }

    // Takes a ready record and replaces its names, so that year and stored name can disagree. The
    // short name is what follows the last backslash: "+:\2003\b.jpg" gives "b.jpg". Without a
    // backslash lastIndexOf() is -1 and mid(0) keeps the whole text, so an empty name stays empty.
    static Record satz(int jahr, const QString& gespeichert) {
        Record r = record(jahr, QStringLiteral("x"));
        r.Dateiname = gespeichert;
        r.DateinameKurz = gespeichert.mid(gespeichert.lastIndexOf('\\') + 1);
        return r;
    }

private Q_SLOTS:
    // Runs after a failed test too. The failure injector is global to the process, so one left set
    // would make the next test's statements fail. It goes first, so that tearing down the run
    // meets a working database.
    void cleanup() {
        jet::setFailureInjector({});
        m_lauf.reset();
    }

    void whichRecordsAreReported() {
        // A null year and a null name, not a zero or an empty text: neither can be compared, and
        // neither record is reported.
        Record ohneJahr = satz(2004, "+:\\2003\\c.jpg");
        ohneJahr.Jahr = QVariant();
        Record ohneName = satz(2004, "");
        ohneName.Dateiname = QVariant();
        // Of the five only b.jpg is a finding. "Fest_2004.jpg" holds 2004 although its folder is
        // 2003, and the year 200 is found inside "2003", because the year is looked for as a piece
        // of text anywhere in the stored name.
        starte({satz(2004, "+:\\2003\\Fest_2004.jpg"), satz(2004, "+:\\2003\\b.jpg"),
                satz(200, "+:\\2003\\d.jpg"), ohneJahr, ohneName},
               {}, 2);
        form().ausführen([this] { form().btnPrüfen2_Click(); });
        QCOMPARE(befunde(folder()), QStringList{"Jahr: 2004 Die Datei  +:\\2003\\b.jpg" + t(1399)});
        QVERIFY(form().bericht().FehlerGefunden);
        QCOMPARE(form().bericht().PrüfenNummer, t(1444));
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1384));
        // After the check the window's record set holds the findings instead of the whole album,
        // here the one record of b.jpg.
        QCOMPARE(form().zustand().rst->RecordCount(), 1L);
        QVERIFY(steuer(form()).btnPrüfen2->isEnabled());
    }

    // An English album: the query names the English table and columns, the
    // log the English texts; the move writes the English columns.
    void anEnglishAlbum() {
        // Built here and not through starte(), which does not pass on the last argument, the one
        // that makes the album English.
        m_lauf = std::make_unique<Lauf>(
            QList<Record>{satz(2004, "+:\\2003\\m.jpg")},
            [](const QString& folder) { datei(folder, "2003/m.jpg", "m"); }, 0, true);
        QVERIFY(m_lauf->geladen);
        form().ausführen([this] { form().btnPrüfen2_Click(); });
        QCOMPARE(form().bericht().PrüfenNummer, QStringLiteral("Check2"));
        QCOMPARE(befunde(folder()), QStringList{"year: 2004 The file +:\\2003\\m.jpg" + t(1399)});
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1384));
        // Runs the check a second time before it moves. Its result is not looked at, since the
        // file and the record below show whether the move took place.
        verschieben();
        QVERIFY(QFile::exists(folder() + "/2004/m.jpg"));
        // A second connection beside the window's own, opened read-only so that looking at the
        // record cannot change the album.
        jet::OpenOptions lesen;
        lesen.readOnly = true;
        const auto db = jet::Database::open(albumfiles::albumFile(folder()), lesen);
        {
            // The braces end the record set's life before the database under it is closed.
            jet::Recordset rs(*db,
                              "SELECT FilenameShort FROM EVadud WHERE filename='+:\\2004\\m.jpg'");
            QVERIFY(!rs.isEOF());
            QCOMPARE(rs.value(0).toString(), QStringLiteral("m.jpg"));
        }
        db->close();
    }

    void everyNameHoldsItsYear() {
        // Without further records the album has +:\2004\a.jpg of the year 2004. The log then holds
        // a single line saying that nothing was found, not an empty list.
        starte({});
        form().ausführen([this] { form().btnPrüfen2_Click(); });
        QCOMPARE(befunde(folder()), QStringList{t(1382)});
        QVERIFY(!form().bericht().FehlerGefunden);
        QCOMPARE(steuer(form()).lblFehler->text(), t(1382));
    }

    void progressOfManyFindings() {
        QList<Record> viele;
        // The number is padded to three digits, so the names run from n000.jpg to n249.jpg, all in
        // folder 2003 with the year 2004: each of them is a finding.
        for (int i = 0; i < 250; ++i)
            viele << satz(2004,
                          QStringLiteral("+:\\2003\\n%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        starte(viele, {}, 1);
        form().ausführen([this] { form().btnPrüfen2_Click(); });
        QCOMPARE(befunde(folder()).size(), 250);
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1384));
        // SatzNummer is the number of the next record, not of the last one. It starts at 1 and
        // goes up after each finding, so 250 findings end at 251.
        QCOMPARE(form().bericht().SatzNummer, 251L);
    }

    void theMoveIntoTheYearFolder() {
        // One record for each outcome: a plain move into an existing folder, a move out of a
        // subfolder, and a year whose folder is missing.
        starte({satz(2004, "+:\\2003\\m.jpg"), satz(2005, "+:\\2003\\Urlaub\\b.jpg"),
                satz(2006, "+:\\2003\\c.jpg")},
               [](const QString& folder) {
                   datei(folder, "2003/m.jpg", "m aus 2003");
                   datei(folder, "2003/Urlaub/b.jpg", "b");
                   datei(folder, "2003/c.jpg", "c");
                   QDir().mkpath(folder + "/2005");
               });
        // 2004 exists (the good album's folder); 2006 does not.
        const QString meldung = verschieben();
        // c.jpg was left behind, yet the message is the same two texts and names no file: a
        // missing year folder is passed over without a word.
        QCOMPARE(meldung, t(1415) + "\r\n" + t(1416));
        QCOMPARE(inhalt(folder() + "/2004/m.jpg"), QStringLiteral("m aus 2003"));
        QVERIFY(!QFile::exists(folder() + "/2003/m.jpg"));
        // Both columns must follow the file. a.jpg, which was in 2004 from the start, keeps its
        // record as it was.
        QCOMPARE(werte(folder(), "Dateiname", "Jahr=2004"),
                 (QVariantList{"+:\\2004\\a.jpg", "+:\\2004\\m.jpg"}));
        QCOMPARE(werte(folder(), "DateinameKurz", "Jahr=2004"), (QVariantList{"a.jpg", "m.jpg"}));
        // Subfolders below the year are dropped.
        QVERIFY(QFile::exists(folder() + "/2005/b.jpg"));
        QCOMPARE(werte(folder(), "Dateiname", "Jahr=2005"), QVariantList{"+:\\2005\\b.jpg"});
        // No folder 2006: nothing changes.
        QVERIFY(QFile::exists(folder() + "/2003/c.jpg"));
        QCOMPARE(werte(folder(), "Dateiname", "Jahr=2006"), QVariantList{"+:\\2003\\c.jpg"});
        QVERIFY(!QFileInfo::exists(folder() + "/2006"));
        // The main window shows the whole album again.
        QCOMPARE(form().zustand().rst->source(),
                 maintenance::abfragen::standardDatensatzquelle(
                     albumdb::AlbumNames(settings::module1().Sprache)));
    }

    // The first record of the good album is +:\2004\a.jpg: a second a.jpg
    // that belongs into 2004 clashes with it.
    void aNameTakenInTheYearFolder_data() {
        QTest::addColumn<QString>("eingabe"); // typed names, one per showing; "-" cancels
        QTest::addColumn<QString>("ziel");    // where b ends up ("" stays)
        QTest::addColumn<int>("meldungen");   // boxes of the dialog besides the closing one
        QTest::newRow("renamed") << "a_2.jpg"
                                 << "2004/a_2.jpg" << 0;
        QTest::newRow("cancelled") << "-"
                                   << "" << 0;
        // Seven names go into one showing of the dialog. The first six are refused with a box
        // each, and the seventh is accepted without one, hence 6.
        QTest::newRow("the same name again, then another")
            << "a.jpg|A.JPG|a/b.jpg|a:b.jpg|a\"b.jpg|..|a_3.jpg"
            << "2004/a_3.jpg" << 6;
    }
    void aNameTakenInTheYearFolder() {
        QFETCH(QString, eingabe);
        QFETCH(QString, ziel);
        QFETCH(int, meldungen);
        starte({satz(2004, "+:\\2003\\a.jpg")},
               [](const QString& folder) { datei(folder, "2003/a.jpg", "das neue a"); });
        // Read before the move, so that the comparison afterwards notices an overwritten file even
        // if a file of that name still exists.
        const QByteArray vorhanden = fileBytes(folder() + "/2004/a.jpg");
        // One OK for each refusal box. They must be queued before verschieben() adds its own for
        // the closing message, because answers are used in order.
        for (int i = 0; i < meldungen; ++i)
            script().answer(Answer::Ok);
        QStringList namen = eingabe.split('|');
        // Has to exist before the move starts: the dialog is modal, so the move waits inside it
        // and only this callback can operate it. The cast relies on the window name given here.
        BeiModal dialog(QStringLiteral("DuplikatName"), [&](QWidget* w) {
            auto* d = static_cast<maintenance::DuplikatName*>(w);
            QCOMPARE(d->windowTitle(), t(1305));
            QCOMPARE(d->lblDuplikatName->text(), folder() + "/2004/a.jpg");
            QCOMPARE(d->txtManuellerName->text(), QStringLiteral("a.jpg"));
            // A refused name leaves the dialog open, so the loop types the next one into the same
            // window. An accepted name or a cancel ends it, which is why both stand last in their
            // rows.
            for (const QString& name : std::as_const(namen)) {
                if (name == u"-") {
                    d->btnAbbrechen->click();
                    return;
                }
                d->txtManuellerName->setText(name);
                d->btnOK->click();
            }
        });
        const QString meldung = verschieben();
        // The refusals do not open the dialog again: seven names still count as one showing.
        QCOMPARE(dialog.anzahl, 1);
        QVERIFY2(meldung.startsWith(t(1415)), qPrintable(meldung));
        // The file already in 2004 is untouched, whatever happened.
        QCOMPARE(fileBytes(folder() + "/2004/a.jpg"), vorhanden);
        const QStringList boxen = m_lauf->boxen();
        if (meldungen == 6) {
            // "a.jpg" and "A.JPG" both count as the taken name, as letter case makes no
            // difference. The other four hold a slash, a colon or a quotation mark, or are "..",
            // and get the text for a name that cannot be used.
            QCOMPARE(boxen.mid(0, 6),
                     (QStringList{"Es ist immer noch ein Dateiname der zum Duplikat führen würde",
                                  "Es ist immer noch ein Dateiname der zum Duplikat führen würde",
                                  t(1367), t(1367), t(1367), t(1367)}));
        }
        if (ziel.isEmpty()) {
            QCOMPARE(inhalt(folder() + "/2003/a.jpg"), QStringLiteral("das neue a"));
            QCOMPARE(anzahl(folder(), "Dateiname='+:\\2003\\a.jpg'"), 1);
        } else {
            QCOMPARE(inhalt(folder() + "/" + ziel), QStringLiteral("das neue a"));
            // Cuts off the five characters of "2004/", so "2004/a_2.jpg" leaves "a_2.jpg", the
            // short name the record must now have.
            const QString name = ziel.mid(5);
            QCOMPARE(werte(folder(), "DateinameKurz", "Dateiname='+:\\2004\\" + name + "'"),
                     QVariantList{name});
            QVERIFY(!QFile::exists(folder() + "/2003/a.jpg"));
        }
    }

    // The record cannot be saved: the file stays where it was and the
    // closing message names it.
    void theRecordSaveFails() {
        starte({satz(2004, "+:\\2003\\b.jpg")},
               [](const QString& folder) { datei(folder, "2003/b.jpg", "b"); });
        // Set after starte(), so that loading the album is not disturbed. It picks out the UPDATE
        // that stores the new name, while reading the findings still works.
        jet::setFailureInjector(
            [](const QString& sql) { return sql.startsWith(QStringLiteral("UPDATE")); });
        const QString meldung = verschieben();
        // Taken away before the album is looked at again. cleanup() does the same for a test that
        // ends early.
        jet::setFailureInjector({});
        QVERIFY(QFile::exists(folder() + "/2003/b.jpg"));
        QVERIFY(!QFile::exists(folder() + "/2004/b.jpg"));
        QCOMPARE(werte(folder(), "Dateiname", "DateinameKurz='b.jpg'"),
                 QVariantList{"+:\\2003\\b.jpg"});
        QVERIFY2(meldung.contains(t(1485)) && meldung.contains(folder() + "/2003/b.jpg") &&
                     meldung.contains(t(1487)),
                 qPrintable(meldung));
    }

    // The commit fails after the file moved: it is moved back.
    void theCommitFails() {
        starte({satz(2004, "+:\\2003\\b.jpg")},
               [](const QString& folder) { datei(folder, "2003/b.jpg", "b"); });
        // Matches the COMMIT alone, so the UPDATE succeeds and the file is moved before the
        // failure comes. Record and file then have to go back together, or the album would show a
        // name without a file.
        jet::setFailureInjector([](const QString& sql) { return sql == QStringLiteral("COMMIT"); });
        const QString meldung = verschieben();
        jet::setFailureInjector({});
        QVERIFY(QFile::exists(folder() + "/2003/b.jpg"));
        QVERIFY(!QFile::exists(folder() + "/2004/b.jpg"));
        QCOMPARE(werte(folder(), "Dateiname", "DateinameKurz='b.jpg'"),
                 QVariantList{"+:\\2003\\b.jpg"});
        QVERIFY2(meldung.contains(t(1487)), qPrintable(meldung));
    }

    // A stored name that leads out of the program folder moves nothing.
    void aNameOutsideTheFolderMovesNothing() {
        // The year is not in this name, so the check reports it and the move gets to see it. No
        // file is laid out, as the name itself must be refused.
        starte({satz(2004, "+:\\..\\b.jpg")}, {}, 1);
        const QString meldung = verschieben();
        QVERIFY2(meldung.contains("+:\\..\\b.jpg " + t(1486)), qPrintable(meldung));
        QCOMPARE(anzahl(folder(), "Dateiname='+:\\..\\b.jpg'"), 1);
    }

    // Check 2's walk without a window: one finding per record, the number of
    // the next record after each one.
    void theWalkOnItsOwn() {
        QTemporaryDir dir;
        startupfixture::makeGoodAlbum(dir.path(), 0);
        // b.jpg and d.jpg lack their year. c.jpg holds 2005 and, like the album's own a.jpg, must
        // neither be written to the log nor counted.
        startupfixture::addRecords(dir.path(), 0,
                                   {satz(2004, "+:\\2003\\b.jpg"), satz(2005, "+:\\2005\\c.jpg"),
                                    satz(2006, "+:\\2003\\d.jpg")});
        resetRun(dir.path());
        const auto db = jet::Database::open(albumfiles::albumFile(dir.path()), {});
        maintenance::Prüfen2Lauf::Umgebung umgebung;
        umgebung.db = db.get();
        umgebung.namen = albumdb::AlbumNames(0);
        QList<long> fortschritt;
        umgebung.fortschritt = [&fortschritt](long satzNummer) { fortschritt << satzNummer; };
        const maintenance::Prüfen2Lauf lauf(umgebung);
        maintenance::PrüfBericht bericht;
        const QString log = dir.filePath("lauf.log");
        QVERIFY(bericht.Log.oeffnen(log));
        {
            // The record set has to be released before db->close(), hence the braces.
            const std::shared_ptr<jet::Recordset> befunde = lauf.befunde();
            lauf.laufen(*befunde, bericht);
        }
        QVERIFY(bericht.Log.schliessen());
        db->close();
        // Numbering follows the findings, not the album's records: it starts at 1, becomes 2 after
        // b.jpg and 3 after d.jpg. c.jpg in between leaves no mark.
        QCOMPARE(fortschritt, (QList<long>{2, 3}));
        QCOMPARE(bericht.SatzNummer, 3L);
        QVERIFY(bericht.FehlerGefunden);
        QStringList zeilen = inhalt(log).split(crlf);
        zeilen.removeAll(QString());
        QCOMPARE(zeilen.size(), 2);
        QVERIFY2(zeilen[0].contains("+:\\2003\\b.jpg") && zeilen[0].contains("2004"),
                 qPrintable(zeilen[0]));
        QVERIFY2(zeilen[1].contains("+:\\2003\\d.jpg") && zeilen[1].contains("2006"),
                 qPrintable(zeilen[1]));
    }

    // The move without a window, for a name taken in the year folder: it
    // asks once with the taken path, and does what the answer says: another
    // name moves the file there, the same path leaves it and names it in the
    // result, no answer (cancelled) leaves it without a word.
    void theMoveOnItsOwnAsksForAnotherName_data() {
        QTest::addColumn<QString>("antwort"); // "-": cancelled; "=": the same path
        QTest::addColumn<QString>("ziel");    // where the file ends up, below the folder
        QTest::newRow("another name") << "a_2.jpg"
                                      << "2004/a_2.jpg";
        QTest::newRow("the same path") << "="
                                       << "2003/a.jpg";
        QTest::newRow("cancelled") << "-"
                                   << "2003/a.jpg";
    }
    void theMoveOnItsOwnAsksForAnotherName() {
        QFETCH(QString, antwort);
        QFETCH(QString, ziel);
        QTemporaryDir dir;
        const QString ordner = dir.path();
        startupfixture::makeGoodAlbum(ordner, 0);
        startupfixture::addRecords(ordner, 0, {satz(2004, "+:\\2003\\a.jpg")});
        datei(ordner, "2003/a.jpg", "das neue a");
        const QByteArray vorhanden = fileBytes(ordner + "/2004/a.jpg");
        resetRun(ordner);
        const auto db = jet::Database::open(albumfiles::albumFile(ordner), {});
        const albumdb::AlbumNames namen(0);
        maintenance::JahresordnerUmzug::Umgebung umgebung;
        umgebung.db = db.get();
        umgebung.namen = namen;
        umgebung.appPath = ordner;
        QStringList gefragt;
        // Stands in for the name dialog. It must return a whole path, not a bare name, and an
        // empty optional means cancelled. Noting each question lets the test prove that it was
        // asked once.
        umgebung.andererName = [&](const QString& belegt) -> std::optional<QString> {
            gefragt << belegt;
            if (antwort == u"-")
                return std::nullopt;
            if (antwort == u"=")
                return belegt;
            return ordner + "/2004/" + antwort;
        };
        QStringList nichtVerschoben;
        {
            const std::shared_ptr<jet::Recordset> befunde =
                maintenance::Prüfen2Lauf({db.get(), namen, {}}).befunde();
            nichtVerschoben = maintenance::JahresordnerUmzug(umgebung).laufen(*befunde);
        }
        db->close();
        QCOMPARE(gefragt, QStringList{ordner + "/2004/a.jpg"});
        QCOMPARE(fileBytes(ordner + "/2004/a.jpg"), vorhanden);
        QCOMPARE(inhalt(ordner + "/" + ziel), QStringLiteral("das neue a"));
        // Turns the place on disk into the stored form: "2004/a_2.jpg" becomes "+:\2004\a_2.jpg".
        // For the rows where nothing moves this is the old name, so the same query proves that the
        // record was left alone.
        const QString gespeichert = "+:\\" + QString(ziel).replace('/', '\\');
        QCOMPARE(werte(ordner, "DateinameKurz", "Dateiname='" + gespeichert + "'"),
                 QVariantList{ziel.mid(5)});
        QCOMPARE(nichtVerschoben, antwort == u"=" ? QStringList{ordner + "/2003/a.jpg " + t(1301) +
                                                                ": " + ordner + "/2004/a.jpg"}
                                                  : QStringList{});
    }

    // An album that cannot be written, held read-only or write-protected
    // since the start (as a user, not root, meets it: root ignores the
    // permission bits): the move is refused before anything moves, with the
    // same message, instead of failing at each record's save.
    void theMoveIsRefusedOnAnAlbumThatCannotBeWritten_data() {
        QTest::addColumn<bool>("lesemodus");
        QTest::newRow("opened read-only") << true;
        QTest::newRow("write-protected since the start") << false;
    }
    void theMoveIsRefusedOnAnAlbumThatCannotBeWritten() {
        QFETCH(bool, lesemodus);
        const auto lauf = [lesemodus] { return verschiebenAbgewiesen(lesemodus); };
        // The read-only row depends on a flag of the window, not on permission bits, so it can run
        // in this process as any user.
        QCOMPARE(lesemodus ? lauf() : runAsNonRoot(lauf), 0);
    }

private:
    // 0 when the move on an album that cannot be written said why and moved
    // nothing; else the number of the step that went wrong.
    static int verschiebenAbgewiesen(bool lesemodus) {
        Lauf lauf({satz(2004, "+:\\2003\\b.jpg")},
                  [](const QString& folder) { datei(folder, "2003/b.jpg", "b"); });
        // The album must have been opened for writing, or the test would not show that the move
        // looks at its state again.
        if (!lauf.geladen || lauf.form().zustand().Lesemodus)
            return 1;
        maintenance::Form1& f = lauf.form();
        f.ausführen([&f] { f.btnPrüfen2_Click(); });
        const QString album = albumfiles::albumFile(lauf.folder());
        // Both changes come after the load and the check, so the obstacle is met by the move
        // alone. Mode 0444 takes the write permission from the owner as well.
        if (lesemodus)
            f.zustand().Lesemodus = true;
        else if (::chmod(QFile::encodeName(album).constData(), 0444) != 0)
            return 2;
        // Taken after the check, so that anything the check wrote is not held against the move.
        // Comparing the whole file also catches a write that leaves this record as it was.
        const QByteArray vorher = fileBytes(album);
        maintenance::LogLesen viewer(f, &f);
        if (!viewer.Form_Load())
            return 3;
        viewer.show();
        const qsizetype boxenVorher = lauf.boxen().size();
        lauf.script.answer(Answer::Ok);
        f.ausführen([&viewer] { viewer.btnPrüfen2Dateienverschieben_Click(); });
        // The one box says why; no closing message, no name dialog.
        if (lauf.boxen().mid(boxenVorher) !=
            QStringList{steuer(f).Data1->DatabaseName + "\r\n" + t(1465)})
            return 4;
        if (!QFile::exists(lauf.folder() + "/2003/b.jpg") ||
            QFile::exists(lauf.folder() + "/2004/b.jpg"))
            return 5;
        if (fileBytes(album) != vorher ||
            werte(lauf.folder(), "Dateiname", "DateinameKurz='b.jpg'") !=
                QVariantList{"+:\\2003\\b.jpg"})
            return 6;
        // The flag was set by hand, so it is put back before the window is torn down.
        f.zustand().Lesemodus = false;
        return 0;
    }
};

// The test class is declared in this .cpp, so the code moc makes for it has to be included below,
// after the class.
QTEST_MAIN(Pruefen2Test)
#include "tst_pruefen2.moc"
