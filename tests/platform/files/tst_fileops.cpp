// Moving and copying user files without ever replacing one, and the write
// protection by permission bits.

#include "files/fileops.h"
#include "filesfixture.h"
#include "nonroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using filesfixture::entries;
using filesfixture::readAll;
using filesfixture::writeFile;
using platform::files::CopyStatus;
using platform::files::MoveStatus;

namespace {

// chmod() sets exactly these bits, whatever the umask. A failing QCOMPARE returns from this helper
// only: the test is marked as failed, but its next lines still run.
void setMode(const QString& path, mode_t mode) {
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The time can only be set through an open file, and ReadWrite opens it without cutting its
// content. Call it after the last write to the file, because each write sets the time anew; a
// later setMode() does no harm, as chmod() leaves the modification time alone.
void setModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// An old time with a fraction of a second: a copy that does not carry the time over shows the
// present, and one that keeps only whole seconds lacks the 250 ms.
const QDateTime kOld(QDate(2004, 7, 14), QTime(9, 30, 15, 250));

} // namespace

// init() gives each test, and each data row, a new temporary folder that cleanup() removes, so no
// test sees another's files. Most checks come in pairs: the status that the call returns, and the
// state on disk. The disk side compares the full listing of a folder through entries(), which also
// shows a temporary file left behind or a folder made by mistake.
class FileOpsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString& name) const { return dir->filePath(name); }

