// Deleting a user's file: into the desktop's trash, write-protected files
// only when the caller says so.

#include "files/trash.h"
#include "filesfixture.h"
#include "nonroot.h"
#include "scopedenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using filesfixture::readAll;
using filesfixture::writeFile;
using platform::files::DeleteStatus;
using platform::files::IfNoTrash;
using platform::files::IfWriteProtected;

namespace {

// Each test works on real files in a temporary folder of its own, with HOME and XDG_DATA_HOME
// pointed into it, so the user's real trash stays out of play. deleteUserFile() reports a status
// and the path in the trash, and the tests hold that report against what then lies in the album
// and the trash. The restore tests feed the reported path back to restoreFromTrash().
class TrashTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScopedEnv> home, data;

    QString path(const QString& name) const { return dir->filePath(name); }
    // The desktop trash keeps the files themselves in Trash/files and, for each, a .trashinfo
    // record of its origin in Trash/info.
    QString trashFiles() const { return path("daten/Trash/files"); }

private Q_SLOTS:
    // The desktop's trash of a user whose home and data folder lie in the
    // test's folder, on the file system of the album.
    void init() {
        // Has to come first, since path() reads dir. A new folder for each row of a table as well.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(path("home")));
        home = std::make_unique<ScopedEnv>("HOME", QFile::encodeName(path("home")));
        // The folder daten is not made here, so deleting into the trash has to create it along
        // with the folders below it.
        data = std::make_unique<ScopedEnv>("XDG_DATA_HOME", QFile::encodeName(path("daten")));
    }
    void cleanup() {
        // The reverse of the order in init(): the variables are let go before the folder they
        // point into is removed.
        data.reset();
        home.reset();
        dir.reset();
    }

    void aDeletedFileGoesToTheTrash() {
        writeFile(path("album/2004/a.jpg"), "Bild");
        const auto result = platform::files::deleteUserFile(path("album/2004/a.jpg"));
        QCOMPARE(result.status, DeleteStatus::Trashed);
        QVERIFY(result.ok());
        QVERIFY(!QFileInfo::exists(path("album/2004/a.jpg")));
        // The file must lie directly in Trash/files, not in a copy of its album folders.
        QCOMPARE(QFileInfo(result.trashPath).absolutePath(), trashFiles());
        QCOMPARE(readAll(result.trashPath), QByteArray("Bild"));
        // The trash knows where it came from, so the user can put it back.
        QFile info(path("daten/Trash/info/") + QFileInfo(result.trashPath).fileName() +
                   ".trashinfo");
        QVERIFY(info.open(QIODevice::ReadOnly));
        // The trash format writes the path percent-encoded, so this plain search relies on a
        // temporary path made of characters that need no escaping.
        QVERIFY(info.readAll().contains(QFile::encodeName(path("album/2004/a.jpg"))));

        // A second file of the same name does not replace the first there.
        writeFile(path("album/2005/a.jpg"), "Zweites");
        // Both files are called a.jpg, so the trash has to choose another name for this one.
        // Contents are compared as well as paths, to show that neither file was overwritten.
        const auto second = platform::files::deleteUserFile(path("album/2005/a.jpg"));
        QCOMPARE(second.status, DeleteStatus::Trashed);
        QVERIFY(second.trashPath != result.trashPath);
        QCOMPARE(readAll(result.trashPath), QByteArray("Bild"));
        QCOMPARE(readAll(second.trashPath), QByteArray("Zweites"));
    }

