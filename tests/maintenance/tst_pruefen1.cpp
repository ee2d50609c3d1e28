// Check 1 on albums with real files: what it reports and in which order,
// what it writes into the records, the size choice and its dialog, an error
// in the walk; and its follow-up, which deletes the flagged records.

#include "fensterui.h"
#include "modalhilfe.h"
#include "nonroot.h"
#include "pruefenhilfe.h"
#include "pruvexfixture.h"

#include "albumdb/albumschema.h"
#include "albumfiles.h"
#include "columnwidths/spaltenbreiten.h"
#include "files/storedname.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/sqlfunctions.h"
#include "jet/sqlitehandles.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/nachpruefen1.h"
#include "maintenance/nachpruefen1loeschen.h"
#include "maintenance/pixelausrechnen.h"
#include "maintenance/pruefbericht.h"
#include "maintenance/pruefen1lauf.h"
#include "maintenance/pruefen1regeln.h"
#include "maintenance/prueflog.h"
#include "region/region.h"
#include "scripteddialogs.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using namespace pruvexfixture;
using namespace pruefenhilfe;
using platform::Answer;

namespace {

QByteArray jpeg(QSize size) {
    QImage bild(size, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter(&puffer, "jpeg").write(bild);
    return bytes;
}

QByteArray avi(int breite, int hoehe) {
    QByteArray bytes(120, char(0x11));
    bytes.replace(0, 12, QByteArray("RIFF\0\0\0\0AVI ", 12));
    bytes[64] = char(breite & 0xFF);
    bytes[65] = char(breite >> 8);
    bytes[68] = char(hoehe & 0xFF);
    bytes[69] = char(hoehe >> 8);
    return bytes;
}

// The log's finding lines: what follows the header and its empty line.
QStringList befunde(const QString& folder) {
    QString text = QString::fromLatin1(fileBytes(maintenance::prüflogPfad(folder)));
    QStringList zeilen = text.split(QStringLiteral("\r\n"));
    if (zeilen.size() < 4)
        return {QStringLiteral("no log: ") + text};
    zeilen = zeilen.mid(4);
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

Record ohneName() {
    Record r = record(2004, QStringLiteral("x.jpg"));
    r.Dateiname = QVariant();
    r.DateinameKurz = QVariant();
    return r;
}

} // namespace

class Pruefen1Test : public QObject {
    Q_OBJECT
    std::unique_ptr<Lauf> m_lauf;

    QString folder() const { return m_lauf->folder(); }
    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }

    void starte(const QList<Record>& weitere,
                const std::function<void(const QString&)>& dateien = {}, int jaBeimStart = 0) {
        m_lauf = std::make_unique<Lauf>(weitere, dateien, jaBeimStart);
        QVERIFY(m_lauf->geladen);
    }

    // Check 1 as the button runs it, the size question answered by the
    // button of that name ("" closes the dialog by its close box).
    void prüfen1(const QString& knopf = QStringLiteral("btnNichtKontrollieren")) {
        BeiModal antwort(QStringLiteral("PixelAusrechnen"), [knopf](QWidget* dialog) {
            if (knopf.isEmpty())
                dialog->close();
            else
                dialog->findChild<QPushButton*>(knopf)->click();
        });
        form().ausführen([this] { form().btnPrüfen1_Click(); });
        QCOMPARE(antwort.anzahl, 1);
    }

private Q_SLOTS:
    void cleanup() {
        jet::setFailureInjector({});
        m_lauf.reset();
    }

    void theRulesOfColourCodesAndSizes() {
        using namespace maintenance::prüfen1;
        const QList<std::tuple<QString, QString, bool>> codes = {
            {"+:\\a.jpg", "f", true},   {"+:\\a.JPG", "BW", true},  {"+:\\a.jpg", "", false},
            {"+:\\a.jpg", "FV", false}, {"+:\\a.jpeg", "F", false}, {"+:\\a.jpeg", "cv", true},
            {"+:\\a.avi", "F", false},  {"+:\\a.wmv", "SV", true},  {"+:\\a.tif", "", true},
            {"+:\\a.txt", "FV", true},  {"+:\\a.emf", "C", true},   {"+:\\a.mpe", "sw", false},
        };
        for (const auto& [name, swf, passt] : codes)
            QVERIFY2(swfPasst(name, swf) == passt, qPrintable(name + QLatin1Char(' ') + swf));
        QCOMPARE(dateinameKurz(u"+:\\2004\\Urlaub\\a.jpg").toString(), QStringLiteral("a.jpg"));
        QCOMPARE(dateinameKurz(u"a.jpg").toString(), QStringLiteral("a.jpg"));
        QCOMPARE(pixelSpalte(32767), QVariant(qint64(32767)));
        QVERIFY(pixelSpalte(32768).isNull());
        QVERIFY(pixelSpalte(0).isNull());
        const Pixel avi = pixelAus(QSize(0, 480));
        QVERIFY(avi.breite.isNull());
        QCOMPARE(avi.hoehe, QVariant(qint64(480)));
        QVERIFY(pixelAus(std::nullopt).breite.isNull());
        const QDate tag(2020, 6, 15);
        QVERIFY(größeBerechnen(true, tag, tag));
        QVERIFY(!größeBerechnen(true, tag.addDays(-1), tag));
        QVERIFY(größeBerechnen(false, tag.addDays(-1), tag));
        QVERIFY(größeBerechnen(true, tag.addDays(-1), QDate()));
    }

    // The walk without the window: its findings go to the report and its
    // log, the derived columns of the records whose file exists are written
    // only when the album may be written, and it walks to the end.
    void theWalkOnItsOwn_data() {
        QTest::addColumn<bool>("schreiben");
        QTest::newRow("writable") << true;
        QTest::newRow("read-only") << false;
    }
    void theWalkOnItsOwn() {
        QFETCH(bool, schreiben);
        QTemporaryDir dir;
        const QString ordner = dir.path();
        makeGoodAlbum(ordner, 0);
        Record keinJahr = record(2004, QStringLiteral("d_keinjahr.jpg"));
        keinJahr.Jahr = QVariant();
        Record da = record(2004, QStringLiteral("b_da.jpg"));
        da.DateinameKurz = QVariant();
        addRecords(ordner, 0,
                   {ohneName(), keinJahr, record(2004, QStringLiteral("c_fehlt.jpg")), da});
        datei(ordner, QStringLiteral("2004/b_da.jpg"), "x",
              QDateTime(QDate(2020, 5, 6), QTime(12, 0)));
        resetRun(ordner);

        const auto db = jet::Database::open(albumfiles::albumFile(ordner), {});
        maintenance::PrüfBericht bericht;
        const QString logPfad = dir.filePath(QStringLiteral("lauf.log"));
        QVERIFY(bericht.Log.oeffnen(logPfad));
        maintenance::Prüfen1Lauf::Umgebung umgebung;
        umgebung.db = db.get();
        umgebung.namen = albumdb::AlbumNames(0);
        umgebung.appPath = ordner;
        umgebung.schreiben = schreiben;
        QStringList fehler;
        umgebung.fehler = [&fehler](const QString& zeile) { fehler << zeile; };
        bericht.SatzNummer = 1;
        bool fertig = false;
        {
            maintenance::Prüfen1Lauf lauf(umgebung, bericht);
            fertig = lauf.laufen();
            lauf.recordset()->close();
        }
        QVERIFY(bericht.Log.schliessen());
        db->close();

        QVERIFY(fertig);
        QVERIFY(fehler.isEmpty());
        QCOMPARE(bericht.SatzNummer, 6);
        QVERIFY(bericht.FehlerGefunden);
        const QString p = ordner + QStringLiteral("/2004/");
        const QString log = QString::fromLatin1(fileBytes(logPfad));
        QCOMPARE(log, "DatensatzNr. 1 " + t(1480) + crlf + "DatensatzNr. 4 Die Datei  " + p +
                          "c_fehlt.jpg " + t(2036) + crlf + "DatensatzNr. 5 Die Datei  " + p +
                          "d_keinjahr.jpg " + t(2214) + crlf);
        QCOMPARE(bericht.lstNachPrüfen1Löschen.size(), 3);
        QCOMPARE(bericht.lstNachPrüfen1Löschen[1].text, p + "c_fehlt.jpg");
        QCOMPARE(bericht.lstNachPrüfen1Löschen[1].gespeichert,
                 QStringLiteral("+:\\2004\\c_fehlt.jpg"));
        const QVariant datum = werte(ordner, "DDatum", "Dateiname='+:\\2004\\b_da.jpg'").value(0);
        const QVariant kurz =
            werte(ordner, "DateinameKurz", "Dateiname='+:\\2004\\b_da.jpg'").value(0);
        if (schreiben) {
            QCOMPARE(datum.toDate(), QDate(2020, 5, 6));
            QCOMPARE(kurz, QVariant(QStringLiteral("b_da.jpg")));
        } else {
            QVERIFY(datum.isNull());
            QVERIFY(kurz.isNull());
        }
    }

    // One album with every kind of finding: the lines, their numbers and
    // their order, and that check 1 deletes nothing by itself.
    void theFindingsInTheOrderOfTheWalk() {
        Record keinJahr = record(2004, QStringLiteral("d_keinjahr.jpg"));
        keinJahr.Jahr = QVariant();
        Record kleinF = record(2004, QStringLiteral("e_klein.jpg"), "U", "O", "L", "P", "f");
        Record videoMitBildcode = record(2004, QStringLiteral("f_video.avi"));
        Record jpegAlsVideo = record(2004, QStringLiteral("g_lang.jpeg"));
        Record leererCode = record(2004, QStringLiteral("h_leer.jpg"), "U", "O", "L", "P", "");
        leererCode.SWF = QVariant();
        Record fehlt = record(2004, QStringLiteral("i_fehlt.jpg"));
        Record tif = record(2004, QStringLiteral("j_bild.tif"), "U", "O", "L", "P", "");
        // Stored in lower case, on disk as a camera names it.
        Record grossKlein = record(2004, QStringLiteral("k_img_1.jpg"));
        grossKlein.DateinameKurz = QVariant();
        starte({ohneName(), ohneName(), keinJahr, kleinF, videoMitBildcode, jpegAlsVideo,
                leererCode, fehlt, tif, grossKlein},
               {}, 2);
        for (const char* d : {"2004/e_klein.jpg", "2004/f_video.avi", "2004/g_lang.jpeg",
                              "2004/h_leer.jpg", "2004/j_bild.tif"})
            datei(folder(), d, "x");
        const QDateTime mitternacht(QDate(2021, 3, 4), QTime(0, 0));
        datei(folder(), QStringLiteral("2004/K_IMG_1.JPG"), "x", mitternacht);

        prüfen1();
        const QString p = folder() + QStringLiteral("/2004/");
        const QStringList erwartet = {
            "DatensatzNr. 1 " + t(1480),
            "DatensatzNr. 2 " + t(1480),
            "DatensatzNr. 4 Die Datei  " + p + "d_keinjahr.jpg " + t(2214),
            "DatensatzNr. 6 Die Datei  " + p + "f_video.avi" + t(1398),
            "DatensatzNr. 7 Die Datei  " + p + "g_lang.jpeg" + t(1398),
            "DatensatzNr. 8 Die Datei  " + p + "h_leer.jpg" + t(1398),
            "DatensatzNr. 9 Die Datei  " + p + "i_fehlt.jpg " + t(2036),
        };
        QCOMPARE(befunde(folder()), erwartet);
        QVERIFY(form().bericht().FehlerGefunden);
        QCOMPARE(steuer(form()).lblFehler->text(), t(1383) + maintenance::prüflogPfad(folder()));
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1396));
        // Nothing is deleted unasked; what is offered keeps its record's row.
        QCOMPARE(anzahl(folder()), 11);
        QCOMPARE(form().bericht().lstNachPrüfen1Löschen.size(), 4);
        QCOMPARE(form().bericht().lstNachPrüfen1Löschen[0].text,
                 QStringLiteral("DatensatzNr. 1 ") + t(1481));
        QCOMPARE(form().bericht().lstNachPrüfen1Löschen[2].text, p + "d_keinjahr.jpg");
        QCOMPARE(form().bericht().lstNachPrüfen1Löschen[3].text, p + "i_fehlt.jpg");
        // The files that exist got their date and short name, the one found
        // in another letter case too, dated on the day of its midnight.
        QCOMPARE(werte(folder(), "DDatum", "Dateiname='+:\\2004\\k_img_1.jpg'").value(0).toDate(),
                 QDate(2021, 3, 4));
        QCOMPARE(werte(folder(), "DateinameKurz", "Dateiname='+:\\2004\\k_img_1.jpg'"),
                 QVariantList{QStringLiteral("k_img_1.jpg")});
        QVERIFY(werte(folder(), "DDatum", "Dateiname='+:\\2004\\j_bild.tif'").value(0).isValid());
        // Missing file or year: the record stays as it was.
        QVERIFY(werte(folder(), "DDatum", "Dateiname='+:\\2004\\i_fehlt.jpg'").value(0).isNull());
        QVERIFY(
            werte(folder(), "DDatum", "Dateiname='+:\\2004\\d_keinjahr.jpg'").value(0).isNull());
        QVERIFY(steuer(form()).btnPrüfen1->isEnabled());
        QVERIFY(steuer(form()).btnGenerieren->isEnabled());
    }

    // A record's name longer than any path names no file: the log line
    // shows its start and end and stays short.
    void aHugeNameIsLoggedShort() {
        starte({record(2004, QStringLiteral("riesig.jpg"))}, [](const QString& ordner) {
            // Past the engine's bound, as another program may have written it.
            jet::SqliteConnection db(albumfiles::albumFile(ordner), SQLITE_OPEN_READWRITE);
            jet::registerJetFunctions(db.get(), jet::Dialect::Dao);
            db.run("PRAGMA ignore_check_constraints = ON");
            db.run("UPDATE Vadud SET Dateiname = '+:\\2004\\' || printf('%.1048576c', 'x') || "
                   "'.jpg' WHERE Dateiname = '+:\\2004\\riesig.jpg'");
        });
        prüfen1();
        const QStringList b = befunde(folder());
        QCOMPARE(b.size(), 1);
        QVERIFY2(b[0].size() < 1000, qPrintable(QString::number(b[0].size())));
        QVERIFY2(b[0].startsWith("DatensatzNr. 2 Die Datei  " + folder() + "/2004/xxx"),
                 qPrintable(b[0]));
        QVERIFY2(b[0].endsWith("xxx.jpg " + t(2036)), qPrintable(b[0]));
    }

    void anAlbumWithoutFaultsGivesTheClosingLine() {
        starte({});
        prüfen1();
        QCOMPARE(befunde(folder()), QStringList{t(1382)});
        QVERIFY(!form().bericht().FehlerGefunden);
        QCOMPARE(steuer(form()).lblFehler->text(), t(1382));
        QVERIFY(form().bericht().lstNachPrüfen1Löschen.isEmpty());
    }

    // A record's name is outside input: a symbolic link in the album that
    // leads out of it (a folder or a file) is not followed, so the file
    // behind it is neither dated nor its size taken; the record is reported
    // and offered for deletion. A link that stays inside, and a plain file,
    // are checked as always.
    void aNameThatLeadsOutOfTheAlbumIsNotRead() {
        QTemporaryDir draussen;
        QVERIFY(draussen.isValid());
        datei(draussen.path(), "jahr/b.jpg", jpeg(QSize(50, 20)));
        datei(draussen.path(), "c.jpg", jpeg(QSize(70, 10)));
        starte({record(2004, "gut.jpg"), record(2004, "link.jpg"), record(2004, "innen.jpg"),
                record(2005, "b.jpg")});
        datei(folder(), "2004/gut.jpg", jpeg(QSize(40, 30)));
        const QString ordner = folder() + "/";
        QVERIFY(QFile::link(draussen.path() + "/c.jpg", ordner + "2004/link.jpg"));
        QVERIFY(QFile::link(ordner + "2004/gut.jpg", ordner + "2004/innen.jpg"));
        QVERIFY(QFile::link(draussen.path() + "/jahr", ordner + "2005"));
        prüfen1(QStringLiteral("btnAlleAusrechnen"));

        const auto breite = [this](const char* name) {
            return werte(folder(), "BreitePixel",
                         QStringLiteral("Dateiname Like '*\\%1'").arg(name))
                .value(0);
        };
        const auto datum = [this](const char* name) {
            return werte(folder(), "DDatum", QStringLiteral("Dateiname Like '*\\%1'").arg(name))
                .value(0);
        };
        QCOMPARE(breite("gut.jpg"), QVariant(qint64(40)));
        QCOMPARE(breite("innen.jpg"), QVariant(qint64(40)));
        QVERIFY(!datum("innen.jpg").isNull());
        for (const char* draußen : {"link.jpg", "b.jpg"}) {
            QVERIFY2(breite(draußen).isNull(), draußen);
            QVERIFY2(datum(draußen).isNull(), draußen);
        }
        const QString link =
            platform::files::nativePath("+:\\2004\\link.jpg", form().zustand().AppPath);
        const QString jahr =
            platform::files::nativePath("+:\\2005\\b.jpg", form().zustand().AppPath);
        QStringList gemeldet;
        for (const QString& zeile : befunde(folder()))
            if (zeile.endsWith(t(2232)))
                gemeldet << zeile;
        QCOMPARE(gemeldet.size(), 2);
        QVERIFY2(gemeldet.at(0).contains(link + " ") && gemeldet.at(1).contains(jahr + " "),
                 qPrintable(gemeldet.join('|')));
        QVERIFY2(befunde(folder()).filter("gut.jpg").isEmpty() &&
                     befunde(folder()).filter("innen.jpg").isEmpty(),
                 qPrintable(befunde(folder()).join('|')));
        QStringList angeboten;
        for (const auto& eintrag : std::as_const(form().bericht().lstNachPrüfen1Löschen))
            angeboten << eintrag.text;
        QCOMPARE(angeboten, (QStringList{link, jahr}));
    }

    void sizesFromTheHeaders_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("berechnet");
        QTest::newRow("all files") << "btnAlleAusrechnen" << true;
        QTest::newRow("new files, none computed yet today") << "btnNurNeueAusrechnen" << true;
        QTest::newRow("none") << "btnNichtKontrollieren" << false;
        QTest::newRow("close box in the first run: none") << "" << false;
    }
    void sizesFromTheHeaders() {
        QFETCH(QString, knopf);
        QFETCH(bool, berechnet);
        starte({record(2004, "b.jpg"), record(2004, "c.avi", "U", "O", "L", "P", "FV"),
                record(2004, "d.avi", "U", "O", "L", "P", "FV"),
                record(2004, "e.mpg", "U", "O", "L", "P", "FV")});
        datei(folder(), "2004/b.jpg", jpeg(QSize(160, 120)));
        datei(folder(), "2004/c.avi", avi(640, 480));
        datei(folder(), "2004/d.avi", avi(0, 480));
        datei(folder(), "2004/e.mpg", QByteArray("\x00\x00\x01\xBA", 4).repeated(40));
        // Sizes of an earlier run, which a run without sizes keeps.
        albumfiles::execute(folder(), "UPDATE Vadud SET BreitePixel=7, HoehePixel=7");
        albumfiles::execute(folder(), "UPDATE ErsterStart SET DatumBreiteHoehe=#1/2/2003#");
        // Today's files are new since that day.
        prüfen1(knopf);
        const QVariantList breite = werte(folder(), "BreitePixel");
        const QVariantList hoehe = werte(folder(), "HoehePixel");
        const QVariant null;
        const QVariant sieben(qint64(7));
        if (berechnet) {
            // a.jpg of the good album is six bytes of a GIF's header: no size.
            QCOMPARE(breite, (QVariantList{null, qint64(160), qint64(640), null, null}));
            QCOMPARE(hoehe, (QVariantList{null, qint64(120), qint64(480), qint64(480), null}));
        } else {
            QCOMPARE(breite, QVariantList(5, sieben));
            QCOMPARE(hoehe, QVariantList(5, sieben));
        }
        jet::OpenOptions lesen;
        lesen.readOnly = true;
        const auto db = jet::Database::open(albumfiles::albumFile(folder()), lesen);
        {
            jet::Recordset dbh(*db, QStringLiteral("SELECT DatumBreiteHoehe FROM ErsterStart"));
            QCOMPARE(dbh.value(0).toDate(), berechnet ? QDate::currentDate() : QDate(2003, 1, 2));
        }
        db->close();
    }

    // Only files dated on or after the day of the last computation are
    // measured again; an older one keeps its stored sizes, Null included.
    void onlyNewFilesComparesWithTheStoredDay() {
        starte({record(2004, "b.jpg"), record(2004, "c.jpg"), record(2004, "d.jpg")});
        const QDate letzte(2020, 6, 15);
        datei(folder(), "2004/b.jpg", jpeg(QSize(40, 30)), QDateTime(letzte, QTime(0, 0)));
        datei(folder(), "2004/c.jpg", jpeg(QSize(40, 30)),
              QDateTime(letzte.addDays(-1), QTime(23, 59)));
        datei(folder(), "2004/d.jpg", jpeg(QSize(40, 30)),
              QDateTime(letzte.addDays(-1), QTime(12, 0)));
        albumfiles::execute(folder(), "UPDATE Vadud SET BreitePixel=7, HoehePixel=7 WHERE "
                                      "Dateiname='+:\\2004\\c.jpg'");
        albumfiles::execute(folder(), "UPDATE ErsterStart SET DatumBreiteHoehe=#6/15/2020#");
        prüfen1(QStringLiteral("btnNurNeueAusrechnen"));
        QCOMPARE(werte(folder(), "BreitePixel", "Dateiname Like '*b.jpg'"),
                 QVariantList{qint64(40)});
        QCOMPARE(werte(folder(), "BreitePixel", "Dateiname Like '*c.jpg'"),
                 QVariantList{qint64(7)});
        QVERIFY(werte(folder(), "BreitePixel", "Dateiname Like '*d.jpg'").value(0).isNull());
    }

    // The dialog itself: captions, the day of the last computation, the three
    // buttons, Enter, and the close box that changes nothing.
    void theSizeQuestion() {
        starte({});
        maintenance::Form1& f = form();
        albumfiles::execute(folder(), "UPDATE ErsterStart SET DatumBreiteHoehe=#6/15/2020#");
        const albumdb::AlbumNames namen(0);
        f.zustand().DatumBreiteHoehe =
            maintenance::Prüfen1Lauf::letzteBerechnung(*f.zustand().db, namen);
        struct Fall {
            const char* wie;
            bool mitBH, nurNeue;
        };
        for (const Fall& fall :
             {Fall{"btnNurNeueAusrechnen", true, true}, Fall{"btnAlleAusrechnen", true, false},
              Fall{"close", true, false}, Fall{"btnNichtKontrollieren", false, false},
              Fall{"Enter", true, true}}) {
            maintenance::PixelAusrechnen dialog(f, &f);
            dialog.Form_Load();
            QCOMPARE(dialog.windowTitle(), t(2219));
            QVERIFY(dialog.txtMsg->toPlainText().endsWith(t(2209) + QStringLiteral("\n")));
            QCOMPARE(dialog.lblDatum->text(), platform::shortDateText(QDate(2020, 6, 15)));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            const QString wie = QString::fromLatin1(fall.wie);
            if (wie == u"Enter")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else if (wie == u"close")
                dialog.close();
            else
                dialog.findChild<QPushButton*>(wie)->click();
            QVERIFY(!dialog.isVisible());
            QVERIFY2(f.zustand().blnMitBH == fall.mitBH && f.zustand().blnNurNeue == fall.nurNeue,
                     fall.wie);
        }
        // No day yet: the label stays empty.
        albumfiles::execute(folder(), "UPDATE ErsterStart SET DatumBreiteHoehe=Null");
        f.zustand().DatumBreiteHoehe =
            maintenance::Prüfen1Lauf::letzteBerechnung(*f.zustand().db, namen);
        maintenance::PixelAusrechnen ohneTag(f, &f);
        ohneTag.Form_Load();
        QVERIFY(ohneTag.lblDatum->text().isEmpty());
    }

    // A record the walk cannot write: the check stops there with the record's
    // number, the records before it keep what it wrote, the window is ready.
    void anErrorInTheWalkNamesItsRecord() {
        starte({record(2004, "b.jpg"), record(2004, "c.jpg"), record(2004, "d.jpg")});
        for (const char* d : {"2004/b.jpg", "2004/c.jpg", "2004/d.jpg"})
            datei(folder(), d, "x");
        // The third record's write fails (a.jpg and b.jpg come before it).
        int schreibvorgang = 0;
        jet::setFailureInjector([&schreibvorgang](const QString& sql) {
            return sql.startsWith(QStringLiteral("UPDATE")) && ++schreibvorgang == 3;
        });
        script().answer(Answer::Ok);
        prüfen1();
        jet::setFailureInjector({});
        QCOMPARE(m_lauf->gezeigt().size(), 1);
        QVERIFY2(m_lauf->gezeigt().at(0).text.startsWith("DatensatzNr. 3 " + t(1484)),
                 qPrintable(m_lauf->gezeigt().at(0).text));
        const QStringList zeilen = befunde(folder());
        QCOMPARE(zeilen.size(), 1);
        QVERIFY(zeilen.at(0).startsWith("DatensatzNr. 3 " + t(1484)));
        QVERIFY(zeilen.at(0).contains("c.jpg"));
        QCOMPARE(anzahl(folder(), "DDatum IS NOT NULL"), 2); // a.jpg and b.jpg
        QVERIFY(steuer(form()).btnPrüfen1->isEnabled());
        QVERIFY(steuer(form()).btnGenerieren->isEnabled());
        QVERIFY(!form().bericht().Log.istOffen());
    }

    // The changed records are written in bursts, but a record whose write
    // fails still ends the check right there: the records before it keep
    // what the walk wrote, the findings before it are logged, the record
    // after it neither written nor its finding logged, as if each record had
    // been written when the walk met it. The album refuses c.jpg's write
    // itself (a trigger), so that the failure comes when the burst is
    // written, not when the record is.
    void aWriteThatFailsInABurstEndsTheWalkAtItsRecord() {
        // In the table against the order of their names, as records lie in
        // an album that grew over the years.
        starte({record(2004, "e_fehlt.jpg"), record(2004, "d.jpg"), record(2004, "c.jpg"),
                record(2004, "bb_fehlt.jpg"), record(2004, "b.jpg")},
               [](const QString& ordner) {
                   jet::SqliteConnection db(albumfiles::albumFile(ordner), SQLITE_OPEN_READWRITE);
                   jet::registerJetFunctions(db.get(), jet::Dialect::Dao);
                   db.run("CREATE TRIGGER Verweigert BEFORE UPDATE ON Vadud WHEN "
                          "substr(OLD.Dateiname, -5) = 'c.jpg' BEGIN SELECT "
                          "RAISE(ABORT, 'refused'); END");
               });
        for (const char* d : {"2004/b.jpg", "2004/c.jpg", "2004/d.jpg"})
            datei(folder(), d, "x");
        script().answer(Answer::Ok);
        prüfen1();
        QCOMPARE(m_lauf->gezeigt().size(), 1);
        QVERIFY2(m_lauf->gezeigt().at(0).text.startsWith("DatensatzNr. 4 " + t(1484)),
                 qPrintable(m_lauf->gezeigt().at(0).text));
        const QStringList zeilen = befunde(folder());
        QCOMPARE(zeilen.size(), 2);
        QVERIFY2(zeilen.at(0).startsWith("DatensatzNr. 3 ") &&
                     zeilen.at(0).contains("bb_fehlt.jpg"),
                 qPrintable(zeilen.at(0)));
        QVERIFY(zeilen.at(1).startsWith("DatensatzNr. 4 " + t(1484)));
        QVERIFY(zeilen.at(1).contains("c.jpg"));
        QCOMPARE(anzahl(folder(), "DDatum IS NOT NULL"), 2); // a.jpg and b.jpg
        QCOMPARE(anzahl(folder(), "DDatum IS NOT NULL AND Dateiname LIKE '*d.jpg'"), 0);
        QVERIFY(steuer(form()).btnPrüfen1->isEnabled());
        QVERIFY(!form().bericht().Log.istOffen());
    }

    // An album that cannot be written: opened read-only, or write-protected
    // after the start (no write bits: that stops root too). Check 1 says so,
    // then reports what it finds and offers the records for deletion as
    // always, but asks no size question and writes nothing; in read-only
    // mode and write-protected alike the deletion list refuses before it
    // asks.
    void anAlbumThatCannotBeWrittenIsCheckedWithoutWriting_data() {
        QTest::addColumn<bool>("lesemodus");
        QTest::newRow("opened read-only") << true;
        QTest::newRow("write-protected since the start") << false;
    }
    void anAlbumThatCannotBeWrittenIsCheckedWithoutWriting() {
        QFETCH(bool, lesemodus);
        const auto schützen = [](const QString& folder) {
            return ::chmod(QFile::encodeName(albumfiles::albumFile(folder)).constData(), 0444) == 0;
        };
        Record keinJahr = record(2004, "ohne.jpg");
        keinJahr.Jahr = QVariant();
        // a.jpg's record has its file, but not yet the file's day.
        starte(
            {record(2004, "weg.jpg"), keinJahr},
            [&](const QString& f) {
                if (lesemodus)
                    QVERIFY(schützen(f));
            },
            lesemodus ? 1 : 0);
        QCOMPARE(form().zustand().Lesemodus, lesemodus);
        if (!lesemodus)
            QVERIFY(schützen(folder()));
        const QString album = albumfiles::albumFile(folder());
        const QByteArray vorher = fileBytes(album);
        const QString hinweis = steuer(form()).Data1->DatabaseName + "\r\n" + t(1465);

        script().answer(Answer::Ok);
        BeiModal frage(QStringLiteral("PixelAusrechnen"), [](QWidget* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("btnAlleAusrechnen"))->click();
        });
        form().ausführen([this] { form().btnPrüfen1_Click(); });
        QCOMPARE(frage.anzahl, 0);
        QCOMPARE(m_lauf->boxen(), QStringList{hinweis});
        const QStringList zeilen = befunde(folder());
        QCOMPARE(zeilen.size(), 2);
        QVERIFY2(zeilen.at(0).contains("ohne.jpg") && zeilen.at(1).contains("weg.jpg"),
                 qPrintable(zeilen.join('|')));
        QCOMPARE(form().bericht().lstNachPrüfen1Löschen.size(), 2);
        QVERIFY(steuer(form()).btnPrüfen1->isEnabled() &&
                steuer(form()).btnGenerieren->isEnabled());
        QVERIFY(fileBytes(album) == vorher);

        maintenance::NachPrüfen1Löschen dialog(form(), &form());
        dialog.Form_Load();
        folgeUi(dialog).lstZusätzlicheDateien->item(1)->setSelected(true);
        script().answer(Answer::Ok);
        dialog.btnLöschen_Click();
        QCOMPARE(m_lauf->boxen(), (QStringList{hinweis, hinweis}));
        QCOMPARE(folgeUi(dialog).lstZusätzlicheDateien->count(), 2);
        QCOMPARE(form().bericht().lstNachPrüfen1Löschen.size(), 2);
        QVERIFY(fileBytes(album) == vorher);
    }

    // A user (not root) whose album has lost its write permission since the
    // start: the deletion list says why, as in read-only mode, instead of
    // asking and then failing; the record stays.
    void theDeletionListRefusesAWriteProtectedAlbumBeforeItAsks() {
        const int ergebnis = runAsNonRoot([] {
            Lauf lauf({record(2004, "weg.jpg")});
            if (!lauf.geladen || lauf.form().zustand().Lesemodus)
                return 1;
            const QString album = albumfiles::albumFile(lauf.folder());
            if (::chmod(QFile::encodeName(album).constData(), 0444) != 0)
                return 2;
            const QString hinweis = steuer(lauf.form()).Data1->DatabaseName + "\r\n" + t(1465);
            lauf.script.answer(Answer::Ok);
            lauf.form().ausführen([&] { lauf.form().btnPrüfen1_Click(); });
            if (lauf.form().bericht().lstNachPrüfen1Löschen.size() != 1)
                return 3;
            const QByteArray vorher = fileBytes(album);
            maintenance::NachPrüfen1Löschen dialog(lauf.form(), &lauf.form());
            dialog.Form_Load();
            folgeUi(dialog).lstZusätzlicheDateien->item(0)->setSelected(true);
            lauf.script.answer(Answer::Ok);
            folgeUi(dialog).btnLöschen->click();
            if (lauf.boxen() != QStringList{hinweis, hinweis})
                return 4;
            for (const ScriptedDialogs::Shown& box : lauf.gezeigt())
                if (box.buttons != platform::Buttons::Ok)
                    return 5;
            if (folgeUi(dialog).lstZusätzlicheDateien->count() != 1 ||
                lauf.form().bericht().lstNachPrüfen1Löschen.size() != 1)
                return 6;
            if (fileBytes(album) != vorher ||
                anzahl(lauf.folder(), "Dateiname='+:\\2004\\weg.jpg'") != 1)
                return 7;
            return 0;
        });
        QCOMPARE(ergebnis, 0);
    }

    // ---- The follow-up: deleting the flagged records ----------------------

    void deletingTheFlaggedRecords_data() {
        QTest::addColumn<QList<int>>("markiert"); // rows of the list
        QTest::addColumn<Answer>("antwort");
        QTest::addColumn<QStringList>("bleiben"); // stored names left, in order
        QTest::addColumn<int>("eintraegeDanach");
        QTest::addColumn<bool>("zeigtAufLog"); // the result note still leads to the log
        const QStringList alle = {"",
                                  "+:\\2004\\a.jpg",
                                  "+:\\2004\\o'neil.jpg",
                                  "+:\\2004\\zwei.jpg",
                                  "+:\\2004\\zwei.jpg",
                                  "+:\\2004\\zwei.jpg"};
        QTest::newRow("an apostrophe in the name")
            << QList<int>{1} << Answer::Yes
            << QStringList{"", "+:\\2004\\a.jpg", "+:\\2004\\zwei.jpg", "+:\\2004\\zwei.jpg",
                           "+:\\2004\\zwei.jpg"}
            << 3 << false;
        // Two flagged records of one name: each entry deletes its own; the
        // complete record of that name stays.
        QTest::newRow("two flagged records of one name")
            << QList<int>{2, 3} << Answer::Yes
            << QStringList{"", "+:\\2004\\a.jpg", "+:\\2004\\o'neil.jpg", "+:\\2004\\zwei.jpg"} << 2
            << false;
        QTest::newRow("the record without a name")
            << QList<int>{0} << Answer::Yes << alle.mid(1) << 3 << false;
        QTest::newRow("No keeps everything")
            << QList<int>{0, 1, 2, 3} << Answer::No << alle << 4 << true;
        QTest::newRow("nothing selected") << QList<int>{} << Answer::Ok << alle << 4 << false;
    }
    void deletingTheFlaggedRecords() {
        QFETCH(QList<int>, markiert);
        QFETCH(Answer, antwort);
        QFETCH(QStringList, bleiben);
        QFETCH(int, eintraegeDanach);
        QFETCH(bool, zeigtAufLog);
        // zwei.jpg: two records without a year and one complete record with
        // its file; o'neil.jpg is missing.
        Record keinJahr = record(2004, "zwei.jpg");
        keinJahr.Jahr = QVariant();
        starte(
            {ohneName(), record(2004, "o'neil.jpg"), keinJahr, keinJahr, record(2004, "zwei.jpg")},
            {}, 2);
        datei(folder(), "2004/zwei.jpg", "x");
        prüfen1();
        QCOMPARE(form().bericht().lstNachPrüfen1Löschen.size(), 4);
        const QString ergebnis = steuer(form()).lblFehler->text();
        QVERIFY(form().bericht().FehlerGefunden && !ergebnis.isEmpty());
        // A width the user set; Kommentar and DateinameKurz hidden.
        steuer(form()).DBGrid1->setColumnWidth(2, 1725);
        QStringList layout;
        columnwidths::SpaltenbreiteMerken(*steuer(form()).DBGrid1, layout);
        QCOMPARE(layout.mid(8, 2), (QStringList{"0", "0"}));

        maintenance::NachPrüfen1Löschen dialog(form(), &form());
        dialog.Form_Load();
        QCOMPARE(dialog.windowTitle(), t(1462));
        QCOMPARE(folgeUi(dialog).lstZusätzlicheDateien->count(), 4);
        for (const int zeile : markiert)
            folgeUi(dialog).lstZusätzlicheDateien->item(zeile)->setSelected(true);
        if (!markiert.isEmpty())
            script().answer(antwort);
        dialog.btnLöschen_Click();
        if (!markiert.isEmpty()) {
            // One question for all, No preselected, with their number.
            QCOMPARE(m_lauf->gezeigt().size(), 1);
            const ScriptedDialogs::Shown frage = m_lauf->gezeigt().at(0);
            QCOMPARE(frage.text, t(1482) + QString::number(markiert.size()));
            QCOMPARE(frage.buttons, platform::Buttons::YesNo);
            QCOMPARE(frage.defaultButton, 2);
        } else {
            QVERIFY(m_lauf->gezeigt().isEmpty());
        }
        QVariantList namen = werte(folder(), "Dateiname");
        QStringList gespeichert;
        for (const QVariant& n : namen)
            gespeichert << n.toString();
        QCOMPARE(gespeichert, bleiben);
        QCOMPARE(folgeUi(dialog).lstZusätzlicheDateien->count(), eintraegeDanach);
        QCOMPARE(form().bericht().lstNachPrüfen1Löschen.size(), eintraegeDanach);
        // Once the user has acted on the findings, the main window's result
        // no longer points to the log; after No it still does.
        QCOMPARE(form().bericht().FehlerGefunden, zeigtAufLog);
        QCOMPARE(steuer(form()).lblFehler->text(), zeigtAufLog ? ergebnis : QString());
        // The grid shows what is left in the layout it had.
        QCOMPARE(steuer(form()).DBGrid1->columnCount(), 13);
        QStringList danach;
        columnwidths::SpaltenbreiteMerken(*steuer(form()).DBGrid1, danach);
        QCOMPARE(danach, layout);
    }

    // A record deleted meanwhile is not mistaken for another.
    void anEntryWhoseRecordWentIsReported() {
        starte({record(2004, "weg.jpg")});
        prüfen1();
        QCOMPARE(form().bericht().lstNachPrüfen1Löschen.size(), 1);
        albumfiles::execute(folder(), "DELETE FROM Vadud WHERE Dateiname='+:\\2004\\weg.jpg'");
        albumfiles::execute(
            folder(), "INSERT INTO Vadud (Jahr, Dateiname) VALUES (2004, '+:\\2004\\neu.jpg')");
        maintenance::NachPrüfen1Löschen dialog(form(), &form());
        dialog.Form_Load();
        folgeUi(dialog).lstZusätzlicheDateien->item(0)->setSelected(true);
        script().answer(Answer::Yes).answer(Answer::Ok);
        dialog.btnLöschen_Click();
        QCOMPARE(m_lauf->gezeigt().size(), 2);
        // The message names the entry and the record's stored name.
        QCOMPARE(m_lauf->gezeigt().at(1).text,
                 QStringLiteral("Programmierfehler bei form1.Data1.Recordset.FindFirst "
                                "Dateiname='") +
                     form().zustand().AppPath +
                     QStringLiteral("/2004/weg.jpg' oder +:\\2004\\weg.jpg"));
        QCOMPARE(anzahl(folder()), 2);
        QCOMPARE(folgeUi(dialog).lstZusätzlicheDateien->count(), 0);
    }

    // The deletion of one entry's record on its own: the row kept with the
    // entry is deleted only while it still holds the record the entry was
    // made for.
    void deletingOneEntrysRecord_data() {
        QTest::addColumn<QString>("vorher");  // statement run after the row was noted
        QTest::addColumn<QString>("eintrag"); // "PFAD" stands for the program folder
        QTest::addColumn<bool>("gelöscht");
        QTest::newRow("the same record") << ""
                                         << "PFAD/2004/b.jpg" << true;
        QTest::newRow("an entry of another file") << ""
                                                  << "PFAD/2004/c.jpg" << false;
        QTest::newRow("the row deleted") << "DELETE FROM Vadud WHERE Dateiname='+:\\2004\\b.jpg'"
                                         << "PFAD/2004/b.jpg" << false;
        QTest::newRow("a record without a name, by its number")
            << "UPDATE Vadud SET Dateiname=Null WHERE Dateiname='+:\\2004\\b.jpg'"
            << t(1008) + " 2 " << true;
        QTest::newRow("a record that got a name since") << "" << t(1008) + " 2 " << false;
    }
    void deletingOneEntrysRecord() {
        QFETCH(QString, vorher);
        QFETCH(QString, eintrag);
        QFETCH(bool, gelöscht);
        QTemporaryDir dir;
        startupfixture::makeGoodAlbum(dir.path(), 0);
        startupfixture::addRecords(dir.path(), 0, {record(2004, "b.jpg")});
        resetRun(dir.path());
        eintrag.replace("PFAD", dir.path());
        const auto db = jet::Database::open(albumfiles::albumFile(dir.path()), {});
        qint64 satz = -1;
        {
            jet::Recordset alle(*db, "Vadud");
            for (; !alle.isEOF(); alle.MoveNext())
                if (alle.value("Dateiname").toString() == "+:\\2004\\b.jpg")
                    satz = alle.bookmark();
        }
        QVERIFY(satz >= 0);
        if (!vorher.isEmpty())
            db->execute(vorher);
        QCOMPARE(maintenance::nachPrüfen1SatzLöschen(*db, albumdb::AlbumNames(0), satz, eintrag,
                                                     dir.path()),
                 gelöscht);
        db->close();
        const int übrig = vorher.startsWith("DELETE") ? 1 : 2;
        QCOMPARE(anzahl(dir.path()), gelöscht ? übrig - 1 : übrig);
    }
};

QTEST_MAIN(Pruefen1Test)
#include "tst_pruefen1.moc"