private Q_SLOTS:
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir.reset(); }

    void aMoveNeverReplacesAFile() {
        writeFile(path("2004/a.jpg"), "A");
        writeFile(path("2004/b.jpg"), "B");
        // The refusal has to leave both files with their own content, so the source is read back
        // as well as the target.
        const auto onto = platform::files::moveFile(path("2004/a.jpg"), path("2004/b.jpg"));
        QCOMPARE(onto.status, MoveStatus::TargetExists);
        QVERIFY(!onto.ok());
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("A"));
        QCOMPARE(readAll(path("2004/b.jpg")), QByteArray("B"));
        // Onto itself, and onto another name of the same file.
        QCOMPARE(platform::files::moveFile(path("2004/a.jpg"), path("2004/a.jpg")).status,
                 MoveStatus::TargetExists);
        // QFile::link() makes a symbolic link, link.jpg pointing to a.jpg. Moving the link onto
        // the file it points to would put a link to itself in the place of the picture, so this
        // too has to end as TargetExists.
        QVERIFY(QFile::link(path("2004/a.jpg"), path("2004/link.jpg")));
        QCOMPARE(platform::files::moveFile(path("2004/link.jpg"), path("2004/a.jpg")).status,
                 MoveStatus::TargetExists);
        QCOMPARE(entries(path("2004")), (QStringList{"a.jpg", "b.jpg", "link.jpg"}));
    }

    void aMoveAcrossFoldersLeavesNothingElse() {
        writeFile(path("2004/a.jpg"), "Bild");
        setModified(path("2004/a.jpg"), kOld);
        // moveFile() makes no folders; the next test expects a failure for a target folder that is
        // missing. So 2005 has to exist before the move.
        QVERIFY(QDir().mkpath(path("2005")));
        const auto moved = platform::files::moveFile(path("2004/a.jpg"), path("2005/b.jpg"));
        QCOMPARE(moved.status, MoveStatus::Moved);
        QVERIFY(moved.ok());
        QVERIFY(moved.error.isEmpty());
        QCOMPARE(entries(path("2004")), QStringList());
        QCOMPARE(entries(path("2005")), QStringList{"b.jpg"});
        QCOMPARE(readAll(path("2005/b.jpg")), QByteArray("Bild"));
        QCOMPARE(platform::files::readFileFacts(path("2005/b.jpg"))->modified, kOld);
    }

    // Three causes, told apart by the result: a missing source has a status of its own, while a
    // missing target folder and a folder given as the source both end as Failed.
    void aMoveThatCannotBeMadeChangesNothing() {
        writeFile(path("2004/a.jpg"), "A");
        const auto noSource = platform::files::moveFile(path("2004/x.jpg"), path("2004/y.jpg"));
        QCOMPARE(noSource.status, MoveStatus::SourceMissing);
        const auto noFolder = platform::files::moveFile(path("2004/a.jpg"), path("2009/a.jpg"));
        QCOMPARE(noFolder.status, MoveStatus::Failed);
        // The error is the system's own text for the error number, here ENOENT, so the expected
        // text is built from strerror() and does not depend on the language.
        QCOMPARE(noFolder.error, QString::fromLocal8Bit(std::strerror(ENOENT)));
        QVERIFY(QDir().mkpath(path("ordner")));
        QCOMPARE(platform::files::moveFile(path("ordner"), path("ordner2")).status,
                 MoveStatus::Failed);
        QCOMPARE(entries(path("2004")), QStringList{"a.jpg"});
        // Neither 2009 nor ordner2 appears: a failed move makes no folder on the way, and the
        // folder given as the source keeps its name.
        QCOMPARE(entries(dir->path()), (QStringList{"2004", "ordner"}));
    }

    // A rename cannot cross file systems, so here the content, the time and the permissions have
    // to be carried over to a new file and the source removed afterwards. The test checks each of
    // these, first with a target that is taken and then with a free one.
    void aMoveBetweenFileSystems() {
        QTemporaryDir other(QStringLiteral("/dev/shm/vadud-files-XXXXXX"));
        if (!other.isValid())
            QSKIP("no second file system (/dev/shm) to move to");
        // st_dev identifies the file system a path lies on. With equal numbers a plain rename
        // would do and the test would pass without having tried the crossing, so it is skipped
        // instead.
        struct stat here {
        }, there{};
        QCOMPARE(::stat(QFile::encodeName(dir->path()).constData(), &here), 0);
        QCOMPARE(::stat(QFile::encodeName(other.path()).constData(), &there), 0);
        if (here.st_dev == there.st_dev)
            QSKIP("/dev/shm lies on the same file system as the temporary folder");

        // 3 << 20 is 3145728 bytes, and "Ende" makes it 3145732. The odd four bytes at the end
        // show a copy that stops after the last full block.
        writeFile(path("2004/a.jpg"), QByteArray(3 << 20, 'x') + "Ende");
        // 0640 is not what a new file gets under the common umask 022, which is 0644, so the mode
        // can only match when it was carried over.
        setMode(path("2004/a.jpg"), 0640);
        setModified(path("2004/a.jpg"), kOld);
        writeFile(other.filePath("b.jpg"), "B");

        // Onto an existing file: nothing changes, nothing is left behind.
        QCOMPARE(platform::files::moveFile(path("2004/a.jpg"), other.filePath("b.jpg")).status,
                 MoveStatus::TargetExists);
        // The move was refused although the data would have had to be copied first or the name
        // checked: the target keeps its byte, and both listings show no half-made file on either
        // side.
        QCOMPARE(readAll(other.filePath("b.jpg")), QByteArray("B"));
        QCOMPARE(entries(other.path()), QStringList{"b.jpg"});
        QCOMPARE(entries(path("2004")), QStringList{"a.jpg"});

        const auto moved = platform::files::moveFile(path("2004/a.jpg"), other.filePath("a.jpg"));
        QCOMPARE(moved.status, MoveStatus::Moved);
        QCOMPARE(entries(path("2004")), QStringList());
        QCOMPARE(entries(other.path()), (QStringList{"a.jpg", "b.jpg"}));
        QCOMPARE(readAll(other.filePath("a.jpg")), QByteArray(3 << 20, 'x') + "Ende");
        QCOMPARE(platform::files::readFileFacts(other.filePath("a.jpg"))->modified, kOld);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(other.filePath("a.jpg")).constData(), &st), 0);
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky: 0100640 becomes 0640.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    void copyingOntoAFile_data() {
        QTest::addColumn<QString>("target"); // relative to the test folder
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<CopyStatus>("status");
        QTest::addColumn<QByteArray>("after"); // the target's content afterwards
        // The first three rows reach the source under different names and all ask to overwrite.
        // Even so the result is SameFile and the content stays "A"; opening the target for writing
        // first would empty the source.
        QTest::newRow("itself") << "2004/a.jpg" << true << CopyStatus::SameFile << QByteArray("A");
        QTest::newRow("itself by a link")
            << "2004/link.jpg" << true << CopyStatus::SameFile << QByteArray("A");
        // A hard link has no path to resolve, so comparing cleaned or resolved paths would take it
        // for another file; only the device and inode numbers show that it is the same one.
        QTest::newRow("itself by a hard link")
            << "2004/hart.jpg" << true << CopyStatus::SameFile << QByteArray("A");
        QTest::newRow("another file")
            << "2005/b.jpg" << false << CopyStatus::TargetExists << QByteArray("B");
        QTest::newRow("another file, overwrite")
            << "2005/b.jpg" << true << CopyStatus::Copied << QByteArray("A");
        // overwrite covers an existing file but not its write protection: the file with mode 0444
        // keeps its "G".
        QTest::newRow("a write-protected file, overwrite")
            << "2005/geschuetzt.jpg" << true << CopyStatus::TargetWriteProtected << QByteArray("G");
        QTest::newRow("a new name")
            << "2005/c.jpg" << false << CopyStatus::Copied << QByteArray("A");
    }
    // Each row starts from the same files: the source with a symbolic and a hard link beside it,
    // and two other files in 2005, one of them write-protected. Only the target and the overwrite
    // flag differ.
    void copyingOntoAFile() {
        QFETCH(QString, target);
        QFETCH(bool, overwrite);
        QFETCH(CopyStatus, status);
        QFETCH(QByteArray, after);
        writeFile(path("2004/a.jpg"), "A");
        QVERIFY(QFile::link(path("2004/a.jpg"), path("2004/link.jpg")));
        QCOMPARE(::link(QFile::encodeName(path("2004/a.jpg")).constData(),
                        QFile::encodeName(path("2004/hart.jpg")).constData()),
                 0);
        writeFile(path("2005/b.jpg"), "B");
        writeFile(path("2005/geschuetzt.jpg"), "G");
        setMode(path("2005/geschuetzt.jpg"), 0444);
        // Taken after the set-up and before the copy, so it lists b.jpg and geschuetzt.jpg.
        const QStringList before2005 = entries(path("2005"));

        platform::files::CopyOptions options;
        options.overwrite = overwrite;
        const auto copied = platform::files::copyFile(path("2004/a.jpg"), path(target), options);
        QCOMPARE(copied.status, status);
        QCOMPARE(copied.ok(), status == CopyStatus::Copied);
        QCOMPARE(readAll(path(target)), after);
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("A"));
        // No temporary file stays behind, whatever happened.
        QCOMPARE(entries(path("2004")), (QStringList{"a.jpg", "hart.jpg", "link.jpg"}));
        // Only a new name in 2005 may lengthen the listing. For "2005/c.jpg" the name is appended
        // and sorted in, giving b.jpg, c.jpg, geschuetzt.jpg; for "2005/b.jpg" and for the targets
        // in 2004 the list stays as it was.
        QStringList expected2005 = before2005;
        const QString name = QFileInfo(target).fileName();
        if (target.startsWith(QLatin1String("2005/")) && !expected2005.contains(name))
            expected2005 << name;
        // entries() returns names in order, while the new name was appended at the end.
        expected2005.sort();
        QCOMPARE(entries(path("2005")), expected2005);
    }

    void aCopyKeepsContentTimeAndPermissions() {
        const QByteArray content = QByteArray(2 << 20, 'p') + "Ende";
        writeFile(path("2004/a.jpg"), content);
        setMode(path("2004/a.jpg"), 0640);
        setModified(path("2004/a.jpg"), kOld);

        // Missing folders are made only on request.
        QCOMPARE(platform::files::copyFile(path("2004/a.jpg"), path("ziel/2004/a.jpg")).status,
                 CopyStatus::Failed);
        // Not even the upper folder may be left: ziel would otherwise show that the copy began
        // making folders before it failed.
        QVERIFY(!QFileInfo::exists(path("ziel")));
        platform::files::CopyOptions options;
        options.createFolders = true;
        const auto copied =
            platform::files::copyFile(path("2004/a.jpg"), path("ziel/2004/a.jpg"), options);
        QCOMPARE(copied.status, CopyStatus::Copied);
        QCOMPARE(readAll(path("ziel/2004/a.jpg")), content);
        const auto facts = platform::files::readFileFacts(path("ziel/2004/a.jpg"));
        QVERIFY(facts);
        QCOMPARE(facts->size, content.size());
        QCOMPARE(facts->modified, kOld);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path("ziel/2004/a.jpg")).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        QCOMPARE(entries(path("ziel/2004")), QStringList{"a.jpg"});

        // ziel exists by now, so these two calls fail because of their source and not for want of
        // a folder: one source is missing, the other is a folder. The listing below shows that
        // neither left an entry.
        QCOMPARE(platform::files::copyFile(path("2004/fehlt.jpg"), path("ziel/x.jpg")).status,
                 CopyStatus::SourceMissing);
        QCOMPARE(platform::files::copyFile(path("2004"), path("ziel/y")).status,
                 CopyStatus::Failed);
        QCOMPARE(entries(path("ziel")), QStringList{"2004"});
    }

    // Many copies without a sync each: every one is whole and named at once,
    // keeps what a synced copy keeps and still never replaces a file; one
    // sync of the file system afterwards makes them durable.
    void copiesWithoutSyncAreWholeAtOnce() {
        const QByteArray content = QByteArray(3 << 20, 'q') + "Ende";
        writeFile(path("2004/a.jpg"), content);
        // 0604 gives others a right that the group lacks. No usual umask yields that for a new
        // file, so the mode must come from the source.
        setMode(path("2004/a.jpg"), 0604);
        setModified(path("2004/a.jpg"), kOld);
        writeFile(path("ziel/2004/b.jpg"), "B");
        platform::files::CopyOptions options;
        options.createFolders = true;
        options.sync = false;
        // The first target folder exists already, because b.jpg was written there; the second
        // needs two new levels, 2005 and tief.
        for (const char* name : {"ziel/2004/a.jpg", "ziel/2005/tief/a.jpg"}) {
            QCOMPARE(platform::files::copyFile(path("2004/a.jpg"), path(name), options).status,
                     CopyStatus::Copied);
            QCOMPARE(readAll(path(name)), content);
            QCOMPARE(platform::files::readFileFacts(path(name))->modified, kOld);
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(path(name)).constData(), &st), 0);
            QCOMPARE(st.st_mode & 07777, mode_t(0604));
        }
        QCOMPARE(
            platform::files::copyFile(path("2004/a.jpg"), path("ziel/2004/b.jpg"), options).status,
            CopyStatus::TargetExists);
        QCOMPARE(readAll(path("ziel/2004/b.jpg")), QByteArray("B"));
        QCOMPARE(entries(path("ziel/2004")), (QStringList{"a.jpg", "b.jpg"}));
        // An empty string means success; otherwise the system's error text comes back, as for the
        // missing folder in the next check.
        QCOMPARE(platform::files::syncFileSystem(path("ziel")), QString());
        QCOMPARE(platform::files::syncFileSystem(path("fehlt")),
                 QString::fromLocal8Bit(std::strerror(ENOENT)));
    }

    // A copy taken back goes only while it is the very file the copy made,
    // unchanged: a file that took its name, or the copy written to since,
    // stays; the original stays in any case, and nothing is left beside.
    void undoingACopyRemovesOnlyThatCopy() {
        writeFile(path("2004/a.jpg"), "A");
        platform::files::CopyOptions options;
        options.createFolders = true;
        options.sync = false;
        const QString kopie = path("ziel/2004/a.jpg");
        // Makes the copy afresh and returns its made value, the description that undoCopy() later
        // holds against the file found under the name. The name must be free each time, since the
        // options do not allow overwriting.
        const auto copy = [&] {
            const auto copied = platform::files::copyFile(path("2004/a.jpg"), kopie, options);
            // QVERIFY contains a plain return, which does not fit a lambda that returns a value.
            // The inner lambda returns nothing and takes it up; on failure the test is marked as
            // failed and the outer lambda still returns.
            [&] { QVERIFY(copied.ok()); }();
            return copied.made;
        };
        using platform::files::undoCopy;
        using platform::files::UndoCopyStatus;

        const auto made = copy();
        QCOMPARE(undoCopy(kopie, made).status, UndoCopyStatus::Removed);
        QCOMPARE(entries(path("ziel/2004")), QStringList{});
        QCOMPARE(readAll(path("2004/a.jpg")), QByteArray("A"));
        // The copy is no longer there, which is what an undo is meant to reach, so a second undo
        // reports Gone and counts as ok().
        const auto again = undoCopy(kopie, made);
        QCOMPARE(again.status, UndoCopyStatus::Gone);
        QVERIFY(again.ok());

        // Another file under the name: moved there after the copy went away.
        const auto replaced = copy();
        // The copy is renamed, not deleted: it keeps its inode in use, so the file written next
        // under the old name cannot get the same inode number. That file has the same content and
        // size as the copy, so neither of these can tell the two apart.
        QCOMPARE(::rename(QFile::encodeName(kopie).constData(),
                          QFile::encodeName(path("ziel/2004/b.jpg")).constData()),
                 0);
        writeFile(kopie, "A");
        const auto other = undoCopy(kopie, replaced);
        QCOMPARE(other.status, UndoCopyStatus::Changed);
        QVERIFY(!other.ok());
        QCOMPARE(readAll(kopie), QByteArray("A"));

        // The copy itself, written to since it was made.
        QVERIFY(QFile::remove(kopie));
        const auto changed = copy();
        {
            // The block closes the file before undoCopy() looks at it; until then the "x" may
            // still sit in the buffer of QFile.
            QFile f(kopie);
            QVERIFY(f.open(QIODevice::Append));
            f.write("x");
        }
        QCOMPARE(undoCopy(kopie, changed).status, UndoCopyStatus::Changed);
        QCOMPARE(readAll(kopie), QByteArray("Ax"));
        // b.jpg is the copy renamed above. It stays, because an undo looks only at the name it is
        // given and does not search for the copy elsewhere.
        QCOMPARE(entries(path("ziel/2004")), (QStringList{"a.jpg", "b.jpg"}));
    }

    // A missing file and a folder both give an empty optional, so a caller cannot tell the two
    // apart by these functions.
    void factsOfWhatIsNoFile() {
        QVERIFY(!platform::files::readFileFacts(path("fehlt.jpg")));
        QVERIFY(!platform::files::readFileFacts(dir->path()));
        QVERIFY(!platform::files::readModifiedDay(path("fehlt.jpg")));
        QVERIFY(!platform::files::readModifiedDay(dir->path()));
    }

    // The day of a file's change in local time, at the ends of a day too.
    void theDayOfAChange() {
        writeFile(path("a.jpg"), "A");
        // Midnight and the last millisecond of a year show a day taken in UTC instead of local
        // time: at two hours ahead of UTC, 0:00 on 14 July is still 22:00 on 13 July there. On 27
        // March 2005 at 2:30 the clocks of Central Europe skipped that hour, so in that zone the
        // time does not exist as written; the date has to hold even then.
        for (const QDateTime& time :
             {kOld, QDateTime(QDate(2004, 7, 14), QTime(0, 0)),
              QDateTime(QDate(2004, 12, 31), QTime(23, 59, 59, 999)),
              QDateTime(QDate(2005, 3, 27), QTime(2, 30)), QDateTime::currentDateTime()}) {
            setModified(path("a.jpg"), time);
            // Checked against two sources: the full facts, so that both functions agree, and the
            // date that was set, so that they cannot agree on a wrong day.
            QCOMPARE(platform::files::readModifiedDay(path("a.jpg")),
                     std::optional(platform::files::readFileFacts(path("a.jpg"))->modified.date()));
            QCOMPARE(platform::files::readModifiedDay(path("a.jpg")), std::optional(time.date()));
        }
    }

    // Who may write is read from the permission bits that apply to the
    // user: the owner's for the owner, the others' for someone else.
    void writeProtectionByPermissionBits_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("forOwner");
        QTest::addColumn<bool>("forOthers");
        QTest::newRow("rw-r--r--") << 0644 << false << true;
        QTest::newRow("r--r--r--") << 0444 << true << true;
        QTest::newRow("rw-rw-rw-") << 0666 << false << false;
        // The owner's bits decide for the owner even where everyone else may do more: the owner
        // cannot write, the others can.
        QTest::newRow("r--rw-rw-") << 0466 << true << false;
        // Only the right to write counts; that the owner cannot read the file makes no difference.
        QTest::newRow("-w-------") << 0200 << false << true;
        QTest::newRow("---------") << 0000 << true << true;
    }
    void writeProtectionByPermissionBits() {
        QFETCH(int, mode);
        QFETCH(bool, forOwner);
        QFETCH(bool, forOthers);
        // QTemporaryDir makes its folder with rights for the owner alone. Another user needs the
        // search right on it, or the child could not reach the file at all.
        setMode(dir->path(), 0755);
        const QString file = path("a.jpg");
        writeFile(file, "A");
        setMode(file, mode_t(mode));
        // As owner (root in CI: access() would let root write anything).
        QCOMPARE(platform::files::isWriteProtected(file), forOwner);
        // As a user that owns nothing here; without root rights the child
        // stays this user and so the owner.
        const int child =
            runAsNonRoot([&] { return platform::files::isWriteProtected(file) ? 1 : 0; });
        // As root the child has become someone else, so the bits for others count. For 0466 the
        // owner's check above expects true and the child's expects 0. Without root both are the
        // owner, and the child repeats the first answer.
        QCOMPARE(child, (runningAsRoot() ? forOthers : forOwner) ? 1 : 0);
    }

    // False therefore does not mean that the file exists; a caller has to find that out
    // separately.
    void whatIsNotThereIsNotWriteProtected() {
        QVERIFY(!platform::files::isWriteProtected(path("fehlt.jpg")));
    }
};

QTEST_GUILESS_MAIN(FileOpsTest)
#include "tst_fileops.moc"