    void aWriteProtectedFileOnlyWhenTheCallerSaysSo() {
        writeFile(path("album/2004/a.jpg"), "Bild");
        // Mode 0444, no write bit for anyone. The folder stays writable, so a bare rename or
        // unlink would succeed: the refusal has to come from looking at the file's own
        // permissions.
        QVERIFY(QFile::setPermissions(path("album/2004/a.jpg"), QFileDevice::ReadOwner |
                                                                    QFileDevice::ReadGroup |
                                                                    QFileDevice::ReadOther));
        const auto refused = platform::files::deleteUserFile(path("album/2004/a.jpg"));
        QCOMPARE(refused.status, DeleteStatus::WriteProtected);
        QVERIFY(!refused.ok());
        QCOMPARE(readAll(path("album/2004/a.jpg")), QByteArray("Bild"));
        // A refusal comes before anything is moved. The trash folder may not exist yet, as no
        // earlier delete in this test made it, or it may be there and empty.
        QVERIFY(!QFileInfo::exists(trashFiles()) || QDir(trashFiles()).isEmpty());

        // The same file again, untouched by the refusal; only the caller's answer differs.
        const auto asked =
            platform::files::deleteUserFile(path("album/2004/a.jpg"), IfWriteProtected::Delete);
        QCOMPARE(asked.status, DeleteStatus::Trashed);
        QVERIFY(!QFileInfo::exists(path("album/2004/a.jpg")));
        QCOMPARE(readAll(asked.trashPath), QByteArray("Bild"));
    }

    void aLinkGoesItselfAndLeavesWhatItPointsTo() {
        writeFile(path("album/2004/a.jpg"), "Bild");
        QVERIFY(QFile::link(path("album/2004/a.jpg"), path("album/2004/verweis.jpg")));
        // Write-protects the target, not the link. If the check followed the link, the result
        // would be WriteProtected instead of Trashed.
        QVERIFY(QFile::setPermissions(path("album/2004/a.jpg"), QFileDevice::ReadOwner));
        const auto result = platform::files::deleteUserFile(path("album/2004/verweis.jpg"));
        QCOMPARE(result.status, DeleteStatus::Trashed);
        // isSymLink() looks at the name itself, so it would still find a link left behind.
        QVERIFY(!QFileInfo(path("album/2004/verweis.jpg")).isSymLink());
        QCOMPARE(readAll(path("album/2004/a.jpg")), QByteArray("Bild"));
    }

