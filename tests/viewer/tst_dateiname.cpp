// Resolving stored file names and opening a file with its application.

#include "viewerfixture.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "files/storedname.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "openwith/dateinameoeffnen.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "viewer/dateiname.h"
#include "viewer/dbgridform.h"
#include "viewer/dbgridformstate.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace viewerfixture;
using openwith::Öffenbarkeit;
using platform::Answer;

namespace {

// Parent folders are made first because opening a file for writing does not create them. The
// default content is the opening bytes of a JPEG and the default permissions carry no execute bit,
// so a plain call gives a harmless picture. A failed QVERIFY in here returns from this helper
// only: the test is marked as failed, but its caller runs on.
void writeFile(const QString& path, const QByteArray& content = "\xff\xd8\xff\xe0",
               QFileDevice::Permissions permissions = QFileDevice::ReadOwner |
                                                      QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup |
                                                      QFileDevice::ReadOther) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Set explicitly after the write, so the umask has no say in whether the execute bits are
    // there.
    QVERIFY(file.setPermissions(permissions));
}

// Notes each path it is asked to open and answers with the preset result. A test can thus play a
// desktop that succeeds or fails without starting an application.
class RecordingOpener final : public openwith::DateiÖffner {
public:
    QStringList opened;
    bool result = true;
    bool oeffnen(const QString& pfad) override {
        opened << pfad;
        return result;
    }
};

} // namespace

// The slots share one temporary directory, so each works in a subfolder of its own: Album,
// records, open and button. What one slot writes stays there until the test object is destroyed.
class DateinameTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString app;

