// The check log: the frame of a check run byte for byte (code page 1252, CR
// LF), the line writers with the follow-up lists they fill, the icon files
// check 3 never reports, and a log that cannot be opened or written.

#include "pruvexfixture.h"

#include "jet/database.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/prueflog.h"
#include "maintenance/pruefrahmen.h"
#include "scripteddialogs.h"
#include "settings/module1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace pruvexfixture;
using platform::Answer;

namespace {

// The lines of a log, each ended by CR LF and nothing else.
QList<QByteArray> logZeilen(QByteArray bytes) {
    // Each CR LF holds one CR and one LF, so a lone CR or LF makes one of the counts differ. Empty
    // input fails endsWith. The message comes back as the only entry, so a comparison with the
    // expected lines fails and shows the bytes.
    const qsizetype crlf = bytes.count("\r\n");
    if (bytes.count('\n') != crlf || bytes.count('\r') != crlf || !bytes.endsWith("\r\n"))
        return {"not lines ended by CR LF: " + bytes};
    // The last CR LF goes first, or split would add an empty entry at the end. "a\r\n\r\nb\r\n"
    // gives "a", "", "b", so blank lines within the log stay visible.
    bytes.chop(2);
    bytes.replace("\r\n", "\n");
    return bytes.split('\n');
}

} // namespace

// One test object serves all rows, with one GeladenerLauf per row: starte builds it, the tests
// reach it through the short accessors, and cleanup drops it. The accessors dereference m_lauf, so
// a test has to call starte before it uses any of them.
class PrueflogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<GeladenerLauf> m_lauf;

    QString folder() const { return m_lauf->folder(); }
    QString album() const { return m_lauf->album(); }
    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }

    // The window over a good album in the language of ini.
    void starte(const QString& ini = QStringLiteral("-")) {
        // With "-", the default, the tests below expect the German texts and the name pruef.log,
        // just as with "0"; "1" gives English and check.log.
        m_lauf = std::make_unique<GeladenerLauf>(ini);
        QVERIFY(m_lauf->geladen);
    }

    // The result note the last frame showed.
    QString m_notiz;

    // The frame of a check run on the window's report, its note in m_notiz.
    maintenance::PrüfRahmen rahmen() {
        // The lambda captures this, so the note lands in the test object and can still be compared
        // after the frame is gone.
        return maintenance::PrüfRahmen(form().bericht(), form().album(),
                                       [this](const QString& notiz) { m_notiz = notiz; });
    }

    // One check run around body, as a check frames its work.
    void pruefe(const QString& name, const std::function<void()>& body,
                bool bearbeitungsHinweis = false) {
        // The order is fixed: the name is given before the log is opened, the findings are written
        // while it is open, and logBeenden finishes the run. A test reads the log file only after
        // this function has returned.
        maintenance::PrüfRahmen r = rahmen();
        r.beginnen(name);
        // If the log does not open, QVERIFY leaves here, and neither the body nor logBeenden runs.
        QVERIFY(r.logÖffnen(bearbeitungsHinweis));
        body();
        // QCOMPARE takes m_notiz by reference, so the comparison sees the note as it stands after
        // logBeenden has run: the returned text and the shown note must be the same.
        QCOMPARE(r.logBeenden(), m_notiz);
    }