    // No trash can be made: the data folder is a file, or it would lie in a
    // folder the user may not write (run as a user: root writes anywhere).
    // The file stays as it was unless the caller says it goes for good.
    void withoutATrashTheFileStaysUnlessItGoesForGood_data() {
        // daten is the data folder's path below the test's folder; alsDatei says whether a plain
        // file is put there or its parent folder is made read-only.
        QTest::addColumn<QString>("daten");
        QTest::addColumn<bool>("alsDatei");
        QTest::newRow("data folder is a file") << "daten" << true;
        QTest::newRow("in a read-only folder") << "schreibgeschuetzt/daten" << false;
    }
    void withoutATrashTheFileStaysUnlessItGoesForGood() {
        QFETCH(QString, daten);
        QFETCH(bool, alsDatei);
        if (alsDatei)
            writeFile(path(daten), "kein Ordner");
        else
            QVERIFY(QDir().mkpath(path("schreibgeschuetzt")));
        writeFile(path("album/2004/a.jpg"), "Bild");
        // Open to the user the case runs as; the read-only folder is not.
        for (const QString& name :
             {QString(), QStringLiteral("album"), QStringLiteral("album/2004")})
            QVERIFY(QFile::setPermissions(path(name), QFile::Permissions(0x7777)));
        // QFile::Permissions has one hex digit each for owner, user, group and other, unlike the
        // octal mode: 6 is read and write, 7 adds execute, 5 is read and execute. So 0x6666 leaves
        // the photo writable, and write protection can't be the reason for a refusal.
        QVERIFY(QFile::setPermissions(path("album/2004/a.jpg"), QFile::Permissions(0x6666)));
        if (!alsDatei)
            QVERIFY(QFile::setPermissions(path("schreibgeschuetzt"), QFile::Permissions(0x5555)));

        // The callback gives back a single int, so each failed check has a bit of its own and
        // several can be told apart: a result of 5 means Kept and Gone.
        enum Fault { Kept = 1, KeptContent = 2, Gone = 4, TrashMade = 8 };
        const QString file = path("album/2004/a.jpg");
        const QString dataHome = path(daten);
        const int faults = runAsNonRoot([&] {
            // Replaces the value set in init() for the length of the callback; the local name
            // hides the member data.
            const ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(dataHome));
            int bits = 0;
            const auto kept = platform::files::deleteUserFile(file);
            if (kept.status != DeleteStatus::NoTrash || kept.ok() || !kept.trashPath.isEmpty())
                bits |= Kept;
            if (readAll(file) != "Bild")
                bits |= KeptContent;
            // Works on the file the first call had to leave in place. Refuse is spelled out only
            // to reach the third argument.
            const auto gone = platform::files::deleteUserFile(file, IfWriteProtected::Refuse,
                                                              IfNoTrash::DeleteForGood);
            if (gone.status != DeleteStatus::Deleted || !gone.ok() || QFileInfo::exists(file) ||
                !gone.trashPath.isEmpty())
                bits |= Gone;
            // Neither call may have made a data folder: in the first row the name must still be a
            // plain file, in the second it must not have appeared.
            if (QFileInfo(dataHome).isDir())
                bits |= TrashMade;
            return bits;
        });
        QCOMPARE(faults, 0);
    }

    // Back out of the trash: at its place again, and no longer listed there.
    void aTrashedFileComesBack() {
        writeFile(path("album/2004/a.jpg"), "Bild");
        const auto trashed = platform::files::deleteUserFile(path("album/2004/a.jpg"));
        QCOMPARE(trashed.status, DeleteStatus::Trashed);
        const QString info =
            path("daten/Trash/info/") + QFileInfo(trashed.trashPath).fileName() + ".trashinfo";
        // Checked before the restore, so that its absence afterwards shows that the restore
        // removed it.
        QVERIFY(QFileInfo::exists(info));
        const auto back =
            platform::files::restoreFromTrash(trashed.trashPath, path("album/2004/a.jpg"));
        QVERIFY(back.ok());
        QCOMPARE(readAll(path("album/2004/a.jpg")), QByteArray("Bild"));
        QVERIFY(!QFileInfo::exists(trashed.trashPath));
        QVERIFY(!QFileInfo::exists(info));
    }

    // A new file takes the name while the old one lies in the trash. The restore must report
    // TargetExists and leave both files and the .trashinfo record as they were, so the trashed
    // file still has its origin on record.
    void aTrashedFileNeverReplacesOneThatTookItsName() {
        writeFile(path("album/2004/a.jpg"), "Bild");
        const auto trashed = platform::files::deleteUserFile(path("album/2004/a.jpg"));
        writeFile(path("album/2004/a.jpg"), "Neues");
        const auto back =
            platform::files::restoreFromTrash(trashed.trashPath, path("album/2004/a.jpg"));
        QCOMPARE(back.status, platform::files::MoveStatus::TargetExists);
        QCOMPARE(readAll(path("album/2004/a.jpg")), QByteArray("Neues"));
        QCOMPARE(readAll(trashed.trashPath), QByteArray("Bild"));
        QVERIFY(QFileInfo::exists(path("daten/Trash/info/") +
                                  QFileInfo(trashed.trashPath).fileName() + ".trashinfo"));
    }

    // A missing name and a folder get different answers: Missing for the one, Failed for the
    // other. The folder is refused although it is empty, and it stays.
    void nothingToDelete() {
        QCOMPARE(platform::files::deleteUserFile(path("album/fehlt.jpg")).status,
                 DeleteStatus::Missing);
        QVERIFY(QDir().mkpath(path("album/2004")));
        QCOMPARE(platform::files::deleteUserFile(path("album/2004")).status, DeleteStatus::Failed);
        QVERIFY(QFileInfo(path("album/2004")).isDir());
    }
};

} // namespace

QTEST_GUILESS_MAIN(TrashTest)
#include "tst_trash.moc"
