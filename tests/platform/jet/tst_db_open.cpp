// Opening album files: error numbers, write protection, and the locks between
// programs that share one album.
#include "tst_db_support.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "nonroot.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace dbtest;

namespace {

// A word other than these two, such as shared, leaves both flags false and gives an ordinary
// writable, shared open.
jet::OpenOptions optionsFor(const QString& mode) {
    jet::OpenOptions options;
    options.exclusive = mode == QLatin1String("exclusive");
    options.readOnly = mode == QLatin1String("readonly");
    return options;
}

// Gives 0 when the open succeeds. The returned database is a temporary that is destroyed within
// the lambda, so a successful call leaves no open connection and no lock for the checks that
// follow.
long openError(const QString& path, const QString& mode) {
    return errorOf([&] { jet::Database::open(path, optionsFor(mode)); });
}

class OpenTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made once and used by several test functions, which must leave it unchanged and unlocked.
    // The tests that change permissions make an album in a folder of their own instead.
    QString m_album;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_album = m_dir.filePath(QStringLiteral("vadud.mdb"));
        makeAlbum(m_album, 5);
    }

    void openErrors_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("mode");
        QTest::addColumn<long>("error");
        QTest::newRow("missing") << QByteArray() << "shared" << jet::Err::FileNotFound;
        QTest::newRow("missing read-only") << QByteArray() << "readonly" << jet::Err::FileNotFound;
        // QByteArrayLiteral takes the length from the literal, so the zero byte and the text after
        // it are written to the file too; a plain C string would end at the zero.
        QTest::newRow("not a database")
            << QByteArrayLiteral("Standard Jet DB\0 but not really a database at all") << "shared"
            << jet::Err::NotADatabase;
        QTest::newRow("text file read-only")
            << QByteArray(4096, 'x') << "readonly" << jet::Err::NotADatabase;
    }
    void openErrors() {
        QFETCH(QByteArray, content);
        QFETCH(QString, mode);
        QFETCH(long, error);
        // Each row uses the same path, so the file of the row before has to go first; otherwise
        // the missing rows would find one.
        const QString path = m_dir.filePath(QStringLiteral("other.mdb"));
        QFile::remove(path);
        if (!content.isEmpty()) {
            // The inner block closes the file, and so flushes it, before the engine opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // The exception is caught here rather than through errorOf because the description is
        // checked as well: it must name the path that could not be opened.
        try {
            jet::Database::open(path, optionsFor(mode));
            QFAIL("opened");
        } catch (const jet::JetError& e) {
            QCOMPARE(e.number(), error);
            QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        }
        QCOMPARE(QFile::exists(path), !content.isEmpty()); // never created on open
    }

    // The bytes are compared as well as the error, because a create that emptied the file before
    // refusing would still report the right number.
    void createRefusesAnExistingFile() {
        const QByteArray before = fileBytes(m_album);
        QCOMPARE(errorOf([&] { jet::Database::create(m_album); }), jet::Err::DatabaseExists);
        QCOMPARE(fileBytes(m_album), before);
    }

    // The rule the engine applies itself: no write permission for anybody
    // protects a file or folder, for root too.
    void writeProtection_data() {
        QTest::addColumn<bool>("protectFolder");
        QTest::newRow("file") << false;
        QTest::newRow("folder") << true;
    }
    void writeProtection() {
        QFETCH(bool, protectFolder);
        // A folder of its own, since one of the cases takes the write permission from the folder
        // itself, which would disturb tests sharing it.
        QTemporaryDir dir;
        const QString album = dir.filePath(QStringLiteral("vadud.mdb"));
        makeAlbum(album, 3);
        const QString target = protectFolder ? dir.path() : album;
        const QByteArray before = fileBytes(album);
        // The folder keeps its execute bits (0555), without which the album inside could not be
        // reached even for reading. In that case the album's own permissions stay as they were, so
        // the folder alone causes the refusal.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), protectFolder ? 0555 : 0444) == 0);
        QVERIFY(jet::isWriteProtected(target));
        QCOMPARE(openError(album, QStringLiteral("shared")), jet::Err::CannotOpenForWriting);
        QCOMPARE(openError(album, QStringLiteral("exclusive")), jet::Err::CannotOpenForWriting);
        {
            // A read-only open must still work on the protected album, and a write through it must
            // fail with the engine's error.
            jet::OpenOptions readOnly;
            readOnly.readOnly = true;
            auto db = jet::Database::open(album, readOnly);
            QVERIFY(db->isReadOnly());
            QVERIFY(db->hasTable(QStringLiteral("Vadud")));
            QCOMPARE(errorOf([&] { db->execute(QStringLiteral("DELETE * FROM Vadud")); }),
                     jet::Err::ReadOnly);
        }
        QCOMPARE(digest(album).rows, 3);
        ::chmod(QFile::encodeName(target).constData(), protectFolder ? 0700 : 0644);
        QCOMPARE(fileBytes(album), before);
    }

    // ADO's provider without a Mode opens a write-protected album read-only:
    // reading works, writing fails with 3027. A Mode that asks for writing is
    // refused as DAO refuses it.
    void adoOpensWriteProtectedReadOnly_data() { writeProtection_data(); }
    void adoOpensWriteProtectedReadOnly() {
        QFETCH(bool, protectFolder);
        QTemporaryDir dir;
        const QString album = dir.filePath(QStringLiteral("vadud.mdb"));
        makeAlbum(album, 3);
        const QString target = protectFolder ? dir.path() : album;
        const QByteArray before = fileBytes(album);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), protectFolder ? 0555 : 0444) == 0);
        // Kept as a lambda because it runs in two places: in the normal course before the final
        // checks, and from the guard when a check fails.
        const auto unprotect = [&] {
            ::chmod(QFile::encodeName(target).constData(), protectFolder ? 0700 : 0644);
        };
        // A failed QCOMPARE returns from the function at once. The guard then gives the permission
        // back, and since it is declared after the temporary folder it runs before that folder is
        // removed, which needs write permission on it.
        auto unprotectAtEnd = qScopeGuard(unprotect);
        const QString source = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;"
                                              "Persist Security Info=False")
                                   .arg(album);
        {
            // The block closes the recordset and both kinds of connection before the permission is
            // restored and the bytes are compared.
            jet::Connection cn;
            QCOMPARE(errorOf([&] { cn.open(source); }), 0L);
            QVERIFY(cn.isOpen());
            // The fallback to read-only must leave no trace: the caller sees neither an exception
            // nor an entry in the error list.
            QVERIFY(cn.errors().isEmpty());
            QVERIFY(cn.database().isReadOnly());
            QCOMPARE(cn.database().dialect(), jet::Dialect::Ado);
            jet::Recordset rs(cn.database(), QStringLiteral("SELECT * FROM Vadud"));
            // Moving to the last row first makes the count cover all three rows, even where it
            // grows with the rows visited.
            rs.MoveLast();
            QCOMPARE(rs.RecordCount(), 3L);
            rs.close();
            // A failed statement reports twice: it throws, and it leaves exactly one entry with
            // the same number in the connection's error list.
            QCOMPARE(errorOf([&] { cn.execute(QStringLiteral("UPDATE Vadud SET Merker = 0")); }),
                     jet::Err::ReadOnly);
            QCOMPARE(cn.errors().size(), 1);
            QCOMPARE(cn.errors().first().number, jet::Err::ReadOnly);
            // Both modes ask for writing, so the read-only fallback must not apply: the open
            // fails, is recorded once in the error list, and leaves the connection closed.
            for (const char* mode : {"ReadWrite", "Share Exclusive"}) {
                jet::Connection writing;
                QCOMPARE(errorOf([&] {
                             writing.open(source + QStringLiteral(";Mode=") + QLatin1String(mode));
                         }),
                         jet::Err::CannotOpenForWriting);
                QCOMPARE(writing.errors().size(), 1);
                QVERIFY(!writing.isOpen());
            }
        }
        unprotect();
        // The permission is already restored, so the guard has nothing left to do.
        unprotectAtEnd.dismiss();
        QCOMPARE(fileBytes(album), before);
        // Once writable again, the same string opens for writing.
        jet::Connection cn;
        // The same connection string now gives a writable database, so the earlier read-only
        // result came from the permissions at that moment and not from the string.
        cn.open(source);
        QVERIFY(!cn.database().isReadOnly());
    }

    // The same as a user that may not write: file and folder belong to root
    // and carry the usual write permission of their owner.
    void writeProtectionForAnotherUser_data() { writeProtection_data(); }
    void writeProtectionForAnotherUser() {
        // Handing the check to another user needs root, so the test is skipped for everybody else.
        if (!runningAsRoot())
            QSKIP("only root can hand files to another user");
        QFETCH(bool, protectFolder);
        QTemporaryDir dir;
        const QString album = dir.filePath(QStringLiteral("vadud.mdb"));
        makeAlbum(album, 3);
        // The other user must reach the file; what it may write is the case.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), protectFolder ? 0755 : 0777) ==
                0);
        // Just one of the two blocks the other user in each case. In the folder case the album is
        // writable for all (0666) and the folder only for its owner (0755); in the file case the
        // folder is open (0777) and the album is not (0644).
        QVERIFY(::chmod(QFile::encodeName(album).constData(), protectFolder ? 0666 : 0644) == 0);
        // The lambda reports by number: 0 means that all held, 1 to 5 name the step that did not.
        // The outcome is compared afterwards, so a failing run shows which step it was.
        const int outcome = runAsNonRoot([&] {
            if (!jet::isWriteProtected(protectFolder ? dir.path() : album))
                return 1;
            if (openError(album, QStringLiteral("shared")) != jet::Err::CannotOpenForWriting)
                return 2;
            jet::OpenOptions readOnly;
            readOnly.readOnly = true;
            // An engine error here becomes outcome 4 instead of leaving the lambda as an
            // exception.
            try {
                if (!jet::Database::open(album, readOnly)->hasTable(QStringLiteral("Vadud")))
                    return 3;
                // ADO without a Mode takes the read-only open itself.
                jet::Connection cn;
                // This string has no Mode, so the open is expected to succeed read-only; a
                // writable database gives outcome 5.
                cn.open(QStringLiteral("Data Source=%1").arg(album));
                return cn.database().isReadOnly() ? 0 : 5;
            } catch (const jet::JetError&) {
                return 4;
            }
        });
        QCOMPARE(outcome, 0);
        QVERIFY(!jet::isWriteProtected(album)); // root still may
    }

    // One program's opens never lock each other out, whatever their modes.
    void opensOfOneProgramShare_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("shared, exclusive") << "shared"
                                           << "exclusive";
        QTest::newRow("exclusive, shared") << "exclusive"
                                           << "shared";
        QTest::newRow("exclusive, exclusive") << "exclusive"
                                              << "exclusive";
        QTest::newRow("read-only, exclusive") << "readonly"
                                              << "exclusive";
    }
    // Each row has at least one exclusive open, so while both are open the other program is
    // refused even a shared one. The order of the two opens must make no difference.
    void opensOfOneProgramShare() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        auto a = jet::Database::open(m_album, optionsFor(first));
        auto b = jet::Database::open(m_album, optionsFor(second));
        QVERIFY(a->isOpen() && b->isOpen());
        OtherProcess other;
        QCOMPARE(other.hold(m_album, QStringLiteral("shared")), jet::Err::CouldNotUse);
        // Closing the exclusive one lets other programs share again.
        (first == QLatin1String("exclusive") ? a : b).reset();
        // True only for the row with two exclusive opens, where closing the first leaves the
        // second in force. For read-only, exclusive the second is closed instead, the read-only
        // one remains, and the other program gets its shared open.
        const bool stillExclusive = first == second;
        QCOMPARE(other.hold(m_album, QStringLiteral("shared")),
                 stillExclusive ? jet::Err::CouldNotUse : 0);
        // The other program lets go first and both databases here are closed, so its exclusive
        // open succeeds only if this program has left no lock behind.
        other.release();
        a.reset();
        b.reset();
        QCOMPARE(other.hold(m_album, QStringLiteral("exclusive")), 0);
    }

    // Two programs: an exclusive open fails while the other has the file open
    // at all; any open fails while the other holds it exclusively.
    void twoPrograms_data() {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<long>("error");
        QTest::newRow("shared + shared") << "shared"
                                         << "shared" << 0L;
        QTest::newRow("shared + read-only") << "shared"
                                            << "readonly" << 0L;
        QTest::newRow("read-only + shared") << "readonly"
                                            << "shared" << 0L;
        QTest::newRow("shared + exclusive") << "shared"
                                            << "exclusive" << jet::Err::CouldNotUse;
        QTest::newRow("read-only + exclusive") << "readonly"
                                               << "exclusive" << jet::Err::CouldNotUse;
        QTest::newRow("exclusive + shared") << "exclusive"
                                            << "shared" << jet::Err::CouldNotUse;
        QTest::newRow("exclusive + read-only") << "exclusive"
                                               << "readonly" << jet::Err::CouldNotUse;
        QTest::newRow("exclusive + exclusive") << "exclusive"
                                               << "exclusive" << jet::Err::CouldNotUse;
    }
    void twoPrograms() {
        QFETCH(QString, theirs);
        QFETCH(QString, ours);
        QFETCH(long, error);
        OtherProcess other;
        // hold returns the error number of the other program's open, 0 on success. It must succeed
        // first, or the expected error below would prove nothing.
        QCOMPARE(other.hold(m_album, theirs), 0);
        QCOMPARE(openError(m_album, ours), error);
        // The lock goes with the other program.
        other.release();
        // An exclusive open is the strictest test: it fails if anyone still has the file open. It
        // can succeed here because openError above has closed its own database again.
        QCOMPARE(openError(m_album, QStringLiteral("exclusive")), 0);
    }

    // The other direction, and a refused upgrade: this program shares the
    // file, the other program asks for it alone.
    void upgradeRefusedKeepsSharing() {
        // This shared open stays alive to the end of the test, and each refusal below is measured
        // against it.
        auto mine = jet::Database::open(m_album);
        OtherProcess other;
        QCOMPARE(other.hold(m_album, QStringLiteral("exclusive")), jet::Err::CouldNotUse);
        // The refused exclusive open must leave nothing behind: the other program can still join
        // as a sharer.
        QCOMPARE(other.hold(m_album, QStringLiteral("shared")), 0);
        QCOMPARE(openError(m_album, QStringLiteral("exclusive")), jet::Err::CouldNotUse);
        other.release();
        // The refused exclusive open of this program must not have dropped the share that mine
        // holds. If it had, the other program would now get the file for itself.
        QCOMPARE(other.hold(m_album, QStringLiteral("exclusive")), jet::Err::CouldNotUse);
        // The first connection also has to remain usable after all the refusals.
        QVERIFY(mine->hasTable(QStringLiteral("Vadud")));
    }
};

} // namespace

// The only way to this class from other source files, since it sits in an unnamed namespace;
// ownership passes to the caller.
std::unique_ptr<QObject> dbtest::newOpenTest() {
    return std::make_unique<OpenTest>();
}

#include "tst_db_open.moc"