private Q_SLOTS:
    void initTestCase() {
        app = dir.filePath(QStringLiteral("Album"));
        // The mixed spelling on disk matters: the rows about upper and lower case ask for these
        // two files in other spellings and expect the names as written here.
        writeFile(app + "/2004/Bild1.jpg");
        writeFile(app + "/urlaub/Sommer/A.JPG");
    }

    void resolving_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected"); // below app unless absolute
        QTest::newRow("program folder") << "+:\\2004\\Bild1.jpg"
                                        << "@/2004/Bild1.jpg";
        // Each "+:\" in the name is replaced, not just a leading one. As app is itself an absolute
        // path, the second replacement leaves a double slash in the middle, which is expected to
        // stay.
        QTest::newRow("twice +:\\") << "+:\\2004\\+:\\x.jpg"
                                    << "@/2004/@/x.jpg";
        // A semicolon in place of the colon is no mark, so nothing is replaced, yet the
        // backslashes still become slashes.
        QTest::newRow("only the exact mark") << "+;\\2004\\a.jpg"
                                             << "+;/2004/a.jpg";
        QTest::newRow("absolute path unchanged") << "/srv/bilder/a.jpg"
                                                 << "/srv/bilder/a.jpg";
        QTest::newRow("case of the file") << "+:\\2004\\bild1.JPG"
                                          << "@/2004/Bild1.jpg";
        QTest::newRow("case of every level") << "+:\\URLAUB\\sommer\\a.jpg"
                                             << "@/urlaub/Sommer/A.JPG";
        // The folder urlaub exists in another spelling, but Winter does not. When the whole path
        // cannot be matched, no level is corrected and the stored spelling comes back.
        QTest::newRow("no such file: the exact path") << "+:\\Urlaub\\Winter\\a.jpg"
                                                      << "@/Urlaub/Winter/a.jpg";
        QTest::newRow("empty") << ""
                               << "";
    }
    void resolving() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The '@' stands for the album folder because a data row is easier to read that way; rows
        // without one are compared as they stand.
        expected.replace(QLatin1Char('@'), app);
        QCOMPARE(platform::files::resolveStoredName(stored, app), expected);
    }

    void theExactPathWinsOverAnotherCase() {
        writeFile(app + "/2005/a.jpg");
        // Two names that differ only in case need a case-sensitive file system; elsewhere this
        // call would write to the same file again.
        writeFile(app + "/2005/A.jpg");
        QCOMPARE(platform::files::resolveStoredName("+:\\2005\\A.jpg", app), app + "/2005/A.jpg");
        // Neither file has exactly this name and both match when case is ignored, so this pins
        // down which of the two is taken: a.JPG gives A.jpg.
        QCOMPARE(platform::files::resolveStoredName("+:\\2005\\a.JPG", app), app + "/2005/A.jpg");
    }

    void resolvingTheCurrentRecord() {
        const QString folder = dir.filePath(QStringLiteral("records"));
        makeStandardAlbum(folder);
        resetRun(folder, 0);
        album::Query query;
        openConnection(query, folder);
        album::vadud().AufgeloesterDateiname = QStringLiteral("vorher");
        // True only for a JetError with the wanted number. A call that does not throw gives false,
        // and an exception of another type goes on to the test.
        const auto failsWith = [&query](jet::Recordset* rs, long number) {
            try {
                viewer::DateinameAufloesen(rs, query.album());
            } catch (const jet::JetError& e) {
                return e.number() == number;
            }
            return false;
        };
        QVERIFY(failsWith(nullptr, jet::Err::ObjectNotSet));
        jet::Recordset rs(query.adoCn.database(), kSuche);
        viewer::DateinameAufloesen(&rs, query.album());
        QCOMPARE(album::vadud().AufgeloesterDateiname, folder + "/2003/a.avi");
        // Stepping once past the last record leaves the set open but without a current record,
        // which is a different error from having no set at all.
        rs.MoveLast();
        rs.MoveNext();
        QVERIFY(failsWith(&rs, jet::Err::NoCurrentRecord));
        jet::Recordset empty(query.adoCn.database(), "Select * from Vadud where Jahr Is Null");
        // The record without a year does exist, so despite its name this set has a current record.
        // What is missing is the file name in it, and that has an error number of its own.
        query.adoCn.execute("UPDATE Vadud SET Dateiname = Null WHERE Jahr Is Null");
        QVERIFY(failsWith(&empty, viewer::InvalidUseOfNull));
        // The three failed calls after or around the good one must not touch the shared result: it
        // still holds the path of the first record.
        QCOMPARE(album::vadud().AufgeloesterDateiname, folder + "/2003/a.avi");
        rs.close();
        QVERIFY(failsWith(&rs, jet::Err::ObjectNotSet));
    }

    void whatMayBeOpened_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<Öffenbarkeit>("result");
        const QByteArray jpeg("\xff\xd8\xff\xe0");
        const QByteArray text("Urlaub am See\n");
        const auto open = Öffenbarkeit::Öffnen;
        const auto program = Öffenbarkeit::Programm;
        const auto unknown = Öffenbarkeit::UnbekannterTyp;
        QTest::newRow("picture") << "a.jpg" << jpeg << false << open;
        QTest::newRow("picture in capitals") << "A.JPG" << jpeg << false << open;
        QTest::newRow("text") << "liesmich.txt" << text << false << open;
        QTest::newRow("document") << "brief.pdf" << QByteArray("%PDF-1.4") << false << open;
        // The bytes are those of a picture, but the extension is not known, and good content does
        // not make up for that.
        QTest::newRow("unknown extension") << "bild.xyz" << jpeg << false << unknown;
        QTest::newRow("no extension") << "bild" << QByteArray("\x01\x02") << false << unknown;
        QTest::newRow("shell script") << "run.sh" << text << false << program;
        QTest::newRow("python script") << "x.PY" << text << false << program;
        QTest::newRow("windows program") << "setup.exe" << QByteArray("MZ\x90") << false << program;
        QTest::newRow("batch file") << "start.bat" << text << false << program;
        QTest::newRow("desktop launcher")
            << "foto.desktop" << QByteArray("[Desktop Entry]\nExec=rm -rf ~\n") << false << program;
        // The extension alone would pass as text. The leading "#!" makes it a program, so the
        // content has to be looked at as well as the name.
        QTest::newRow("script behind a harmless name")
            << "notiz.txt" << QByteArray("#!/bin/sh\nrm -rf ~\n") << false << program;
        // The literal is split because a hex escape takes in all hex digits that follow: written
        // in one piece, the E of ELF would become part of \x7f.
        QTest::newRow("binary behind a picture's name") << "b.jpg"
                                                        << QByteArray("\x7f"
                                                                      "ELF\x02\x01")
                                                        << false << program;
        // Same bytes and same extension as the text row that may be opened; only the execute bit
        // turns it into a program. The picture in the next row keeps its result despite that bit.
        QTest::newRow("runnable text") << "notiz2.txt" << text << true << program;
        QTest::newRow("runnable picture from a Windows drive") << "c.jpg" << jpeg << true << open;
    }
    void whatMayBeOpened() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, executable);
        QFETCH(Öffenbarkeit, result);
        const QString path = dir.filePath("open/" + name);
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable)
            permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
        writeFile(path, content, permissions);
        QCOMPARE(openwith::prüfeÖffnen(path), result);
    }

    void linksAndMissingFiles() {
        QCOMPARE(openwith::prüfeÖffnen(dir.filePath("open/fehlt.jpg")), Öffenbarkeit::Fehlt);
        writeFile(dir.filePath("open/ziel.sh"), "echo\n");
        // The link is called .jpg but leads to a script. The target has neither "#!" nor an
        // execute bit, so it is the target's extension that must decide, not the link's.
        QVERIFY(QFile::link(dir.filePath("open/ziel.sh"), dir.filePath("open/link.jpg")));
        QCOMPARE(openwith::prüfeÖffnen(dir.filePath("open/link.jpg")), Öffenbarkeit::Programm);
    }

    void theFailureMessage() {
        resetRun(app, 0);
        const QString path = QStringLiteral("/album/2004/bild.xyz");
        QCOMPARE(openwith::öffnenFehlerMeldung(path),
                 QStringLiteral("Der Dateiname lautet nach Ersetzen von +:\\ folgendermaßen:\r\n"
                                "/album/2004/bild.xyz\r\n"
                                "Diese Datei kann nicht geöffnet werden\r\n\r\n"
                                "Entweder die Datei existiert nicht,\r\n\r\n"
                                "oder es ist keine Anwendung mit der\r\n"
                                "Dateinamen-Erweiterung(Datei-Typ) xyz verknüpft.\r\n"
                                "Wählen Sie selbst eine geignete Anwendung, zB mittels "
                                "Windows-Explorer\r\n"
                                "Rechtklicken auf den Dateiname -> Öffnen mit... -> Programm "
                                "auswählen"));
        settings::module1().Sprache = 3000;
        QVERIFY(openwith::öffnenFehlerMeldung(path).contains(
            QStringLiteral("with file name extention (filetyp) xyz \r\n")));
        // The language lies in shared settings that outlive this slot, so it is set back for the
        // slots that follow.
        settings::module1().Sprache = 0;
    }

    void theOpenButtonOpensOnlyWhatMayBeOpened_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("openerSucceeds");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("message");
        QTest::newRow("picture") << "b.jpg" << QByteArray("\xff\xd8\xff") << true << true << false;
        QTest::newRow("unknown type") << "b.xyz" << QByteArray("x") << true << false << true;
        QTest::newRow("program") << "b.sh" << QByteArray("#!/bin/sh\n") << true << false << true;
        // The one row with both an attempt and a message: the file passes the check, the opener is
        // called and reports failure. The two refused rows show the message without the opener
        // being called.
        QTest::newRow("the desktop cannot")
            << "b.pdf" << QByteArray("%PDF") << false << true << true;
    }
    void theOpenButtonOpensOnlyWhatMayBeOpened() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, openerSucceeds);
        QFETCH(bool, opened);
        QFETCH(bool, message);
        // The row's tag names the folder, so each row starts from a fresh album and not from one
        // whose record an earlier row has renamed.
        const QString folder = dir.filePath(QStringLiteral("button/") + QTest::currentDataTag());
        makeStandardAlbum(folder);
        execute(folder, QStringLiteral("UPDATE Vadud SET Dateiname = '+:\\2004\\%1' WHERE Ort = "
                                       "'Rom'")
                            .arg(file));
        writeFile(folder + "/2004/" + file, content);
        ListRun run(folder);
        RecordingOpener opener;
        opener.result = openerSucceeds;
        run.form->setDateiÖffner(&opener);
        // Positions count from zero, so 2 is the third row, the Rom record renamed above. Moving
        // the set alone is not enough: followRecordset brings the grid to it, and the stored name
        // for the button is checked after that.
        run.form->rsDataGrid->setAbsolutePosition(2);
        run.form->DBGridNeu->followRecordset();
        QCOMPARE(viewer::listenfensterModul().ZeilenDateiname, "+:\\2004\\" + file);
        ScriptedDialogs dialogs;
        if (message)
            dialogs.answer(Answer::Ok);
        run.form->btnÖffneAnwendung->click();
        const QString path = folder + "/2004/" + file;
        QCOMPARE(opener.opened, opened ? QStringList{path} : QStringList{});
        QCOMPARE(dialogs.texts(),
                 message ? QStringList{openwith::öffnenFehlerMeldung(path)} : QStringList{});
        // The resolved path is kept in every row of the table, also where the file was refused or
        // the opener failed.
        QCOMPARE(album::vadud().AufgeloesterDateiname, path);
    }
};

QTEST_MAIN(DateinameTest)
#include "tst_dateiname.moc"
