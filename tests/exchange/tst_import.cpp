// The import of another album's export: what a drop may name, the copy of
// the files into this album, the appended records, and the import window's
// checks and end texts.
#include "exchangefixture.h"
#include "exchangeui.h"
#include "nonalbumfiles.h"
#include "scripteddialogs.h"

#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "exchange/dropfeld.h"
#include "exchange/importform.h"
#include "exchange/importlauf.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "jet/sqlfunctions.h"
#include "jet/sqlitehandles.h"
#include "settings/module1.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace exchange;

Q_DECLARE_METATYPE(nonalbumfiles::Kind)
using exchangefixture::datensatz;
using platform::Answer;
using platform::CrLf;

namespace {

QString inhalt(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The album's files without its database files.
QStringList bilder(const QString& folder) {
    QStringList result;
    for (const QString& d : exchangefixture::dateien(folder))
        if (!d.endsWith(QLatin1String(".mdb")))
            result << d;
    return result;
}

Abgelegt text(const QString& t) {
    QMimeData daten;
    daten.setText(t);
    return abgelegt(&daten);
}

} // namespace

class ImportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    QString exporteur, app, aussen;
    bool fenstermodus = true;
    QStringList titel;
    QStringList viewerTitel;
    int programmEnden = 0;

    // The importing album: one record of its own, the user-defined column
    // "Anlass" as the exporter has it.
    void alben(const QList<exchangefixture::Zeile>& exportiert, int exportSprache = 0) {
        exchangefixture::album(exporteur, exportiert, {QStringLiteral("Anlass")}, false,
                               exportSprache);
        exchangefixture::album(app, {datensatz("2001/eigen.jpg", 2001)},
                               {QStringLiteral("Anlass")});
    }

    ImportAuftrag auftrag() const {
        ImportAuftrag a;
        a.datenbank = albumdb::exportDatenbankPfad(exporteur);
        a.appPath = app;
        a.sprache = 0;
        return a;
    }

    QVariantList namen() const {
        return exchangefixture::spalte(albumfiles::albumFile(app),
                                       QStringLiteral("SELECT Dateiname FROM Vadud ORDER BY "
                                                      "Dateiname"));
    }

