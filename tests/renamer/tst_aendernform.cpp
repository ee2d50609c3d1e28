// The change-or-delete dialog over a real album folder: renaming or moving a
// file together with its record, deleting a file into the trash together
// with its record, and the preview of a picture. The record is read back by
// the sqlite3 program, not through the engine.

#include "umtaxfixture.h"

#include "catalogue/textkatalog.h"
#include "grid/daodatacontrol.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "nonroot.h"
#include "picture/imagecontrol.h"
#include "renamer/aendernform.h"
#include "renamer/umtax.h"
#include "scopedenv.h"
#include "scripteddialogs.h"
#include "window/twips.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace umtaxfixture;
using platform::Answer;

namespace {

QString t(int id) {
    return Textkatalog::row(id);
}

const QString Z = QStringLiteral("\n\r");

QByteArray content(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files in the desktop's trash of this test (XDG_DATA_HOME below).
QStringList trashed() {
    QStringList names;
    QDirIterator it(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        "/Trash/files",
                    QDir::Files);
    while (it.hasNext())
        names << QFileInfo(it.next()).fileName();
    return names;
}

// Every folder below root open to every user and every file writable, so
// that a test case run as a user can work in the album as its owner would.
bool openToEveryone(const QString& root) {
    bool ok = QFile::setPermissions(root, QFile::Permissions(0x7777));
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.nextFileInfo());
        ok = QFile::setPermissions(entry.filePath(),
                                   QFile::Permissions(entry.isDir() ? 0x7777 : 0x6666)) &&
             ok;
    }
    return ok;
}

// A main window over an album and the dialog over one of its records, as a
// double-click leaves them.
struct Run {
    explicit Run(QString f) : folder(std::move(f)) {}
    QString folder;
    std::unique_ptr<renamer::Umtax> umtax;
    std::unique_ptr<renamer::AendernForm> form;

    bool open(const QString& stored) {
        umtax = newWindow(folder);
        if (!umtax->Form_Load())
            return false;
        jet::Recordset* rs = umtax->daten().Recordset();
        for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
            if (rs->value("Dateiname").toString() == stored)
                break;
        }
        grid()->followRecordset();
        return reopen(stored);
    }
    // The dialog again over the record of stored, as a (second) double-click
    // on its row opens it, with the main window as it is.
    bool reopen(const QString& stored) {
        bool loaded = false;
        umtax->setAendernFormZeigen([&] {
            form = std::make_unique<renamer::AendernForm>(*umtax);
            loaded = form->Form_Load();
            if (loaded)
                form->show();
        });
        umtax->DBGrid1_DblClick();
        return umtax->GeklickterDateiName == stored && loaded;
    }
    platform::DataGrid* grid() const { return kind<platform::DataGrid>(*umtax, "DBGrid1"); }
    template <typename T> T* control(const char* name) const { return kind<T>(*form, name); }
    void rename(const QString& newName) {
        control<QLineEdit>("txtNeuerName")->setText(newName);
        control<QPushButton>("btnÄndernDateiname")->click();
    }
    void click(const char* button) const { control<QPushButton>(button)->click(); }
    QString current() const { return umtax->daten().Recordset()->value("Dateiname").toString(); }
};

} // namespace

class AendernFormTest : public QObject {
    Q_OBJECT
    RenameAlbums albums;
    QString renameAlbum() { return albums.next(); }

private Q_SLOTS:
    void init() { jet::setFailureInjector({}); }
    void cleanup() { jet::setFailureInjector({}); }

