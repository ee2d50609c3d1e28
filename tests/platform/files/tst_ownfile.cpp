// The files the programs write themselves in an album folder: never through
// a link, only a regular file, a missing one made with the usual permissions.

#include "files/ownfile.h"
#include "filesfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using filesfixture::entries;
using filesfixture::readAll;
using filesfixture::writeFile;
using platform::files::OwnFileStatus;

namespace {

// What stands under the name before the write.
enum class Planted { Nothing, Regular, LinkToOutside, DanglingLink, Fifo, Folder };

} // namespace

// QTest::addColumn<Planted> and QFETCH carry the value in a QVariant, which needs the type
// declared as a metatype. The macro has to stand at global scope, so it comes after the unnamed
// namespace is closed.
Q_DECLARE_METATYPE(Planted)

class OwnFileTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    // Valid only between init() and cleanup(), since dir is null outside a running test.
    QString path(const QString& name) const { return dir->filePath(name); }
    QString own() const { return path("album/pruef.log"); }
    QString outside() const { return path("aussen/fremd.txt"); }

    // Makes both folders in every case, so that a refusal can't come from a missing folder. A
    // QVERIFY that fails here ends this helper only; the calling test goes on, already marked as
    // failed.
    void plant(Planted planted) {
        QVERIFY(QDir().mkpath(path("album")));
        QVERIFY(QDir().mkpath(path("aussen")));
        switch (planted) {
        case Planted::Nothing:
            break;
        case Planted::Regular:
            writeFile(own(), "alter Inhalt, lang");
            break;
        case Planted::LinkToOutside:
            // verifyUntouched() compares with this same text, so the two must change together.
            writeFile(outside(), "fremd");
            QVERIFY(QFile::link(outside(), own()));
            break;
        case Planted::DanglingLink:
            // The folder aussen exists but the file does not. An open that followed the link and
            // created what it lacks would therefore make fremd.txt, which verifyUntouched() looks
            // for.
            QVERIFY(QFile::link(outside(), own()));
            break;
        case Planted::Fifo:
            // Nobody reads from this FIFO, so a plain blocking open for writing would hang the
            // test instead of failing.
            QCOMPARE(::mkfifo(QFile::encodeName(own()).constData(), 0600), 0);
            break;
        case Planted::Folder:
            QVERIFY(QDir().mkpath(own()));
            break;
        }
    }

    // Nothing of the planted thing changed, nothing made outside.
    void verifyUntouched(Planted planted) {
        const QFileInfo info(own());
        switch (planted) {
        case Planted::LinkToOutside:
            QVERIFY(info.isSymLink());
            QCOMPARE(readAll(outside()), QByteArray("fremd"));
            break;
        case Planted::DanglingLink:
            QVERIFY(info.isSymLink());
            QVERIFY(!QFileInfo::exists(outside()));
            break;
        case Planted::Fifo: {
            struct stat st {};
            // lstat looks at the name itself and opens nothing, so it can't block on the FIFO.
            QCOMPARE(::lstat(QFile::encodeName(own()).constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
            break;
        }
        case Planted::Folder:
            QVERIFY(info.isDir());
            QVERIFY(QDir(own()).isEmpty());
            break;
        // Nothing and Regular are the cases that get written, and the callers come here only when
        // written is false.
        default:
            QFAIL("not a refused case");
        }
        // No temporary file left beside it.
        QCOMPARE(entries(path("album")), QStringList{"pruef.log"});
    }

    // The mode a new file gets from this process: 0666 less the umask.
    static mode_t newFileMode() {
        // The umask can be read only by setting it, so it is set to 0 and put back at once. It
        // belongs to the whole process: a file made by another thread in between would get the
        // wrong mode. With a umask of 022 the result is 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

    // One table for both ways of writing, so they are held to the same rule: written is true only
    // for a missing name and a regular file.
    static void cases() {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<bool>("written");
        QTest::newRow("missing: made") << Planted::Nothing << true;
        QTest::newRow("regular file: rewritten") << Planted::Regular << true;
        QTest::newRow("link to a file outside") << Planted::LinkToOutside << false;
        QTest::newRow("dangling link") << Planted::DanglingLink << false;
        QTest::newRow("FIFO without a reader") << Planted::Fifo << false;
        QTest::newRow("folder") << Planted::Folder << false;
    }

private Q_SLOTS:
    // Runs before each row of a table too, so a row never meets what an earlier one planted.
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir.reset(); }

    // Opened for writing (the check log's way): emptied only once it is known
    // to be a regular file.
    void openForWrite_data() { cases(); }
    void openForWrite() {
        QFETCH(Planted, planted);
        QFETCH(bool, written);
        plant(planted);
        {
            platform::files::OwnFile file = platform::files::openOwnFileForWrite(own());
            QCOMPARE(file.ok(), written);
            // The descriptor has to agree with ok(): a refused file hands out none, an accepted
            // one has a usable one.
            QCOMPARE(file.fd() >= 0, written);
            if (!written) {
                QCOMPARE(file.status, OwnFileStatus::NotRegular);
                QVERIFY(!file.error.isEmpty());
                verifyUntouched(planted);
                return;
            }
            QCOMPARE(::write(file.fd(), "neu", 3), ssize_t(3));
        }
        // The planted text is longer than the new one to show that the file was emptied: without
        // that, writing "neu" over "alter Inhalt, lang" would leave "neuer Inhalt, lang".
        QCOMPARE(readAll(own()), QByteArray("neu"));
        QVERIFY(!QFileInfo(own()).isSymLink());
        if (planted == Planted::Nothing) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(own()).constData(), &st), 0);
            // The mask 07777 drops the file type bits from st_mode and leaves the permissions,
            // with the setuid, setgid and sticky bits.
            QCOMPARE(st.st_mode & 07777, newFileMode());
        }
    }

    // Written as a whole (the rename note's and the settings file's way):
    // beside it and renamed over it, with its permissions kept.
    void writeWhole_data() { cases(); }
    void writeWhole() {
        QFETCH(Planted, planted);
        QFETCH(bool, written);
        plant(planted);
        // Gives the file 0604, an unusual mode, so that a replacement made with the default
        // permissions shows up in the comparison at the end.
        if (planted == Planted::Regular)
            QVERIFY(QFile::setPermissions(own(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        const auto [status, error] = platform::files::writeOwnFile(own(), "ganz neu");
        // Asked after the write, the check must agree with the outcome: true for the regular file
        // now there, false for the refused thing still in its place.
        QCOMPARE(platform::files::absentOrRegularFile(own()), written);
        if (!written) {
            QCOMPARE(status, OwnFileStatus::NotRegular);
            QVERIFY(!error.isEmpty());
            verifyUntouched(planted);
            return;
        }
        QCOMPARE(status, OwnFileStatus::Ok);
        QCOMPARE(readAll(own()), QByteArray("ganz neu"));
        QCOMPARE(entries(path("album")), QStringList{"pruef.log"});
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(own()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, planted == Planted::Regular ? mode_t(0604) : newFileMode());
    }

    // The first call runs before plant() has made the album folder, so a name whose folder is
    // missing counts as absent too. The regular file is removed before the second plant() because
    // a link can't be made under a name already taken.
    void absentOrRegular() {
        QVERIFY(platform::files::absentOrRegularFile(own()));
        plant(Planted::Regular);
        QVERIFY(platform::files::absentOrRegularFile(own()));
        QVERIFY(QFile::remove(own()));
        plant(Planted::DanglingLink);
        QVERIFY(!platform::files::absentOrRegularFile(own()));
    }
};

QTEST_GUILESS_MAIN(OwnFileTest)
#include "tst_ownfile.moc"