    std::unique_ptr<ImportForm> fenster() {
        Anbindung a;
        a.album = {app, 0, nullptr};
        a.fenstermodus = [this] { return fenstermodus; };
        a.fensterTitel = [this] { return titel; };
        a.viewerTitel = [this](const QString& t) { viewerTitel << t; };
        a.viewerTitelZurück = [this] { viewerTitel << QStringLiteral("<eigener Titel>"); };
        a.programmEnde = [this] { ++programmEnden; };
        auto form = std::make_unique<ImportForm>(std::move(a));
        form->zeigen();
        return form;
    }

private Q_SLOTS:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        exporteur = tmp->filePath(QStringLiteral("zwei"));
        app = tmp->filePath(QStringLiteral("album"));
        aussen = tmp->filePath(QStringLiteral("aussen"));
        QDir().mkpath(aussen);
        viewerfixture::resetRun(app, 0);
        fenstermodus = true;
        titel = {QStringLiteral("Lumivo-") + app, QStringLiteral("Lumivo-") + exporteur};
        viewerTitel.clear();
        programmEnden = 0;
    }
    void cleanup() {
        jet::setFailureInjector({});
        tmp.reset();
    }

    // The files land below this album with their folders (a year folder it
    // lacks is made); the records get the twelve standard columns, not the
    // marker and not the user-defined columns.
    void filesAndRecordsAreImported() {
        exchangefixture::Zeile markiert = datensatz("2004/a.jpg", 2004, true);
        markiert.extra = {QStringLiteral("Fest")};
        markiert.Kommentar = QStringLiteral("{\\rtf1 Hallo}");
        markiert.DDatum = QStringLiteral("2004-05-06");
        markiert.BreitePixel = 640;
        markiert.HoehePixel = 480;
        markiert.SWF = QStringLiteral("SW");
        alben({markiert, datensatz("2004/Urlaub/Tag 1/b.jpg"), datensatz("2007/c.avi", 2007)});
        QStringList fortschritt;
        ImportFortschritt f;
        f.arbeitsfortschritt = [&](const QString& t) { fortschritt << t; };
        ScriptedDialogs dialogs;
        const ImportErgebnis e = importieren(auftrag(), f);
        QCOMPARE(e.ausgang, Ausgang::Fertig);
        QCOMPARE(e.angefuegt, 3L);
        QCOMPARE(e.uebersprungen, 0L);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(importEndeText(e), settings::text(2089));
        QCOMPARE(bilder(app), (QStringList{"2001/eigen.jpg", "2004/Urlaub/Tag 1/b.jpg",
                                           "2004/a.jpg", "2007/c.avi"}));
        QCOMPARE(inhalt(QDir(app).filePath("2004/a.jpg")),
                 inhalt(QDir(exporteur).filePath("2004/a.jpg")));
        QCOMPARE(fortschritt.last(), QStringLiteral("DatensatzNr.4"));

        auto db = jet::Database::open(albumfiles::albumFile(app));
        {
            jet::Recordset rs(*db,
                              QStringLiteral("SELECT * FROM Vadud WHERE Dateiname = "
                                             "'+:\\2004\\a.jpg'"),
                              jet::RecordsetType::Snapshot);
            QVERIFY(!rs.isEOF());
            QCOMPARE(rs.value("Merker").toInt(), 0);
            QVERIFY(rs.value("Anlass").isNull());
            QCOMPARE(rs.value("Jahr").toString(), QStringLiteral("2004"));
            QCOMPARE(rs.value("Situation").toString(), markiert.Situation.toString());
            QCOMPARE(rs.value("Ort").toString(), QStringLiteral("Rom"));
            QCOMPARE(rs.value("Land").toString(), markiert.Land.toString());
            QCOMPARE(rs.value("Personen").toString(), markiert.Personen.toString());
            QCOMPARE(rs.value("SWF").toString(), QStringLiteral("SW"));
            QCOMPARE(rs.value("Kommentar").toString(), QStringLiteral("{\\rtf1 Hallo}"));
            QCOMPARE(rs.value("DateinameKurz").toString(), QStringLiteral("a.jpg"));
            QCOMPARE(rs.value("DDatum").toDate(), QDate(2004, 5, 6));
            QCOMPARE(rs.value("BreitePixel").toInt(), 640);
            QCOMPARE(rs.value("HoehePixel").toInt(), 480);
        }
        db->close();
        QCOMPARE(namen().size(), 4);
    }

    // A file of the same name is never replaced: OK skips the record and
    // goes on, Cancel stops with the records before it.
    void anExistingFileIsAskedFor_data() {
        QTest::addColumn<Answer>("antwort");
        QTest::addColumn<QStringList>("angefuegt");
        QTest::addColumn<QString>("ende");
        QTest::newRow("OK skips") << Answer::Ok
                                  << QStringList{"+:\\2001\\eigen.jpg", "+:\\2004\\a.jpg",
                                                 "+:\\2004\\c.jpg"}
                                  << settings::text(2089) + CrLf + settings::text(2234) + "1" +
                                         CrLf + settings::text(2239) + "2";
        QTest::newRow("Cancel stops")
            << Answer::Cancel << QStringList{"+:\\2001\\eigen.jpg", "+:\\2004\\a.jpg"}
            << settings::text(2237) + CrLf + settings::text(2239) + "1";
    }
    void anExistingFileIsAskedFor() {
        QFETCH(Answer, antwort);
        QFETCH(QStringList, angefuegt);
        QFETCH(QString, ende);
        alben({datensatz("2004/a.jpg"), datensatz("2004/b.jpg"), datensatz("2004/c.jpg")});
        exchangefixture::datei(app, QStringLiteral("2004/B.JPG"), 7);
        ScriptedDialogs dialogs;
        dialogs.answer(antwort);
        const ImportErgebnis e = importieren(auftrag(), {});
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts().first().startsWith(
            settings::text(2095) + CrLf +
            QDir::toNativeSeparators(QDir(app).filePath("2004/B.JPG"))));
        QVERIFY(dialogs.texts().first().endsWith(settings::text(2099)));
        QCOMPARE(dialogs.shown().first().buttons, platform::Buttons::OkCancel);
        QCOMPARE(QFileInfo(QDir(app).filePath("2004/B.JPG")).size(), qint64(7));
        QVariantList erwartet;
        for (const QString& n : angefuegt)
            erwartet << n;
        QCOMPARE(namen(), erwartet);
        QCOMPARE(importEndeText(e), ende);
    }

    // Stored names of the foreign database are outside input: a name that
    // leaves either folder is reported, skipped, and nothing is read or
    // written outside the two album folders.
    void namesLeavingTheFoldersAreRefused() {
        exchangefixture::datei(aussen, QStringLiteral("x.jpg"), 5);
        QDir().mkpath(exporteur);
        QVERIFY(QFile::link(aussen, QDir(exporteur).filePath("raus")));
        QList<exchangefixture::Zeile> rows{datensatz("2004/gut.jpg")};
        for (const char* name : {"+:\\..\\x.jpg", "X:\\x.jpg", "+:\\raus\\x.jpg",
                                 "+:\\2004\\..\\..\\x.jpg", "+:\\hinein\\y.jpg"}) {
            exchangefixture::Zeile z = datensatz("2004/x.jpg");
            z.Dateiname = QString::fromLatin1(name);
            rows << z;
        }
        exchangefixture::album(exporteur, rows, {QStringLiteral("Anlass")}, true);
        exchangefixture::datei(exporteur, QStringLiteral("2004/gut.jpg"));
        exchangefixture::datei(exporteur, QStringLiteral("hinein/y.jpg"));
        exchangefixture::album(app, {}, {QStringLiteral("Anlass")});
        // In this album, "hinein" leads out.
        QVERIFY(QFile::link(aussen, QDir(app).filePath("hinein")));

        const QStringList vorher = exchangefixture::dateien(aussen);
        ScriptedDialogs dialogs;
        for (int i = 0; i < 5; ++i)
            dialogs.answer(Answer::Ok);
        const ImportErgebnis e = importieren(auftrag(), {});
        QCOMPARE(dialogs.texts().size(), 5);
        for (const QString& t : dialogs.texts())
            QVERIFY2(t.contains(settings::text(2232)), qPrintable(t));
        QCOMPARE(e.angefuegt, 1L);
        QCOMPARE(e.uebersprungen, 5L);
        QCOMPARE(namen(), QVariantList{"+:\\2004\\gut.jpg"});
        QCOMPARE(exchangefixture::dateien(aussen), vorher);
        QCOMPARE(bilder(app), QStringList{"2004/gut.jpg"});
    }

    // Names of a foreign album may be of any length: a refused one and one
    // whose copy fails are shown short, with their start and end.
    void hugeForeignNamesShowShort() {
        exchangefixture::album(exporteur, {datensatz("2004/x.jpg"), datensatz("2004/z.jpg")},
                               {QStringLiteral("Anlass")}, true);
        // Past the engine, as another program may have written them.
        {
            jet::SqliteConnection db(albumdb::exportDatenbankPfad(exporteur),
                                     SQLITE_OPEN_READWRITE);
            jet::registerJetFunctions(db.get(), jet::Dialect::Dao);
            db.run("PRAGMA ignore_check_constraints = ON");
            db.run("UPDATE Vadud SET Dateiname = '+:\\..\\' || printf('%.1048576c', 'x') || "
                   "'.jpg' WHERE DateinameKurz = 'x.jpg'");
            db.run("UPDATE Vadud SET Dateiname = '+:\\2004\\' || printf('%.1048576c', 'y') || "
                   "'\\e.jpg' WHERE DateinameKurz = 'z.jpg'");
        }
        exchangefixture::album(app, {}, {QStringLiteral("Anlass")});
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        const ImportErgebnis e = importieren(auftrag(), {});
        QCOMPARE(e.angefuegt, 0L);
        QCOMPARE(dialogs.texts().size(), 2);
        for (const QString& t : dialogs.texts()) {
            QVERIFY2(t.size() < 3000, qPrintable(QString::number(t.size())));
            QVERIFY2(t.contains(QStringLiteral("xxx.jpg")) ||
                         t.contains(QStringLiteral("yyy/e.jpg")) ||
                         t.contains(QStringLiteral("yyy\\e.jpg")),
                     qPrintable(t.left(3000)));
        }
        QVERIFY(dialogs.texts()[0].contains(QStringLiteral("+:\\..\\xxx")));
        QVERIFY(dialogs.texts()[1].contains(QStringLiteral("2004") + QDir::separator()) ||
                dialogs.texts()[1].contains(QStringLiteral("2004\\yyy")));
    }

    // A file that cannot be copied never ends the program: the user skips it
    // or stops, and the end text says so.
    void aMissingSourceFileIsSkippedOrStops() {
        alben({datensatz("2004/a.jpg"), datensatz("2004/b.jpg"), datensatz("2004/c.jpg")});
        QVERIFY(QFile::remove(QDir(exporteur).filePath("2004/b.jpg")));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ImportErgebnis e = importieren(auftrag(), {});
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts().first().startsWith(settings::text(2229)));
        QVERIFY(dialogs.texts().first().contains(settings::text(2245)));
        QVERIFY(!dialogs.ended());
        QCOMPARE(e.ausgang, Ausgang::Fertig);
        QCOMPARE(e.angefuegt, 2L);
        QCOMPARE(bilder(app), (QStringList{"2001/eigen.jpg", "2004/a.jpg", "2004/c.jpg"}));
    }

    // The copies run ahead of the record in turn: a failure deep into the
    // import is asked for at its own record, a stop there keeps exactly the
    // records before it and their files (the copies made ahead go again),
    // and a file of this album is never replaced.
    void aFailureDeepInTheImportIsAskedForAtItsRecord_data() {
        QTest::addColumn<Answer>("antwort");
        QTest::addColumn<int>("angefuegt");
        QTest::newRow("skip") << Answer::Ok << 58;
        QTest::newRow("stop") << Answer::Cancel << 20;
    }
    void aFailureDeepInTheImportIsAskedForAtItsRecord() {
        QFETCH(Answer, antwort);
        QFETCH(int, angefuegt);
        const auto name = [](int i) {
            return QStringLiteral("2004/%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        };
        QList<exchangefixture::Zeile> rows;
        for (int i = 0; i < 60; ++i)
            rows << datensatz(name(i));
        alben(rows);
        QVERIFY(QFile::remove(QDir(exporteur).filePath(name(20))));
        exchangefixture::datei(app, name(45), 7);
        ScriptedDialogs dialogs;
        dialogs.answer(antwort).answer(Answer::Ok);
        const ImportErgebnis e = importieren(auftrag(), {});
        QCOMPARE(e.angefuegt, long(angefuegt));
        QCOMPARE(e.ausgang, antwort == Answer::Ok ? Ausgang::Fertig : Ausgang::Gestoppt);
        QCOMPARE(dialogs.texts().size(), antwort == Answer::Ok ? 2 : 1);
        QVERIFY(dialogs.texts().first().contains(settings::text(2245)));
        QVERIFY(dialogs.texts().first().contains(QDir::toNativeSeparators(name(20))));
        QVariantList erwartet{QStringLiteral("+:\\2001\\eigen.jpg")};
        QStringList dateien{QStringLiteral("2001/eigen.jpg")};
        for (int i = 0; i < 60; ++i) {
            if (i == 20 || (antwort == Answer::Cancel && i > 20)) {
                if (i == 45)
                    dateien << name(i);
                continue;
            }
            dateien << name(i);
            if (i != 45)
                erwartet << QVariant(QStringLiteral("+:\\") +
                                     QString(name(i)).replace(u'/', u'\\'));
        }
        QCOMPARE(namen(), erwartet);
        QCOMPARE(bilder(app), dateien);
        QCOMPARE(QFileInfo(QDir(app).filePath(name(45))).size(), qint64(7));
    }

    // A foreign file that is no album is refused with its error and read
    // only: left as it was to the last byte, this album unchanged.
    void aFileThatIsNoAlbumIsLeftAsItIs_data() { nonalbumfiles::addRows(); }
    void aFileThatIsNoAlbumIsLeftAsItIs() {
        QFETCH(nonalbumfiles::Kind, kind);
        alben({datensatz("2004/a.jpg")});
        const QString fremd = albumdb::exportDatenbankPfad(exporteur);
        QVERIFY(QFile::remove(fremd));
        QVERIFY(nonalbumfiles::write(fremd, kind));
        const nonalbumfiles::State vorher = nonalbumfiles::stateOf(fremd);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const ImportErgebnis e = importieren(auftrag(), {});
        QVERIFY(!e.gelesen);
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY2(dialogs.texts().first().contains(QStringLiteral("Errornumber=")),
                 qPrintable(dialogs.texts().first()));
        QVERIFY(nonalbumfiles::stateOf(fremd) == vorher);
        QCOMPARE(bilder(app), QStringList{"2001/eigen.jpg"});
        QCOMPARE(namen().size(), 1);
    }

    // The export of an album in the other language names another table.
    void anEnglishExportOnAGermanAlbum() {
        alben({datensatz("2004/a.jpg")}, 3000);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const ImportErgebnis e = importieren(auftrag(), {});
        QVERIFY(!e.gelesen);
        QCOMPARE(dialogs.texts().size(), 1);
        const QString t = dialogs.texts().first();
        QVERIFY(t.startsWith(settings::text(2029) +
                             QDir::toNativeSeparators(albumdb::exportDatenbankPfad(exporteur))));
        QVERIFY(t.contains(QStringLiteral("Errornumber=3078")));
        QVERIFY(t.endsWith(settings::text(2226)));
        QCOMPARE(dialogs.shown().first().icon, platform::Icon::Critical);
        QCOMPARE(bilder(app), QStringList{"2001/eigen.jpg"});
        QCOMPARE(namen().size(), 1);
    }

    // A record that cannot be appended ends the import after its message;
    // the records before it stay, the failed one is not half written, and
    // the file copied for it goes again: the message names it.
    void aFailedAppendKeepsTheRecordsBefore() {
        alben({datensatz("2004/a.jpg"), datensatz("2004/b.jpg"), datensatz("2004/c.jpg")});
        int inserts = 0;
        jet::setFailureInjector([&](const QString& sql) {
            return sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) && ++inserts == 2;
        });
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const ImportErgebnis e = importieren(auftrag(), {});
        jet::setFailureInjector({});
        QCOMPARE(e.ausgang, Ausgang::Fehler);
        QCOMPARE(e.angefuegt, 1L);
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts().first().contains(QStringLiteral("UpdErr: 3146")));
        // Numbered as in the album: its own record and a.jpg come before.
        QVERIFY2(dialogs.texts().first().contains(settings::text(2027) + "3" + CrLf),
                 qPrintable(dialogs.texts().first()));
        QVERIFY(dialogs.texts().first().contains(
            settings::text(2262) + QDir::toNativeSeparators(QDir(app).filePath("2004/b.jpg"))));
        QCOMPARE(namen(), (QVariantList{"+:\\2001\\eigen.jpg", "+:\\2004\\a.jpg"}));
        QCOMPARE(bilder(app), (QStringList{"2001/eigen.jpg", "2004/a.jpg"}));
        QCOMPARE(bilder(exporteur), (QStringList{"2004/a.jpg", "2004/b.jpg", "2004/c.jpg"}));
        QCOMPARE(importEndeText(e), settings::text(2238) + CrLf + settings::text(2239) + "1");
    }

    // Cancel ends the import after the record in progress.
    void cancelEndsAfterTheRecord() {
        alben({datensatz("2004/a.jpg"), datensatz("2004/b.jpg"), datensatz("2004/c.jpg")});
        ImportFortschritt f;
        int gefragt = 0;
        f.abgebrochen = [&] { return ++gefragt == 2; };
        ScriptedDialogs dialogs;
        const ImportErgebnis e = importieren(auftrag(), f);
        QCOMPARE(e.ausgang, Ausgang::Abgebrochen);
        QCOMPARE(e.angefuegt, 2L);
        QCOMPARE(importEndeText(e), settings::text(2237) + CrLf + settings::text(2239) + "2");
        QCOMPARE(bilder(app), (QStringList{"2001/eigen.jpg", "2004/a.jpg", "2004/b.jpg"}));
    }

    // What a drop may name: the export database of another album, by its
    // full path, from a text or a file list holding one local file.
    void whatADropMayName() {
        alben({datensatz("2004/a.jpg")});
        const QString db = albumdb::exportDatenbankPfad(exporteur);
        const QString falsch = settings::text(2241) + CrLf;
        QDir().mkpath(tmp->filePath("ordner/$vadud.mdb"));
        QFile::copy(db, tmp->filePath("vadud.mdb"));
        QFile::copy(db, tmp->filePath("$VADUD.MDB"));

        QCOMPARE(abgelegteDatenbankPrüfen(text(db), app), QString());
        QCOMPARE(abgelegteDatenbankPrüfen(text(db + "\r\n"), app), QString());
        QCOMPARE(abgelegteDatenbankPrüfen(Abgelegt{}, app), settings::text(2240));
        QCOMPARE(abgelegteDatenbankPrüfen(text(""), app), falsch);
        QCOMPARE(abgelegteDatenbankPrüfen(text("zwei/$vadud.mdb"), app),
                 falsch + "zwei/$vadud.mdb");
        QCOMPARE(abgelegteDatenbankPrüfen(text("D:\\Album2\\$vadud.mdb"), app),
                 falsch + "D:\\Album2\\$vadud.mdb");
        for (const QString& name :
             {tmp->filePath("vadud.mdb"), tmp->filePath("$VADUD.MDB"),
              tmp->filePath("ordner/$vadud.mdb"), tmp->filePath("fehlt/$vadud.mdb")})
            QCOMPARE(abgelegteDatenbankPrüfen(text(name), app), falsch + name);
        QCOMPARE(abgelegteDatenbankPrüfen(text(albumdb::exportDatenbankPfad(app)), app),
                 settings::text(2242));

        // A file manager's list: the local path of its one file.
        QMimeData liste;
        liste.setUrls({QUrl::fromLocalFile(db)});
        const Abgelegt ausListe = abgelegt(&liste);
        QCOMPARE(ausListe.text, db);
        QCOMPARE(abgelegteDatenbankPrüfen(ausListe, app), QString());
        liste.setUrls({QUrl::fromLocalFile(db), QUrl::fromLocalFile(db)});
        QVERIFY(abgelegteDatenbankPrüfen(abgelegt(&liste), app).startsWith(falsch));
        liste.setUrls({QUrl(QStringLiteral("https://example.org/$vadud.mdb"))});
        QVERIFY(abgelegteDatenbankPrüfen(abgelegt(&liste), app).startsWith(falsch));
        QMimeData nichts;
        nichts.setData(QStringLiteral("application/octet-stream"), "x");
        QVERIFY(!abgelegt(&nichts).hatDaten);
    }

    // The start button's checks, in their order.
    void theStartButtonsChecks_data() {
        QTest::addColumn<bool>("lesemodus");
        QTest::addColumn<bool>("modus");
        QTest::addColumn<QStringList>("fenster");
        QTest::addColumn<QString>("meldung");
        const QString a = QStringLiteral("Lumivo-/a"), b = QStringLiteral("Lumivo-/b");
        QTest::newRow("read-only album") << true << false << QStringList{a}
                                         << QStringLiteral("ALBUM") + CrLf + settings::text(2223);
        QTest::newRow("window mode off")
            << false << false << QStringList{a, b} << settings::text(3066);
        QTest::newRow("one copy alone")
            << false << true << QStringList{a, QStringLiteral("lumivo-/b"), "Lumivo"}
            << settings::text(3056) + CrLf + settings::text(3059);
        QTest::newRow("two copies") << false << true << QStringList{a, "x", b} << QString();
        QTest::newRow("three copies") << false << true << QStringList{a, "Lumivo-", b} << QString();
    }
    void theStartButtonsChecks() {
        QFETCH(bool, lesemodus);
        QFETCH(bool, modus);
        QFETCH(QStringList, fenster);
        QFETCH(QString, meldung);
        viewerfixture::resetRun(app, 0, {}, lesemodus);
        meldung.replace(QStringLiteral("ALBUM"),
                        QDir::toNativeSeparators(albumfiles::albumFile(app)));
        fenstermodus = modus;
        titel = fenster;
        auto form = this->fenster();
        QCOMPARE(form->windowTitle(), settings::text(1076));
        QVERIFY(ui(*form).txtDragDropDatenbank->isHidden() && ui(*form).Label7->isHidden());
        ScriptedDialogs dialogs;
        if (!meldung.isEmpty())
            dialogs.answer(Answer::Ok);
        ui(*form).btnStart->click();
        QCOMPARE(dialogs.texts(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QCOMPARE(ui(*form).txtDragDropDatenbank->isVisible(), meldung.isEmpty());
        QCOMPARE(ui(*form).Label7->isVisible(), meldung.isEmpty());
    }

    // A drop on the window's field runs the import; the progress shows in
    // the label and the viewer's title; the field keeps the path.
    void aDropImports() {
        alben({datensatz("2004/a.jpg"), datensatz("2005/b.jpg", 2005)});
        auto form = fenster();
        ui(*form).btnStart->click();
        QMimeData daten;
        daten.setText(QDir::toNativeSeparators(albumdb::exportDatenbankPfad(exporteur)));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        form->txtDragDropDatenbank_OLEDragDrop(&daten);
        // The import runs once the drop has been delivered.
        QVERIFY(dialogs.shown().isEmpty());
        QTRY_COMPARE(dialogs.texts(), QStringList{settings::text(2089)});
        QCOMPARE(namen().size(), 3);
        QCOMPARE(ui(*form).lblArbeitsfortschritt->text(), QStringLiteral("DatensatzNr.3"));
        // The viewer's title showed the progress and shows its own again.
        QVERIFY(viewerTitel.contains(QStringLiteral("DatensatzNr.3")));
        QCOMPARE(viewerTitel.last(), QStringLiteral("<eigener Titel>"));
        QCOMPARE(ui(*form).txtDragDropDatenbank->text(), daten.text());
        QCOMPARE(programmEnden, 0);
        QVERIFY(form->isVisible());
    }

    // A drop that names nothing imports nothing and says so.
    void aDropWithoutAPathSaysSo() {
        alben({datensatz("2004/a.jpg")});
        auto form = fenster();
        ui(*form).btnStart->click();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        form->importieren(Abgelegt{});
        form->importieren(text(QStringLiteral("/usr/share/sounds/a.wav")));
        QCOMPARE(dialogs.texts(),
                 (QStringList{settings::text(2240),
                              settings::text(2241) + CrLf + "/usr/share/sounds/a.wav"}));
        QCOMPARE(namen().size(), 1);
        QCOMPARE(programmEnden, 0);
    }

    // An album that was empty at start has records after the import: the
    // program says it must start again and ends the normal way.
    void anImportIntoAnEmptyAlbumEndsTheProgram() {
        exchangefixture::album(exporteur, {datensatz("2004/a.jpg")}, {QStringLiteral("Anlass")});
        exchangefixture::album(app, {}, {QStringLiteral("Anlass")});
        album::vadud().DatenbankLeer = true;
        auto form = fenster();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        form->importieren(text(albumdb::exportDatenbankPfad(exporteur)));
        QCOMPARE(dialogs.texts(), (QStringList{settings::text(2089), settings::text(2207)}));
        QCOMPARE(programmEnden, 1);
        QVERIFY(!dialogs.ended());
        QCOMPARE(namen().size(), 1);
    }

    // Cancel during an import hides the window; the import stops after its
    // record and then closes it.
    void cancelDuringTheImport() {
        alben({datensatz("2004/a.jpg"), datensatz("2004/b.jpg"), datensatz("2004/c.jpg")});
        auto form = fenster();
        QVERIFY(form->geladen());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        // The window's events come in every 20 records; with three the test
        // presses cancel while the first record is appended.
        bool gedrückt = false;
        jet::setFailureInjector([&](const QString&) {
            if (!gedrückt && form->laeuft()) {
                gedrückt = true;
                ui(*form).btnAbbrechen->click();
            }
            return false;
        });
        form->importieren(text(albumdb::exportDatenbankPfad(exporteur)));
        jet::setFailureInjector({});
        QVERIFY(gedrückt);
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts().first().startsWith(settings::text(2237)));
        QVERIFY(!form->isVisible());
        QVERIFY(!form->geladen());
        QCOMPARE(namen(), (QVariantList{"+:\\2001\\eigen.jpg", "+:\\2004\\a.jpg"}));
    }
};

QTEST_MAIN(ImportTest)
#include "tst_import.moc"
