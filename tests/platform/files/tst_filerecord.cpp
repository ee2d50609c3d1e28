// A file and its record move together: whatever fails, the record names the
// place where the file is.

#include "files/filerecord.h"
#include "filesfixture.h"
#include "scopedenv.h"

#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using filesfixture::readAll;
using filesfixture::writeFile;
using Status = platform::files::FileRecordResult::Status;
using RemoveStatus = platform::files::FileRecordDeleteResult::Status;
using platform::files::MoveStatus;

namespace {

// The names as the record stores them, which are not paths on the disk: this one belongs to the
// file at path("2004/a.jpg"), the next to path("2005/b.jpg"). The tests hand over both forms and
// check the disk and the album separately.
const QString kAlt = QStringLiteral("+:\\2004\\a.jpg");
const QString kNeu = QStringLiteral("+:\\2005\\b.jpg");

} // namespace

// init() builds an album with two records and the picture for one of them. The tests then run
// move() or remove(), which pass a record change to the function under test, and use the failure
// injector to refuse a chosen SQL statement or to act at the moment it is asked for. Afterwards
// each side is checked on its own: the files on disk, and the album through storedNames().
// cleanup() takes all of it down in a fixed order.
class FileRecordTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScopedEnv> home, data;
    std::unique_ptr<jet::Database> db;

    QString path(const QString& name) const { return dir->filePath(name); }
    QString album() const { return path("vadud.mdb"); }

    // The stored names of the album, read by another connection: what the
    // file holds, not what this connection has pending.
    QStringList storedNames() const {
        // The same options as in aReadOnlyAlbumMovesNothing(), where writing is refused, so this
        // reader cannot change the album that it checks.
        auto reader = jet::Database::open(album(), jet::OpenOptions{false, true});
        // Sorted by Jahr because no test changes that column: the name for 2003 comes first and
        // the one for 2004 second, whatever the second is called by then.
        jet::Recordset rs(*reader, QStringLiteral("SELECT Dateiname FROM Vadud ORDER BY Jahr"));
        QStringList names;
        for (; !rs.isEOF(); rs.MoveNext())
            names << rs.value(0).toString();
        return names;
    }

    // Returns the change instead of making it, since moveFileWithRecord() decides when it runs.
    // The lambda looks up db only when called, so it works on whichever connection is open then,
    // also after a test has reopened the album.
    std::function<void()> renameRecord() {
        return [this] {
            db->execute(QStringLiteral("UPDATE Vadud SET Dateiname = '%1', DateinameKurz = "
                                       "'b.jpg' WHERE Dateiname = '%2'")
                            .arg(kNeu, kAlt));
        };
    }

    // Like renameRecord(), a change to be run later, by deleteFileWithRecord() inside its own
    // transaction.
    std::function<void()> deleteRecord() {
        return [this] {
            db->execute(QStringLiteral("DELETE FROM Vadud WHERE Dateiname = '%1'").arg(kAlt));
        };
    }

    // The defaults are the cautious answers: a write-protected file is refused, and without a
    // trash the file is kept. A test has to ask for anything that goes further.
    platform::files::FileRecordDeleteResult remove(
        platform::files::IfWriteProtected ifProtected = platform::files::IfWriteProtected::Refuse,
        platform::files::IfNoTrash ifNoTrash = platform::files::IfNoTrash::Keep) {
        return platform::files::deleteFileWithRecord(*db, path("2004/a.jpg"), ifProtected,
                                                     deleteRecord(), ifNoTrash);
    }

    // Takes the change as a parameter, so that a test can wrap the usual one, for instance to
    // throw after the update has been made.
    platform::files::FileRecordResult move(const std::function<void()>& change) {
        return platform::files::moveFileWithRecord(*db, path("2004/a.jpg"), path("2005/b.jpg"),
                                                   change);
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        // The desktop's trash of a user whose home lies in the test's folder.
        QVERIFY(QDir().mkpath(path("home")));
        home = std::make_unique<ScopedEnv>("HOME", QFile::encodeName(path("home")));
        data = std::make_unique<ScopedEnv>("XDG_DATA_HOME", QFile::encodeName(path("daten")));
        db = jet::Database::create(album());
        db->execute(QStringLiteral("CREATE TABLE Vadud (Jahr LONG, Dateiname TEXT(255), "
                                   "DateinameKurz TEXT(255))"));
        // A record that no test touches. It has to come back unchanged in every listing, which
        // shows a change that hits more rows than its own.
        db->execute(QStringLiteral("INSERT INTO Vadud VALUES (2003, '+:\\2003\\x.jpg', 'x.jpg')"));
        db->execute(QStringLiteral("INSERT INTO Vadud VALUES (2004, '%1', 'a.jpg')").arg(kAlt));
        writeFile(path("2004/a.jpg"), "Bild");
        // The move makes no folders, so the target folder has to be there.
        QVERIFY(QDir().mkpath(path("2005")));
    }
    void cleanup() {
        // The injector belongs to no single database, and most of the lambdas set here hold
        // references to locals of a test that has already returned. It has to go first, before
        // closing the album could ask it about another statement. The album is then closed before
        // the folder with its file is removed.
        jet::setFailureInjector({});
        db.reset();
        data.reset();
        home.reset();
        dir.reset();
    }

    void fileAndRecordMoveTogether() {
        const auto result = move(renameRecord());
        QCOMPARE(result.status, Status::Done);
        QVERIFY(result.ok());
        QCOMPARE(result.move.status, MoveStatus::Moved);
        // An open transaction left behind would hold the change back, and the caller's next
        // statements would join it.
        QVERIFY(!db->inTransaction());
        QVERIFY(!QFileInfo::exists(path("2004/a.jpg")));
        QCOMPARE(readAll(path("2005/b.jpg")), QByteArray("Bild"));
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kNeu}));
    }

    void aFailingRecordLeavesTheFile_data() {
        QTest::addColumn<QString>("refused"); // statement the engine refuses
        QTest::addColumn<bool>("throwsOther");
        QTest::addColumn<long>("number");
        // The column holds the beginning of the statement to refuse; the last row refuses none and
        // throws an exception of its own from within the change.
        QTest::newRow("the update") << "UPDATE" << false << jet::Err::InjectedFailure;
        QTest::newRow("the commit") << "COMMIT" << false << jet::Err::InjectedFailure;
        QTest::newRow("not the engine") << "" << true << 0L;
    }
    void aFailingRecordLeavesTheFile() {
        QFETCH(QString, refused);
        QFETCH(bool, throwsOther);
        QFETCH(long, number);
        QStringList asked;
        // The injector is asked with the text of a statement, and returning true makes that
        // statement fail with InjectedFailure.
        jet::setFailureInjector([&](const QString& sql) {
            asked << sql;
            // Every text starts with the empty string, so without the first condition the last row
            // would refuse all statements instead of none.
            return !refused.isEmpty() && sql.startsWith(refused);
        });
        const auto change = renameRecord();
        // The usual change runs first, so the foreign exception arrives when the update is already
        // made but not committed. That update has to be rolled back too, which storedNames()
        // checks below.
        const auto result = move([&] {
            change();
            if (throwsOther)
                throw std::runtime_error("kaputt");
        });
        // Noted straight after the move, before the checks below run statements of their own.
        const bool commitAsked = asked.contains(QStringLiteral("COMMIT"));
        QCOMPARE(result.status, Status::RecordNotChanged);
        // An exception that does not come from the engine has no engine number and is reported as
        // 0; its text still has to arrive in error.
        QCOMPARE(result.errorNumber, number);
        QVERIFY(!result.error.isEmpty());
        QVERIFY(!db->inTransaction());
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("Bild"));
        // In the row with the refused commit the file had already been moved, so here this means
        // that it was moved back.
        QVERIFY(!QFileInfo::exists(path("2005/b.jpg")));
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kAlt}));
        // A commit is only asked for when the record change went through.
        QCOMPARE(commitAsked, refused == "COMMIT");
    }

    void aFailingMoveLeavesTheRecord_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<MoveStatus>("move");
        QTest::newRow("target exists") << true << MoveStatus::TargetExists;
        QTest::newRow("source missing") << false << MoveStatus::SourceMissing;
    }
    void aFailingMoveLeavesTheRecord() {
        QFETCH(bool, targetExists);
        QFETCH(MoveStatus, move);
        if (targetExists)
            writeFile(path("2005/b.jpg"), "Anderes");
        else
            QVERIFY(QFile::remove(path("2004/a.jpg")));
        // The fetched value named move hides the member function of that name, hence this->.
        const auto result = this->move(renameRecord());
        QCOMPARE(result.status, Status::FileNotMoved);
        QCOMPARE(result.move.status, move);
        QVERIFY(!db->inTransaction());
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kAlt}));
        // In the other row the source was removed before the call, so there is no file to read.
        if (targetExists) {
            QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("Bild"));
            QCOMPARE(readAll(path("2005/b.jpg")), QByteArray("Anderes"));
        }
    }

    void aFileThatCannotGoBackIsReported() {
        // The commit fails, and meanwhile another file took the old name.
        jet::setFailureInjector([&](const QString& sql) {
            // Everything before the commit goes through, so the file is already at its new place
            // and its old name is free when the next line takes it.
            if (!sql.startsWith(QLatin1String("COMMIT")))
                return false;
            writeFile(path("2004/a.jpg"), "Eindringling");
            return true;
        });
        const auto result = move(renameRecord());
        QCOMPARE(result.status, Status::FileNotMovedBack);
        // The result carries the outcome of the way back, not of the first move, which had
        // succeeded; errorNumber keeps the cause, the refused commit.
        QCOMPARE(result.move.status, MoveStatus::TargetExists);
        QCOMPARE(result.errorNumber, jet::Err::InjectedFailure);
        QVERIFY(!db->inTransaction());
        // Neither file is sacrificed: the picture stays at the new place and the newcomer at the
        // old one. The record still has the old name, so the caller has to be told through the
        // status.
        QCOMPARE(readAll(path("2005/b.jpg")), QByteArray("Bild"));
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("Eindringling"));
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kAlt}));
    }

    void aReadOnlyAlbumMovesNothing() {
        // The writing connection is closed before the album is opened again read-only. The change
        // from renameRecord() then runs on the new connection and is refused there.
        db.reset();
        db = jet::Database::open(album(), jet::OpenOptions{false, true});
        const auto result = move(renameRecord());
        QCOMPARE(result.status, Status::RecordNotChanged);
        QCOMPARE(result.errorNumber, jet::Err::ReadOnly);
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("Bild"));
        QVERIFY(!QFileInfo::exists(path("2005/b.jpg")));
    }

    // The note of a move is there exactly while the file may have moved
    // without its record: from before the move to after the commit.
    void aNoteCoversTheMove() {
        const QString note = path("umzug.offen");
        // Filled from within the injector, because the note is gone again by the time the call
        // returns. If no commit were asked for, it would stay empty and the check below would
        // fail.
        std::optional<platform::files::MoveNote> seen;
        bool movedBeforeCommit = false;
        jet::setFailureInjector([&](const QString& sql) {
            if (sql == "COMMIT") {
                seen = platform::files::readMoveNote(note);
                // The file has moved already, the record is not committed.
                movedBeforeCommit = QFileInfo::exists(path("2005/b.jpg"));
            }
            // Refuses nothing: the injector only serves to look at the disk at the moment of the
            // commit.
            return false;
        });
        // The last argument goes into the note as its details and comes back in the same order.
        // The note thereby holds both the paths on disk and the stored names.
        const auto result = platform::files::moveFileWithRecord(
            *db, path("2004/a.jpg"), path("2005/b.jpg"), renameRecord(), note, {kAlt, kNeu});
        QCOMPARE(result.status, Status::Done);
        QVERIFY(movedBeforeCommit);
        QVERIFY(seen);
        QCOMPARE(seen->from, path("2004/a.jpg"));
        QCOMPARE(seen->to, path("2005/b.jpg"));
        QCOMPARE(seen->details, (QStringList{kAlt, kNeu}));
        QVERIFY(!QFileInfo::exists(note));
        QVERIFY(!platform::files::readMoveNote(note));
    }

    void noNoteIsLeftWhenTheStepFails_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("the record") << "UPDATE" << false;
        QTest::newRow("the move") << "" << true;
        QTest::newRow("the commit") << "COMMIT" << false;
    }
    void noNoteIsLeftWhenTheStepFails() {
        QFETCH(QString, refused);
        QFETCH(bool, targetExists);
        // Makes the move itself fail; the row for this has an empty statement, so the engine
        // refuses nothing there.
        if (targetExists)
            writeFile(path("2005/b.jpg"), "Anderes");
        jet::setFailureInjector(
            [&](const QString& sql) { return !refused.isEmpty() && sql.startsWith(refused); });
        const auto result = platform::files::moveFileWithRecord(
            *db, path("2004/a.jpg"), path("2005/b.jpg"), renameRecord(), path("umzug.offen"));
        // The three rows end with different statuses, so only the failure as such is checked here.
        QVERIFY(!result.ok());
        QVERIFY(!QFileInfo::exists(path("umzug.offen")));
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("Bild"));
    }

    // A link planted under the note's name: no note is written through it
    // (what it points to keeps every byte, a dangling one makes no file), so
    // nothing moves and the record stays; the result says why.
    void aNoteNameTakenByALinkMovesNothing_data() {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file outside") << false;
        QTest::newRow("dangling link") << true;
    }
    void aNoteNameTakenByALinkMovesNothing() {
        QFETCH(bool, dangling);
        const QString outside = path("aussen/fremd.txt");
        // The folder is made for the dangling link as well: without it, writing through the link
        // would fail anyway, and the missing file would prove nothing.
        if (dangling)
            QVERIFY(QDir().mkpath(path("aussen")));
        else
            writeFile(outside, "fremd");
        QVERIFY(QFile::link(outside, path("umzug.offen")));
        const auto result = platform::files::moveFileWithRecord(
            *db, path("2004/a.jpg"), path("2005/b.jpg"), renameRecord(), path("umzug.offen"));
        QCOMPARE(result.status, Status::FileNotMoved);
        // noteRefused tells this case from a move that was tried and failed, since both have the
        // status FileNotMoved.
        QVERIFY(result.noteRefused);
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("Bild"));
        QVERIFY(!QFileInfo::exists(path("2005/b.jpg")));
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kAlt}));
        // The link itself has to stay as it was; it is neither removed nor replaced by a note.
        QVERIFY(QFileInfo(path("umzug.offen")).isSymLink());
        if (dangling)
            QVERIFY(!QFileInfo::exists(outside));
        else
            QCOMPARE(readAll(outside), QByteArray("fremd"));
    }

    // A note that is no note is not taken for one.
    void foreignNotesAreNotRead() {
        // The first text does not open like a note. The second stops after one name, but a move
        // needs the place it came from and the one it went to.
        writeFile(path("umzug.offen"), "something else\nA\nB\n");
        QVERIFY(!platform::files::readMoveNote(path("umzug.offen")));
        writeFile(path("umzug.offen"), "move in progress\nA\n");
        QVERIFY(!platform::files::readMoveNote(path("umzug.offen")));
        QVERIFY(!platform::files::readMoveNote(path("fehlt.offen")));
        // Removing a note that is not there counts as success, since the wanted state is reached.
        QVERIFY(platform::files::removeMoveNote(path("fehlt.offen")));
    }

    // The program dies between the move and the commit: the file is at its
    // new place, the record names the old one, and the note says so.
    void aCrashBetweenMoveAndCommitLeavesTheNote() {
        // fork() copies the open files of the process, so the album is closed first and the child
        // opens a connection of its own. Parent and child then share no file position or lock of
        // the album.
        db->close();
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            auto own = jet::Database::open(album());
            jet::setFailureInjector([](const QString& sql) {
                // _exit() ends the process at once, without destructors, so nothing gets to roll
                // back, move the file back or remove the note. The code 0 tells the parent that
                // the commit was reached.
                if (sql == "COMMIT")
                    _exit(0); // the crash
                return false;
            });
            platform::files::moveFileWithRecord(
                *own, path("2004/a.jpg"), path("2005/b.jpg"),
                [&] {
                    // Uses the child's own connection; renameRecord() would go to db, which is
                    // closed.
                    own->execute(QStringLiteral("UPDATE Vadud SET Dateiname = '+:\\2005\\b.jpg' "
                                                "WHERE Jahr = 2004"));
                },
                path("umzug.offen"), {kAlt, kNeu});
            // Reached only when the call returned without asking for a commit; the parent then
            // sees 1 and fails. Leaving by _exit() also keeps the child from running on into the
            // rest of the test program.
            _exit(1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // False when a signal ended the child, in which case the exit code on the next line would
        // mean nothing.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(!QFileInfo::exists(path("2004/a.jpg")));
        QCOMPARE(readAll(path("2005/b.jpg")), QByteArray("Bild"));
        // The update was never committed, so a new connection finds the old name.
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kAlt}));
        const auto note = platform::files::readMoveNote(path("umzug.offen"));
        QVERIFY(note);
        QCOMPARE(note->from, path("2004/a.jpg"));
        QCOMPARE(note->to, path("2005/b.jpg"));
        QCOMPARE(note->details, (QStringList{kAlt, kNeu}));
    }

    // Deleting: the file into the trash and the record out of the album, or
    // neither.
    void fileAndRecordGoTogether() {
        const auto result = remove();
        QCOMPARE(result.status, RemoveStatus::Done);
        QVERIFY(result.ok());
        QCOMPARE(result.deletion.status, platform::files::DeleteStatus::Trashed);
        QVERIFY(!db->inTransaction());
        QVERIFY(!QFileInfo::exists(path("2004/a.jpg")));
        // The trash may store a file under another name, so the test goes by the path that the
        // result reports.
        QCOMPARE(readAll(result.deletion.trashPath), QByteArray("Bild"));
        QCOMPARE(storedNames(), QStringList{"+:\\2003\\x.jpg"});
    }

    void aFileThatCannotGoLeavesTheRecord_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<platform::files::DeleteStatus>("deletion");
        QTest::newRow("missing") << "missing" << platform::files::DeleteStatus::Missing;
        QTest::newRow("write-protected")
            << "protected" << platform::files::DeleteStatus::WriteProtected;
    }
    void aFileThatCannotGoLeavesTheRecord() {
        QFETCH(QString, kind);
        QFETCH(platform::files::DeleteStatus, deletion);
        if (kind == "missing")
            QVERIFY(QFile::remove(path("2004/a.jpg")));
        else
            QVERIFY(QFile::setPermissions(path("2004/a.jpg"), QFileDevice::ReadOwner));
        const auto result = remove();
        QCOMPARE(result.status, RemoveStatus::FileNotDeleted);
        QCOMPARE(result.deletion.status, deletion);
        QVERIFY(!db->inTransaction());
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kAlt}));
        if (kind == "protected") {
            QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("Bild"));
            // Asked for, it goes with its record.
            QCOMPARE(remove(platform::files::IfWriteProtected::Delete).status, RemoveStatus::Done);
            QCOMPARE(storedNames(), QStringList{"+:\\2003\\x.jpg"});
        }
    }

    void aRecordThatCannotGoKeepsTheFile_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("restored");
        // restored is false because the file never left: the statement is refused before the file
        // goes to the trash. In the next row the file was in the trash already and had to be
        // fetched back.
        QTest::newRow("the delete: the file untouched") << "DELETE" << false;
        QTest::newRow("the commit: the file back out of the trash") << "COMMIT" << true;
    }
    void aRecordThatCannotGoKeepsTheFile() {
        QFETCH(QString, refused);
        QFETCH(bool, restored);
        jet::setFailureInjector([&](const QString& sql) { return sql.startsWith(refused); });
        const auto result = remove();
        // Taken out before the checks, so that their own statements run undisturbed.
        jet::setFailureInjector({});
        QCOMPARE(result.status, RemoveStatus::RecordNotChanged);
        QCOMPARE(result.restored, restored);
        QCOMPARE(result.errorNumber, jet::Err::InjectedFailure);
        QVERIFY(!db->inTransaction());
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("Bild"));
        // The trash keeps two files for each entry, the content under files and its origin under
        // info, here below the data folder daten set in init(). Both have to go, or the trash
        // would go on listing a file that is back in its place.
        QVERIFY(!QFileInfo::exists(path("daten/Trash/files/a.jpg")));
        QVERIFY(!QFileInfo::exists(path("daten/Trash/info/a.jpg.trashinfo")));
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kAlt}));
    }

    // No trash can be made (a file stands where the data folder would be):
    // file and record stay unless the caller says the file goes for good.
    void withoutATrashBothStayUnlessTheFileGoesForGood() {
        writeFile(path("daten"), "kein Ordner");
        const auto kept = remove();
        QCOMPARE(kept.status, RemoveStatus::FileNotDeleted);
        QCOMPARE(kept.deletion.status, platform::files::DeleteStatus::NoTrash);
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("Bild"));
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kAlt}));

        // The same call on the same state, with only the answer to a missing trash changed. It
        // succeeds, so the first attempt left the file, the record and the connection usable.
        const auto gone = remove(platform::files::IfWriteProtected::Refuse,
                                 platform::files::IfNoTrash::DeleteForGood);
        QCOMPARE(gone.status, RemoveStatus::Done);
        QCOMPARE(gone.deletion.status, platform::files::DeleteStatus::Deleted);
        QVERIFY(!QFileInfo::exists(path("2004/a.jpg")));
        QCOMPARE(storedNames(), QStringList{"+:\\2003\\x.jpg"});
    }

    void aFileGoneForGoodIsReported() {
        // No trash can be made: a file stands where the data folder would be.
        writeFile(path("daten"), "kein Ordner");
        jet::setFailureInjector([](const QString& sql) { return sql.startsWith("COMMIT"); });
        const auto result = remove(platform::files::IfWriteProtected::Refuse,
                                   platform::files::IfNoTrash::DeleteForGood);
        // The file was deleted outright before the commit failed, and there is nothing to fetch it
        // back from. The record stays and names a file that no longer exists, so this case needs a
        // status of its own instead of RecordNotChanged.
        QCOMPARE(result.status, RemoveStatus::FileNotRestored);
        QCOMPARE(result.deletion.status, platform::files::DeleteStatus::Deleted);
        QVERIFY(!result.restored);
        QCOMPARE(storedNames(), (QStringList{"+:\\2003\\x.jpg", kAlt}));
    }
};

QTEST_GUILESS_MAIN(FileRecordTest)
#include "tst_filerecord.moc"