private Q_SLOTS:
    void cleanup() {
        // The old run is dropped here and not left to the assignment in starte, which would build
        // the new run while the old one still existed.
        m_lauf.reset();
        m_notiz.clear();
    }

    void aCheckWithoutFindings_data() {
        QTest::addColumn<QString>("ini");
        // The number of the text that t() turns into the check's name: 1443 gives "Prüfen1" in
        // German and "Check1" in English.
        QTest::addColumn<int>("name");
        QTest::addColumn<bool>("hinweis");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("kopf"); // the lines after the date, as written
        // The literals are split after \xfc because a hex escape takes in every hex digit that
        // follows: "\xfcfen1" would be read as \xfcfe and "n1". The "@" stands for the album's
        // path.
        QTest::newRow("German, check 1")
            << "0" << 1443 << false << "pruef.log"
            << QByteArray("Pr\xfc"
                          "fen1\r\n Pr\xfc"
                          "f-Ergebnis der Datenbank @\r\n\r\nkein Fehler gefunden\r\n");
        // The hint forms a line of its own between the database line and the blank line; without
        // it the blank line follows the database line directly.
        QTest::newRow("German, check 4 with the hint on editing")
            << "0" << 1360 << true << "pruef.log"
            << QByteArray("Pr\xfc"
                          "fen4\r\n Pr\xfc"
                          "f-Ergebnis der Datenbank @\r\nDie gefundenen Dateien k\xf6nnen im "
                          "favoritisierten Bildbearbeitungsprogramm \xfc"
                          "berarbeitet werden. Dazu den Dateiname markieren und dann mit der "
                          "rechten Maustaste daraufklicken.\r\n\r\nkein Fehler gefunden\r\n");
        QTest::newRow("English, check 1")
            << "1" << 1443 << false << "check.log"
            << QByteArray(
                   "Check1\r\n check result of the database @\r\n\r\nno error was found\r\n");
    }
    void aCheckWithoutFindings() {
        QFETCH(QString, ini);
        QFETCH(int, name);
        QFETCH(bool, hinweis);
        QFETCH(QString, datei);
        QFETCH(QByteArray, kopf);
        starte(ini);
        // The two times around the run enclose the moment the log took its date, which the test
        // cannot know exactly.
        const QDateTime vorher = QDateTime::currentDateTime();
        pruefe(
            t(name), [] {}, hinweis);
        const QDateTime nachher = QDateTime::currentDateTime();

        const QByteArray bytes = fileBytes(folder() + QLatin1Char('/') + datei);
        // The first CR LF ends the date line. An index of -1 (no line end) or 0 (an empty date
        // line) fails the check.
        const qsizetype ende = bytes.indexOf("\r\n");
        QVERIFY(ende > 0);
        // The path is filled in here because it is known only once starte has built the run.
        kopf.replace("@", album().toLocal8Bit());
        QCOMPARE(bytes.mid(ende + 2), kopf);
        // The date line: the time of the run as the general date text.
        const QString datum = QString::fromLatin1(bytes.left(ende));
        QStringList möglich;
        // Each whole second between the two times gives one accepted text. From 10:00:00.900 to
        // 10:00:01.100 the loop takes 10:00:00 and 10:00:01. Without cutting off the milliseconds,
        // the second step would be 10:00:01.900, past the end, and a log dated 10:00:01 would
        // fail.
        for (QDateTime z = vorher.addMSecs(-vorher.time().msec()); z <= nachher; z = z.addSecs(1))
            möglich << maintenance::allgemeinesDatum(
                z, maintenance::datumsLocale(settings::module1().Sprache));
        QVERIFY2(möglich.contains(datum), qPrintable(datum + " / " + möglich.join(", ")));

        const maintenance::Form1& f = form();
        // A run without findings leaves the flag unset, shows text 1382 as its note, closes the
        // log and opens no dialog.
        QVERIFY(!f.bericht().FehlerGefunden);
        QCOMPARE(f.bericht().PrüfenNummer, t(name));
        QCOMPARE(m_notiz, t(1382));
        QVERIFY(!f.bericht().Log.istOffen());
        QVERIFY(script().shown().isEmpty());
    }

    void findingsAndTheNextCheck() {
        starte();
        maintenance::Form1& f = form();
        // A note is set beforehand so that the comparison inside the body proves that the frame
        // clears it before the check does its work.
        m_notiz = QStringLiteral("vorher");
        pruefe(t(1443), [&] {
            QCOMPARE(m_notiz, QString());
            // The writer takes only the record number as argument; the file name comes from
            // PrüfDateiname, which has to be set before each call.
            f.bericht().PrüfDateiname = QStringLiteral("+:\\2004\\a.jpg");
            f.bericht().LogDateiFehlt(7);
            f.bericht().PrüfDateiname = QStringLiteral("+:\\2005\\Bild mit \u00e4.jpg");
            f.bericht().LogDateiFehlt(8);
        });
        const QString log = folder() + QStringLiteral("/pruef.log");
        QList<QByteArray> zeilen = logZeilen(fileBytes(log));
        // Six lines: date, check name, database line, a blank line and the two findings. mid(3)
        // therefore starts at the blank line, and no line about a missing error may follow the
        // findings.
        QCOMPARE(zeilen.size(), 6);
        QCOMPARE(zeilen.mid(3),
                 QList<QByteArray>(
                     {"", "DatensatzNr. 7 Die Datei  +:\\2004\\a.jpg   ist nicht vorhanden",
                      "DatensatzNr. 8 Die Datei  +:\\2005\\Bild mit \xe4"
                      ".jpg   ist nicht vorhanden"}));
        QVERIFY(f.bericht().FehlerGefunden);
        // With findings the note gives the path of the log instead of the text used for a clean
        // run.
        QCOMPARE(m_notiz, QStringLiteral("Fehler siehe ") + log);

        // The next run replaces the report.
        pruefe(t(1444), [] {});
        zeilen = logZeilen(fileBytes(log));
        // Five lines again: date, name, database, blank and result. A log that was appended to
        // would have 6 + 5 = 11.
        QCOMPARE(zeilen.size(), 5);
        QCOMPARE(zeilen[1], QByteArray("Pr\xfc"
                                       "fen2"));
        QCOMPARE(zeilen.mid(3), QList<QByteArray>({"", "kein Fehler gefunden"}));
        // The flag of the first run must not carry over, or the second run would point to findings
        // it never had.
        QVERIFY(!f.bericht().FehlerGefunden);
    }

    void theLineWriters_data() {
        QTest::addColumn<QString>("ini");
        // The name of the Log method to call. The test compares it as text, and a name it does not
        // know ends up at LogNichtInDatenbank.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("datei"); // PrüfDateiname
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<int>("liste1"); // entries in check 1's deletion list
        QTest::addColumn<int>("liste3"); // entries in each of check 3's lists
        const QString a = QStringLiteral("+:\\2004\\a.jpg");
        // The number 7 is the argument the test passes. This line leaves out the file name, even
        // though PrüfDateiname is set.
        QTest::newRow("no file name")
            << "0"
            << "LogKeinDateiname" << a
            << QByteArray("DatensatzNr. 7 Dieser Datensatz enth\xe4lt keinen Dateinamen. Sie "
                          "sollten ihn nach dem Pr\xfc"
                          "fen1 l\xf6schen.")
            << 1 << 0;
        QTest::newRow("no year")
            << "0"
            << "LogKeinJahr" << a
            << QByteArray("DatensatzNr. 7 Die Datei  +:\\2004\\a.jpg Dieser Datensatz enth\xe4lt "
                          "kein Jahr. Sie sollten ihn nach dem Pr\xfc"
                          "fen1 l\xf6schen.")
            << 1 << 0;
        QTest::newRow("file missing")
            << "0"
            << "LogDateiFehlt" << a
            << QByteArray("DatensatzNr. 7 Die Datei  +:\\2004\\a.jpg   ist nicht vorhanden") << 1
            << 0;
        QTest::newRow("colour code")
            << "0"
            << "LogSWFWiderspruch" << a
            << QByteArray("DatensatzNr. 7 Die Datei  +:\\2004\\a.jpg  Widerspruch in "
                          "Dateinamen-Erweiterung und Spalte SWF")
            << 0 << 0;
        // The two years come from different places: 2004 is the argument of the writer, 2003 is
        // part of the path. The contradiction is only logged and puts nothing in a list.
        QTest::newRow("year")
            << "0"
            << "LogJahrWiderspruch" << QStringLiteral("+:\\2003\\a.jpg")
            << QByteArray("Jahr: 2004 Die Datei  +:\\2003\\a.jpg  Jahreszahl im Feld 'Jahr' und "
                          "im Dateiname stimmt nicht \xfc"
                          "berein")
            << 0 << 0;
        // The only writer here that fills the lists of check 3; the list of check 1 stays as it
        // was.
        QTest::newRow("not in the album")
            << "0"
            << "LogNichtInDatenbank" << QStringLiteral("+:\\2004\\b.jpg")
            << QByteArray("Die Datei  +:\\2004\\b.jpg  ist nicht in der Datenbank @ eingetragen")
            << 0 << 1;
        QTest::newRow("not in the album, English: a single blank at the end")
            << "1"
            << "LogNichtInDatenbank" << QStringLiteral("+:\\2004\\b.jpg")
            << QByteArray("The file +:\\2004\\b.jpg  is not entered in the database @ ") << 0 << 1;
        QTest::newRow("file missing, English")
            << "1"
            << "LogDateiFehlt" << a
            << QByteArray("record number 7 The file +:\\2004\\a.jpg   does not exist") << 1 << 0;
    }
    void theLineWriters() {
        QFETCH(QString, ini);
        QFETCH(QString, writer);
        QFETCH(QString, datei);
        QFETCH(QByteArray, zeile);
        QFETCH(int, liste1);
        QFETCH(int, liste3);
        starte(ini);
        maintenance::Form1& f = form();
        // The lists start with an entry from an earlier run, so the comparison at the end tells
        // adding from replacing.
        const QStringList vorher = {QStringLiteral("vom letzten Lauf")};
        using Eintrag = maintenance::PrüfBericht::NachPrüfen1Eintrag;
        const QList<Eintrag> vorher1 = {{QStringLiteral("vom letzten Lauf"), 3}};
        f.bericht().lstNachPrüfen1Löschen = vorher1;
        // The row number 42 differs from the record number 7 passed to the writers, so the test
        // shows which of the two goes into the list entry.
        f.bericht().PrüfSatz = 42;
        f.bericht().lstNachPrüfen3Löschen = vorher;
        f.bericht().lstNachPrüfen3Aufnehmen = vorher;
        pruefe(t(1443), [&] {
            f.bericht().PrüfDateiname = datei;
            // The writers need an open log, so the call is made inside the frame.
            // LogJahrWiderspruch takes the year as text and LogNichtInDatenbank the database name;
            // the others take the record number.
            if (writer == QLatin1String("LogKeinDateiname"))
                f.bericht().LogKeinDateiname(7);
            else if (writer == QLatin1String("LogKeinJahr"))
                f.bericht().LogKeinJahr(7);
            else if (writer == QLatin1String("LogDateiFehlt"))
                f.bericht().LogDateiFehlt(7);
            else if (writer == QLatin1String("LogSWFWiderspruch"))
                f.bericht().LogSWFWiderspruch(7);
            else if (writer == QLatin1String("LogJahrWiderspruch"))
                f.bericht().LogJahrWiderspruch(QStringLiteral("2004"));
            else
                f.bericht().LogNichtInDatenbank(steuer(f).Data1->DatabaseName);
        });
        zeile.replace("@", album().toLocal8Bit());
        const QList<QByteArray> zeilen = logZeilen(fileBytes(maintenance::prüflogPfad(folder())));
        // After the blank line there is exactly the one finding: the text for a run without errors
        // must not be added to it.
        QCOMPARE(zeilen.mid(3), QList<QByteArray>({"", zeile}));
        QVERIFY(f.bericht().FehlerGefunden);
        // The writers add to the lists; the checks clear them at their start.
        // A record without a name shows in the list by its number; every
        // entry keeps the row of its record.
        const QString eintrag = writer == QLatin1String("LogKeinDateiname")
                                    ? QStringLiteral("DatensatzNr. 7 (ohne Dateiname)")
                                    : datei;
        // For the row "no file name" this expects the old entry with row 3, then "DatensatzNr. 7
        // (ohne Dateiname)" with row 42. With liste1 at 0 the old entry stays alone.
        const QList<Eintrag> erwartet1 = liste1 ? vorher1 + QList<Eintrag>{{eintrag, 42}} : vorher1;
        QVERIFY(f.bericht().lstNachPrüfen1Löschen == erwartet1);
        // Both lists of check 3 get the same file name, since a file not in the album can be
        // either deleted or added.
        QCOMPARE(f.bericht().lstNachPrüfen3Löschen, liste3 ? vorher + QStringList{datei} : vorher);
        QCOMPARE(f.bericht().lstNachPrüfen3Aufnehmen,
                 liste3 ? vorher + QStringList{datei} : vorher);
    }

    // The programs' own icons lie in the album folder: check 3 never reports
    // them, in whatever folder, but a file whose name only ends like theirs is
    // the album's own.
    void theProgramsIconsAreNeverReported_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("gemeldet");
        QTest::newRow("magnify.ico") << "+:\\magnify.ico" << false;
        // Upper and lower case make no difference to the match.
        QTest::newRow("MOUSE01.ICO") << "+:\\MOUSE01.ICO" << false;
        QTest::newRow("misca55.ico") << "+:\\misca55.ico" << false;
        QTest::newRow("G.ico") << "+:\\G.ico" << false;
        QTest::newRow("g.ICO in a folder") << "+:\\2004\\g.ICO" << false;
        // Only the whole name after the last backslash counts. "Flag.ico" ends in "g.ico", so a
        // plain comparison of the endings would wrongly hide it.
        QTest::newRow("Flag.ico ends in g.ico") << "+:\\2004\\Flag.ico" << true;
        QTest::newRow("Weg.ico") << "+:\\Weg.ico" << true;
        // Here the icon's name belongs to a folder; the file itself is x.jpg and is reported.
        QTest::newRow("a folder magnify.ico") << "+:\\magnify.ico\\x.jpg" << true;
        QTest::newRow("Logo.ico") << "+:\\Logo.ico" << true;
        QTest::newRow("g.icon") << "+:\\g.icon.jpg" << true;
        QTest::newRow("gico.jpg") << "+:\\gico.jpg" << true;
    }
    void theProgramsIconsAreNeverReported() {
        QFETCH(QString, datei);
        QFETCH(bool, gemeldet);
        starte();
        maintenance::Form1& f = form();
        pruefe(t(1459), [&] {
            f.bericht().PrüfDateiname = datei;
            f.bericht().LogNichtInDatenbank(steuer(f).Data1->DatabaseName);
        });
        // For an icon the writer has no effect at all: no flag, no list entry and no line. Any
        // other file sets the flag and enters both lists once.
        QCOMPARE(f.bericht().FehlerGefunden, gemeldet);
        QCOMPARE(f.bericht().lstNachPrüfen3Löschen.size(), gemeldet ? 1 : 0);
        QCOMPARE(f.bericht().lstNachPrüfen3Aufnehmen.size(), gemeldet ? 1 : 0);
        // Five lines in both cases: after the three lines of the head and the blank one comes
        // either the finding or the text that no error was found.
        QCOMPARE(logZeilen(fileBytes(maintenance::prüflogPfad(folder()))).size(), 5);
    }

    // A log that cannot be opened ends the program at once, without the
    // compaction of the exit.
    void aLogThatCannotBeOpenedEndsTheProgram() {
        starte();
        const QString log = folder() + QStringLiteral("/pruef.log");
        // A folder under the log's name makes the open fail.
        QVERIFY(QDir().mkdir(log));
        int compactions = 0;
        jet::setCompactionHook([&](int) { ++compactions; });
        // The answer has to be queued before logÖffnen, because the box appears during that call.
        script().answer(Answer::Ok);
        maintenance::PrüfRahmen r = rahmen();
        r.beginnen(t(1443));
        QVERIFY(!r.logÖffnen());
        // The hook refers to the local counter, so it is taken out before the checks below, which
        // return from the test when they fail.
        jet::setCompactionHook({});
        // The scripted run records the end of the program, so logÖffnen returns false to the test
        // and the number of ends can be counted.
        QCOMPARE(script().ends().size(), 1);
        QCOMPARE(compactions, 0);
        QCOMPARE(script().shown().size(), 1);
        QCOMPARE(script().shown().first().icon, platform::Icon::Critical);
        const QStringList zeilen = script().texts().first().split(QStringLiteral("\r\n"));
        QCOMPARE(zeilen.size(), 3);
        QCOMPARE(zeilen[0], QStringLiteral("Die Datei   ") + log +
                                QStringLiteral(" kann nicht ge\u00f6ffnet werden"));
        // "Errortext=" has 10 characters, so a greater length means that some reason follows it.
        QVERIFY2(zeilen[1].startsWith(QStringLiteral("Errortext=")) && zeilen[1].size() > 10,
                 qPrintable(zeilen[1]));
        QCOMPARE(zeilen[2], QStringLiteral("Errornumber=75"));
    }

    // A link planted under the log's name, or a FIFO there: the log is not
    // opened, nothing is written through it (the file it points to keeps
    // every byte, a dangling link makes no file), the open does not hang,
    // and the box says why before the program ends.
    void aLogThatIsNoRegularFileIsNotWritten_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("link to a file outside") << "link";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("FIFO") << "fifo";
    }
    void aLogThatIsNoRegularFileIsNotWritten() {
        QFETCH(QString, art);
        starte();
        const QString log = folder() + QStringLiteral("/pruef.log");
        QTemporaryDir aussen;
        // The target lies in a temporary folder of its own, outside the album folder, so any write
        // through the link would show up there.
        const QString ziel = aussen.filePath(QStringLiteral("fremd.txt"));
        const QByteArray inhalt("fremder Inhalt\n");
        // Only this case creates the target. The file is closed at the end of the block, so its
        // content is on disk before the log is tried. In the dangling case the link points to a
        // name that does not exist.
        if (art == QLatin1String("link")) {
            QFile f(ziel);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        // Nobody reads from this FIFO, and a blocking open for writing would wait for a reader and
        // never come back.
        if (art == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0666), 0);
        else
            QVERIFY(QFile::link(ziel, log));
        script().answer(Answer::Ok);
        maintenance::PrüfRahmen r = rahmen();
        r.beginnen(t(1443));
        QVERIFY(!r.logÖffnen());
        QCOMPARE(script().ends().size(), 1);
        // value(0) gives an empty text if no box was shown. The split then has one entry, and the
        // size check fails instead of an access past the end.
        const QStringList zeilen = script().texts().value(0).split(QStringLiteral("\r\n"));
        QCOMPARE(zeilen.size(), 3);
        QCOMPARE(zeilen[1], QStringLiteral("Errortext=") + log + QLatin1Char(' ') + t(2474));
        if (art == QLatin1String("link"))
            QCOMPARE(fileBytes(ziel), inhalt);
        else if (art == QLatin1String("dangling"))
            QVERIFY(!QFileInfo::exists(ziel));
        // The link must still be a link afterwards: it may not be replaced by a fresh log file.
        // The FIFO is no link in any case.
        const QFileInfo danach(log);
        QCOMPARE(danach.isSymLink(), art != QLatin1String("fifo"));
    }

    // A log that fails while it is written (a full disk) is reported with its
    // path; the result never says that nothing was found. A file size limit
    // below the log's first line stands in for the full disk (EFBIG, which
    // counts as a full disk).
    void aLogThatCannotBeWrittenIsReported_data() {
        QTest::addColumn<bool>("findings");
        QTest::newRow("no findings") << false;
        QTest::newRow("findings") << true;
    }
    void aLogThatCannotBeWrittenIsReported() {
        QFETCH(bool, findings);
        starte();
        const QString log = folder() + QStringLiteral("/pruef.log");
        // Lowers the file size limit for as long as the object lives. The limit holds for the
        // whole process, so it has to be lifted again before other code writes files.
        struct Limit {
            rlimit before{};
            void (*signal)(int) = SIG_DFL;
            bool set = false;
            Limit() {
                // If the limit cannot be read, set stays false and the test stops at its check of
                // set.
                if (::getrlimit(RLIMIT_FSIZE, &before) != 0)
                    return;
                // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit
                // fails with EFBIG instead, so this comes before the limit is lowered.
                signal = std::signal(SIGXFSZ, SIG_IGN);
                rlimit small = before;
                // Only the soft limit changes; the hard limit stays, so the process may raise the
                // soft one again. A German date line such as "17.12.2026 06:28:08" takes 19 bytes
                // plus CR LF, which is 21 and more than 16.
                small.rlim_cur = 16;
                set = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
            }
            ~Limit() {
                ::setrlimit(RLIMIT_FSIZE, &before);
                std::signal(SIGXFSZ, signal);
            }
        };
        maintenance::Form1& f = form();
        script().answer(Answer::Ok);
        {
            const Limit limit;
            QVERIFY(limit.set);
            // Opening the log still succeeds under the limit, as pruefe checks; only the writing
            // fails.
            pruefe(t(1443), [&] {
                if (findings) {
                    f.bericht().PrüfDateiname = QStringLiteral("+:\\2004\\a.jpg");
                    f.bericht().LogDateiFehlt(1);
                }
            });
        }
        const QString hinweis = QStringLiteral("Die Datei  ") + log +
                                QStringLiteral(" kann nicht vollst\u00e4ndig geschrieben werden");
        // One box for the whole run, with or without a finding, and not one for each line that
        // fails.
        QCOMPARE(script().shown().size(), 1);
        QCOMPARE(script().shown().first().icon, platform::Icon::Critical);
        const QStringList zeilen = script().texts().first().split(QStringLiteral("\r\n"));
        QCOMPARE(zeilen.size(), 3);
        QCOMPARE(zeilen[0], hinweis);
        QCOMPARE(zeilen[2], QStringLiteral("Errornumber=61"));
        // The note repeats the first line of the box, in place of both the clean result and the
        // pointer to the log.
        QCOMPARE(m_notiz, hinweis);
        // The flag tells only about findings; a failed write does not set it. Unlike a log that
        // cannot be opened, this one does not end the program.
        QCOMPARE(f.bericht().FehlerGefunden, findings);
        QVERIFY(!script().ended());
    }

    void theGeneralDate_data() {
        // Each row names language and country, so the result does not depend on the locale of the
        // machine.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << "17.12.2026 06:28:08";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << "12/17/2026 6:28:08 AM";
        QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << "17/12/2026 06:28:08";
    }
    void theGeneralDate() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        // The half second shows that fractions are dropped and not rounded: 8.5 seconds must
        // appear as 08.
        const QDateTime zeit(QDate(2026, 12, 17), QTime(6, 28, 8, 500));
        QCOMPARE(maintenance::allgemeinesDatum(zeit, locale), text);
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the output of moc has to be included after it.
QTEST_MAIN(PrueflogTest)
#include "tst_prueflog.moc"