    void loadShowsTheNamesAndAPreview() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(run.form->windowTitle(), t(1605));
        QCOMPARE(run.control<QLineEdit>("txtAlterName")->text(), QStringLiteral("+:\\2004\\a.jpg"));
        QVERIFY(!run.control<QLineEdit>("txtAlterName")->isEnabled());
        QCOMPARE(run.control<QLineEdit>("txtNeuerName")->text(), QStringLiteral("+:\\2004\\a.jpg"));
        QCOMPARE(run.control<QPushButton>("btnÄndernDateiname")->text(), t(1609));
        QCOMPARE(run.control<QPushButton>("btnLöschen")->text(), t(1608));
        QCOMPARE(run.control<QPushButton>("btnAbbrechen")->text(), t(1610));
        QCOMPARE(run.control<QPushButton>("btnHilfe")->text(), t(3014));
        QVERIFY(run.control<QPushButton>("btnÄndernDateiname")->isDefault());
        QCOMPARE(run.current(), QStringLiteral("+:\\2004\\a.jpg"));
        // 640 x 480 pixels is larger than the box and 4:3: the whole box.
        QVERIFY(run.control<platform::ImageControl>("Image1")->isVisible());
        QCOMPARE(run.control<platform::ImageControl>("Image1")->geometry(),
                 QRect(run.control<QWidget>("Picture1")->pos(),
                       QSize(platform::twipsToPixelsX(4000), platform::twipsToPixelsY(3000))));
        QVERIFY(!run.control<platform::ImageControl>("Image1")->picture().isNull());
    }

    void previewOfEachKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("shown"); // empty: no preview
        QTest::newRow("small picture: its own size") << "+:\\2005\\d'x.jpg" << QSize(200, 100);
        QTest::newRow("video: none") << "+:\\2003\\c.avi" << QSize();
    }
    void previewOfEachKind() {
        QFETCH(QString, name);
        QFETCH(QSize, shown);
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open(name));
        QCOMPARE(run.control<platform::ImageControl>("Image1")->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(run.control<platform::ImageControl>("Image1")->size(), shown);
    }

    // A picture that cannot be loaded: the message names the path, the
    // dialog stays usable.
    void aPictureThatCannotBeLoaded() {
        Run run{renameAlbum()};
        QFile::remove(pathOf(run.folder, "+:\\2004\\b.jpg"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        QVERIFY(run.open("+:\\2004\\b.jpg"));
        QCOMPARE(dialogs.texts(),
                 QStringList{t(2056) + Z + run.folder + "/2004/b.jpg" + Z + t(2301) + Z + t(2302)});
        QCOMPARE(dialogs.shown().first().icon, platform::Icon::Information);
        QVERIFY(!run.control<platform::ImageControl>("Image1")->isVisible());
        QVERIFY(run.control<QPushButton>("btnLöschen")->isEnabled());
    }

    // The file moves into another existing folder under its new name; the
    // record takes both new values; the main window shows the start order
    // with that record current.
    void renameMovesTheFileAndChangesTheRecord() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        const QByteArray picture = content(pathOf(run.folder, "+:\\2004\\a.jpg"));
        run.umtax->DBGrid1_HeadClick(3); // the window sorted otherwise
        run.rename("+:\\2005\\b.jpg");
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!run.form->isVisible());
        QVERIFY(!QFile::exists(pathOf(run.folder, "+:\\2004\\a.jpg")));
        QCOMPARE(content(pathOf(run.folder, "+:\\2005\\b.jpg")), picture);
        QStringList expected = original();
        expected[0] = "+:\\2005\\b.jpg|b.jpg";
        QCOMPARE(records(run.folder), expected);
        QCOMPARE(run.umtax->daten().RecordSource,
                 QStringLiteral("Select * From Vadud ORDER BY Jahr,Dateiname ASC"));
        QCOMPARE(run.current(), QStringLiteral("+:\\2005\\b.jpg"));
        QCOMPARE(run.grid()->currentRow(), 2);
    }

    void aNameWithAnApostropheIsFoundAgain() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2005\\d'x.jpg"));
        QCOMPARE(run.current(), QStringLiteral("+:\\2005\\d'x.jpg"));
        run.rename("+:\\2004\\e'y.jpg");
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(QFile::exists(pathOf(run.folder, "+:\\2004\\e'y.jpg")));
        QCOMPARE(records(run.folder).last(), QStringLiteral("+:\\2004\\e'y.jpg|e'y.jpg"));
        QCOMPARE(run.current(), QStringLiteral("+:\\2004\\e'y.jpg"));
    }

    // Never onto an existing file: both files and the record stay.
    void renameOntoAnExistingFileChangesNothing() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        const QByteArray a = content(pathOf(run.folder, "+:\\2004\\a.jpg"));
        const QByteArray b = content(pathOf(run.folder, "+:\\2004\\b.jpg"));
        dialogs.answer(Answer::Ok);
        run.rename("+:\\2004\\b.jpg");
        QCOMPARE(content(pathOf(run.folder, "+:\\2004\\a.jpg")), a);
        QCOMPARE(content(pathOf(run.folder, "+:\\2004\\b.jpg")), b);
        QCOMPARE(records(run.folder), original());
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringList({"Errornumber=58", t(2430), t(1606) + " +:\\2004\\a.jpg",
                                          t(1607) + " +:\\2004\\b.jpg", "", t(2403), t(1367)})
                                 .join(Z)});
        QVERIFY(!run.form->isVisible());
    }

    // A link planted under the rename note's name: no note is written
    // through it, so nothing moves; the box names the note and why.
    void aNoteNameTakenByALinkMovesNothing() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        const QByteArray a = content(pathOf(run.folder, "+:\\2004\\a.jpg"));
        QTemporaryDir outside;
        const QString target = outside.filePath("fremd.txt");
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("fremd");
        }
        const QString note = run.folder + "/umtaxo.offen";
        QVERIFY(QFile::link(target, note));
        dialogs.answer(Answer::Ok);
        run.rename("+:\\2004\\neu.jpg");
        QCOMPARE(content(pathOf(run.folder, "+:\\2004\\a.jpg")), a);
        QVERIFY(!QFileInfo::exists(run.folder + "/2004/neu.jpg"));
        QCOMPARE(records(run.folder), original());
        QCOMPARE(content(target), QByteArray("fremd"));
        QVERIFY(QFileInfo(note).isSymLink());
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY2(dialogs.texts()[0].contains(note + " " + t(2474)), qPrintable(dialogs.texts()[0]));
    }

    // Names that do not lead below the program folder are refused before
    // anything moves; the dialog stays open for a correction.
    void newNamesOutsideTheAlbumAreRefused_data() {
        QTest::addColumn<QString>("newName");
        QTest::newRow("no mark") << "2005\\x.jpg";
        QTest::newRow("an absolute path") << "/tmp/x.jpg";
        QTest::newRow("a drive") << "C:\\x.jpg";
        QTest::newRow("a second mark") << "+:\\2005\\+:\\x.jpg";
        QTest::newRow("a parent folder") << "+:\\2004\\..\\..\\x.jpg";
        QTest::newRow("a link that leads out") << "+:\\raus\\x.jpg";
    }
    void newNamesOutsideTheAlbumAreRefused() {
        QFETCH(QString, newName);
        Run run{renameAlbum()};
        QTemporaryDir outside;
        QVERIFY(QFile::link(outside.path(), run.folder + "/raus"));
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        dialogs.answer(Answer::Ok);
        run.rename(newName);
        QCOMPARE(dialogs.texts(), QStringList{t(2419)});
        QVERIFY(run.form->isVisible());
        QVERIFY(QFile::exists(pathOf(run.folder, "+:\\2004\\a.jpg")));
        QVERIFY(QDir(outside.path()).isEmpty());
        QVERIFY(!QFile::exists("/tmp/x.jpg"));
        QCOMPARE(records(run.folder), original());
    }

    void aFolderThatDoesNotExistKeepsTheDialogOpen() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        dialogs.answer(Answer::Ok);
        run.rename("+:\\2099\\a.jpg");
        QCOMPARE(dialogs.texts(), QStringList{t(2401) + Z + t(2402)});
        QVERIFY(run.form->isVisible());
        QVERIFY(!QDir(run.folder + "/2099").exists());
        // Corrected, it goes through.
        run.rename("+:\\2003\\a.jpg");
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(QFile::exists(pathOf(run.folder, "+:\\2003\\a.jpg")));
        QCOMPARE(records(run.folder).first(), QStringLiteral("+:\\2003\\a.jpg|a.jpg"));
    }

    void forbiddenCharactersAreABadFileName() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        dialogs.answer(Answer::Ok);
        run.rename("+:\\2004\\a?.jpg");
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringList({"Errornumber=52", t(2431), t(1607) + " +:\\2004\\a?.jpg",
                                          "", t(2403), t(1367)})
                                 .join(Z)});
        QVERIFY(QFile::exists(pathOf(run.folder, "+:\\2004\\a.jpg")));
        QCOMPARE(records(run.folder), original());
    }

    void theOldFileMissing() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2003\\c.avi"));
        QVERIFY(QFile::remove(pathOf(run.folder, "+:\\2003\\c.avi")));
        dialogs.answer(Answer::Ok);
        run.rename("+:\\2003\\d.avi");
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringList({"Errornumber=53", t(2432), t(1606) + " +:\\2003\\c.avi",
                                          "", t(2404), t(2405)})
                                 .join(Z)});
        QCOMPARE(records(run.folder), original());
    }

    // The record cannot be saved (its write, or the commit, refused): the
    // file gets its old name back and the record stays as it was.
    void aRecordThatCannotBeSavedBringsTheFileBack_data() {
        QTest::addColumn<QString>("refused");
        QTest::newRow("the record's write") << "UPDATE";
        QTest::newRow("the commit") << "COMMIT";
    }
    void aRecordThatCannotBeSavedBringsTheFileBack() {
        QFETCH(QString, refused);
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        const QByteArray a = content(pathOf(run.folder, "+:\\2004\\a.jpg"));
        jet::setFailureInjector([&](const QString& sql) { return sql.startsWith(refused); });
        dialogs.answer(Answer::Ok);
        run.rename("+:\\2005\\a.jpg");
        jet::setFailureInjector({});
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(dialogs.texts().first().startsWith(t(2421) + Z + t(2422) + Z + Z +
                                                   "Errornumber=3146" + Z + "Errortext="));
        QCOMPARE(content(pathOf(run.folder, "+:\\2004\\a.jpg")), a);
        QVERIFY(!QFile::exists(pathOf(run.folder, "+:\\2005\\a.jpg")));
        QCOMPARE(records(run.folder), original());
        QCOMPARE(run.current(), QStringLiteral("+:\\2004\\a.jpg"));
    }

    // Another program changed the record after the main window read it, or
    // holds it while the rename writes: the rename is refused with the
    // engine's error and nothing moves, and the next try renames the file
    // and the record as the other program left it.
    void aRecordChangedOrHeldElsewhereCanBeRenamedOnTheNextTry_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<long>("error");
        QTest::newRow("changed by another program") << false << 3197L;
        QTest::newRow("held by another program") << true << 3260L;
    }
    void aRecordChangedOrHeldElsewhereCanBeRenamedOnTheNextTry() {
        QFETCH(bool, held);
        QFETCH(long, error);
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        // A held record fails the write at once instead of after a wait.
        sqlite3_busy_timeout(run.umtax->daten().Database()->handle(), 0);
        const QByteArray a = content(pathOf(run.folder, "+:\\2004\\a.jpg"));
        const std::unique_ptr<jet::Database> other =
            jet::Database::open(QDir(run.folder).filePath("vadud.mdb"));
        if (held)
            other->beginTrans();
        QCOMPARE(
            other->execute("UPDATE Vadud SET Ort = 'Berg' WHERE Dateiname = '+:\\2004\\a.jpg'"), 1);
        dialogs.answer(Answer::Ok);
        run.rename("+:\\2005\\a.jpg");
        if (held)
            other->commitTrans();
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY2(dialogs.texts().first().contains("Errornumber=" + QString::number(error)),
                 qPrintable(dialogs.texts().first()));
        QCOMPARE(content(pathOf(run.folder, "+:\\2004\\a.jpg")), a);
        QVERIFY(!QFile::exists(pathOf(run.folder, "+:\\2005\\a.jpg")));
        QCOMPARE(records(run.folder), original());

        QVERIFY(run.reopen("+:\\2004\\a.jpg"));
        run.rename("+:\\2005\\a.jpg");
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(content(pathOf(run.folder, "+:\\2005\\a.jpg")), a);
        QVERIFY(!QFile::exists(pathOf(run.folder, "+:\\2004\\a.jpg")));
        QCOMPARE(
            sqlite(run.folder, "SELECT Dateiname, DateinameKurz, Ort FROM Vadud WHERE rowid = 1"),
            QStringList{"+:\\2005\\a.jpg|a.jpg|Berg"});
        QCOMPARE(run.current(), QStringLiteral("+:\\2005\\a.jpg"));
    }

    // A delete asks first, naming the file, with No preselected.
    void deleteAsksAndNoKeepsEverything() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\b.jpg"));
        dialogs.answer(Answer::No);
        run.click("btnLöschen");
        QCOMPARE(dialogs.shown().size(), 1);
        const auto& box = dialogs.shown().first();
        QCOMPARE(box.text, "+:\\2004\\b.jpg" + Z + t(2424));
        QCOMPARE(box.buttons, platform::Buttons::YesNo);
        QCOMPARE(box.defaultButton, 2);
        QVERIFY(QFile::exists(pathOf(run.folder, "+:\\2004\\b.jpg")));
        QCOMPARE(records(run.folder), original());
        QVERIFY(run.form->isVisible());
    }

    void deleteYesPutsTheFileIntoTheTrashAndRemovesTheRecord() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\b.jpg"));
        const QStringList before = trashed();
        dialogs.answer(Answer::Yes);
        run.click("btnLöschen");
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(!QFile::exists(pathOf(run.folder, "+:\\2004\\b.jpg")));
        QCOMPARE(trashed().size(), before.size() + 1);
        QVERIFY(trashed().contains("b.jpg"));
        QStringList expected = original();
        expected.removeAt(1);
        QCOMPARE(records(run.folder), expected);
        QCOMPARE(run.grid()->view()->model()->rowCount(), 3);
        QVERIFY(!run.form->isVisible());
    }

    void deleteOfAFileAlreadyMissingAsksForTheRecordAlone_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("No") << Answer::No;
        QTest::newRow("Yes") << Answer::Yes;
    }
    void deleteOfAFileAlreadyMissingAsksForTheRecordAlone() {
        QFETCH(Answer, answer);
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2003\\c.avi"));
        QVERIFY(QFile::remove(pathOf(run.folder, "+:\\2003\\c.avi")));
        dialogs.answer(answer);
        run.click("btnLöschen");
        QCOMPARE(dialogs.shown().size(), 1);
        const auto& box = dialogs.shown().first();
        QCOMPARE(box.text, QStringList({t(2035) + " +:\\2003\\c.avi " + t(2409), t(2432),
                                        "Errornumber=53", "", t(2404), t(2405), t(2410)})
                               .join(Z));
        QCOMPARE(box.title, t(2416));
        QCOMPARE(box.defaultButton, 2);
        QStringList expected = original();
        if (answer == Answer::Yes)
            expected.removeAt(2);
        QCOMPARE(records(run.folder), expected);
    }

    // A file without write permission is not deleted behind the user's
    // back: the user is asked once more.
    void aWriteProtectedFileIsDeletedOnlyWhenTheUserSaysSo_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("No") << Answer::No;
        QTest::newRow("Yes") << Answer::Yes;
    }
    // Run as a user: root passes every permission check, and a user who may
    // remove files from the folder must still be asked about a file without
    // write permission. The file is never made writable on its way to the
    // trash.
    void aWriteProtectedFileIsDeletedOnlyWhenTheUserSaysSo() {
        QFETCH(Answer, answer);
        const QString folder = renameAlbum();
        const QString path = pathOf(folder, "+:\\2004\\b.jpg");
        const QString share = albums.dir.filePath("share" + QString::number(albums.serial));
        QVERIFY(QDir().mkpath(share));
        QVERIFY(openToEveryone(albums.dir.path()));
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        enum Fault { NotOpened = 1, Questions = 2, Text = 4, Default = 8, File = 16, Trash = 32 };
        const int faults = runAsNonRoot([&] {
            qputenv("XDG_DATA_HOME", QFile::encodeName(share));
            Run run{folder};
            ScriptedDialogs dialogs;
            if (!run.open("+:\\2004\\b.jpg"))
                return int(NotOpened);
            dialogs.answer(Answer::Yes).answer(answer);
            run.click("btnLöschen");
            if (dialogs.shown().size() != 2)
                return int(Questions);
            int bits = 0;
            if (dialogs.shown()[1].text != "+:\\2004\\b.jpg" + Z + t(2425))
                bits |= Text;
            if (dialogs.shown()[1].defaultButton != 2)
                bits |= Default;
            if (QFile::exists(path) != (answer == Answer::No))
                bits |= File;
            const QFileInfo trashed(share + "/Trash/files/b.jpg");
            if (trashed.exists() != (answer == Answer::Yes) ||
                (trashed.exists() && (trashed.permissions() & QFile::WriteOwner)))
                bits |= Trash;
            return bits;
        });
        QCOMPARE(faults, 0);
        QCOMPARE(records(folder).size(), answer == Answer::No ? 4 : 3);
    }

    // No trash can take the file (the data folder cannot be made: a file
    // stands where it would be). The first question promised the trash, so
    // a second one says what would happen; No keeps file and record, Yes
    // deletes both, and the end says the file is gone for good.
    void aFileNoTrashCanTakeGoesOnlyAfterASecondQuestion_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("No") << Answer::No;
        QTest::newRow("Yes") << Answer::Yes;
    }
    void aFileNoTrashCanTakeGoesOnlyAfterASecondQuestion() {
        QFETCH(Answer, answer);
        const QString folder = renameAlbum();
        const QString path = pathOf(folder, "+:\\2004\\b.jpg");
        const QByteArray b = content(path);
        const QString notAFolder =
            albums.dir.filePath("keinOrdner" + QString::number(albums.serial));
        {
            QFile f(notAFolder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(notAFolder));
        Run run{folder};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\b.jpg"));
        dialogs.answer(Answer::Yes).answer(answer);
        if (answer == Answer::Yes)
            dialogs.answer(Answer::Ok);
        run.click("btnLöschen");

        QCOMPARE(dialogs.shown().size(), answer == Answer::Yes ? 3 : 2);
        const auto& second = dialogs.shown()[1];
        QCOMPARE(second.text, "+:\\2004\\b.jpg" + Z + t(2471));
        QCOMPARE(second.buttons, platform::Buttons::YesNo);
        QCOMPARE(second.defaultButton, 2);
        if (answer == Answer::No) {
            QCOMPARE(content(path), b);
            QCOMPARE(records(folder), original());
            QVERIFY(run.form->isVisible());
        } else {
            QCOMPARE(dialogs.shown()[2].text, "+:\\2004\\b.jpg" + Z + t(2429));
            QVERIFY(!QFileInfo::exists(path));
            QStringList expected = original();
            expected.removeAt(1);
            QCOMPARE(records(folder), expected);
            QCOMPARE(run.grid()->view()->model()->rowCount(), 3);
        }
    }

    // The record cannot be deleted after the file went: the file comes back
    // out of the trash, the record stays, and the user is told.
    void aRecordThatCannotBeDeletedBringsTheFileBack() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\b.jpg"));
        const QByteArray b = content(pathOf(run.folder, "+:\\2004\\b.jpg"));
        const QStringList before = trashed();
        jet::setFailureInjector([](const QString& sql) { return sql.startsWith("COMMIT"); });
        dialogs.answer(Answer::Yes).answer(Answer::Ok);
        run.click("btnLöschen");
        jet::setFailureInjector({});
        QCOMPARE(dialogs.shown().size(), 2);
        QVERIFY(dialogs.texts()[1].startsWith(t(2426) + Z + t(2427) + Z + Z + "Errornumber=3146"));
        QCOMPARE(content(pathOf(run.folder, "+:\\2004\\b.jpg")), b);
        QCOMPARE(trashed(), before);
        QCOMPARE(records(run.folder), original());
        QCOMPARE(run.grid()->view()->model()->rowCount(), 4);
    }

    void cancelAndEscapeChangeNothing() {
        Run run{renameAlbum()};
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\a.jpg"));
        run.control<QLineEdit>("txtNeuerName")->setText("+:\\2005\\z.jpg");
        run.click("btnAbbrechen");
        QVERIFY(!run.form->isVisible());
        run.form->show();
        QTest::keyClick(run.form.get(), Qt::Key_Escape);
        QVERIFY(!run.form->isVisible());
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(QFile::exists(pathOf(run.folder, "+:\\2004\\a.jpg")));
        QCOMPARE(records(run.folder), original());
    }

    // On this system two names that differ in case are two files: the
    // dialog works on the record of the exact name.
    void theExactNameCounts() {
        Run run{renameAlbum()};
        startupfixture::addRecords(run.folder, 0, {record(2004, "A.jpg")});
        writePicture(run.folder, "+:\\2004\\A.jpg", 20, 20);
        ScriptedDialogs dialogs;
        QVERIFY(run.open("+:\\2004\\A.jpg"));
        QCOMPARE(run.current(), QStringLiteral("+:\\2004\\A.jpg"));
        run.rename("+:\\2004\\A2.jpg");
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(QFile::exists(pathOf(run.folder, "+:\\2004\\a.jpg")));
        QVERIFY(QFile::exists(pathOf(run.folder, "+:\\2004\\A2.jpg")));
        QStringList expected = original();
        expected << "+:\\2004\\A2.jpg|A2.jpg";
        QCOMPARE(records(run.folder), expected);
    }
};

int main(int argc, char** argv) {
    // The desktop's trash of this test run, not the user's.
    QTemporaryDir data;
    QDir().mkpath(data.filePath("home"));
    qputenv("HOME", QFile::encodeName(data.filePath("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.filePath("share")));
    QApplication app(argc, argv);
    AendernFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aendernform.moc"
