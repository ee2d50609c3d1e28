// Compacting the album into Newfotos.mdb and putting the copy in its place:
// refusals that leave everything as it was, and a process killed at any point
// leaving a complete vadud.mdb.
#include "tst_db_support.h"

#include "jet/database.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace dbtest;

namespace {

class CompactTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QTemporaryDir m_templates;
    QString m_album, m_copy;
    Digest m_rows;

    // Names in the folder besides the album, to see that nothing was left.
    QStringList others() const {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("vadud.mdb"));
        return names;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid() && m_templates.isValid());
        makeAlbum(m_templates.filePath(QStringLiteral("large.mdb")), 3000);
    }

    void init() {
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(name));
        m_album = m_dir.filePath(QStringLiteral("vadud.mdb"));
        m_copy = m_dir.filePath(QStringLiteral("Newfotos.mdb"));
        makeAlbum(m_album, 200);
        m_rows = digest(m_album);
        QCOMPARE(m_rows.rows, 200);
    }

    void cleanup() {
        jet::setCompactionHook({});
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
        ::chmod(QFile::encodeName(m_album).constData(), 0644);
    }

    void compactsAndReplaces() {
        {
            auto db = jet::Database::open(m_album);
            QCOMPARE(db->execute(QStringLiteral("DELETE * FROM Vadud WHERE Jahr < 2005")), 105);
        }
        m_rows = digest(m_album);
        const qint64 before = QFileInfo(m_album).size();
        QList<int> steps;
        jet::setCompactionHook([&](int step) { steps << step; });
        jet::compactDatabase(m_album, m_copy);
        QCOMPARE(digest(m_copy), m_rows);
        QVERIFY(QFileInfo(m_copy).size() < before);
        QCOMPARE(others(), QStringList({"Newfotos.mdb"}));
        jet::replaceDatabase(m_copy, m_album);
        QCOMPARE(digest(m_album), m_rows);
        QVERIFY(QFileInfo(m_album).size() < before);
        QCOMPARE(others(), QStringList());
        QCOMPARE(steps, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
        // The copy keeps the rules of the album: keys and sizes.
        auto db = jet::Database::open(m_album);
        QCOMPARE(errorOf([&] {
                     db->execute(QStringLiteral("INSERT INTO Vadud (Dateiname) SELECT "
                                                "UCase(Dateiname) FROM Vadud"));
                 }),
                 0); // DAO skips every duplicate
        QCOMPARE(db->recordsAffected(), 0);
    }

    // Every refusal leaves the album byte for byte and no copy behind.
    void refusals_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<long>("error");
        QTest::newRow("target exists") << "target" << jet::Err::DatabaseExists;
        QTest::newRow("open in this program") << "here" << jet::Err::CouldNotUse;
        QTest::newRow("open read-only in this program") << "here-readonly" << jet::Err::CouldNotUse;
        QTest::newRow("open in another program") << "other" << jet::Err::CouldNotUse;
        QTest::newRow("folder write-protected")
            << "protected-folder" << jet::Err::CannotOpenForWriting;
        QTest::newRow("missing") << "missing" << jet::Err::FileNotFound;
    }
    void refusals() {
        QFETCH(QString, situation);
        QFETCH(long, error);
        const QByteArray album = fileBytes(m_album);
        const QByteArray target("not to be touched");
        std::unique_ptr<jet::Database> mine;
        OtherProcess other;
        if (situation == QLatin1String("target")) {
            QFile file(m_copy);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(target);
        } else if (situation.startsWith(QLatin1String("here"))) {
            jet::OpenOptions options;
            options.readOnly = situation.endsWith(QLatin1String("readonly"));
            mine = jet::Database::open(m_album, options);
        } else if (situation == QLatin1String("other")) {
            QCOMPARE(other.hold(m_album, QStringLiteral("readonly")), 0);
        } else if (situation == QLatin1String("protected-folder")) {
            ::chmod(QFile::encodeName(m_dir.path()).constData(), 0555);
        }
        const QString source = situation == QLatin1String("missing")
                                   ? m_dir.filePath(QStringLiteral("fehlt.mdb"))
                                   : m_album;
        QCOMPARE(errorOf([&] { jet::compactDatabase(source, m_copy); }), error);
        QCOMPARE(fileBytes(m_album), album);
        if (situation == QLatin1String("target"))
            QCOMPARE(fileBytes(m_copy), target);
        else
            QCOMPARE(others(), QStringList());
        // Once nothing holds it any more, the album compacts.
        mine.reset();
        other.release();
        cleanup();
        QFile::remove(m_copy);
        jet::compactDatabase(m_album, m_copy);
        QCOMPARE(digest(m_copy), m_rows);
    }

    // A file SQLite cannot open (its path is longer than SQLite takes) fails
    // the compaction with a disk error and leaves no connection behind.
    void unopenableFileLeavesNoConnection() {
        QString folder = m_dir.path();
        while (folder.size() < 600) {
            folder += QStringLiteral("/ein-recht-langer-ordnername");
            QVERIFY(QDir().mkpath(folder));
        }
        const QString album = folder + QStringLiteral("/vadud.mdb");
        QVERIFY(QFile::copy(m_album, album));
        const sqlite3_int64 before = sqlite3_memory_used();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(errorOf([&] {
                         jet::compactDatabase(album, folder + QStringLiteral("/Newfotos.mdb"));
                     }),
                     jet::Err::DiskError);
        }
        QCOMPARE(sqlite3_memory_used(), before);
        QVERIFY(!QFile::exists(folder + QStringLiteral("/Newfotos.mdb")));
    }

    // A write-protected album compacts, but the copy does not replace it.
    void protectedAlbumIsNotReplaced() {
        ::chmod(QFile::encodeName(m_album).constData(), 0444);
        const QByteArray album = fileBytes(m_album);
        jet::compactDatabase(m_album, m_copy);
        QCOMPARE(errorOf([&] { jet::replaceDatabase(m_copy, m_album); }),
                 jet::Err::CannotOpenForWriting);
        QCOMPARE(fileBytes(m_album), album);
        QCOMPARE(digest(m_copy), m_rows);
    }

    // The copy must not replace an album that it no longer matches, nor one
    // that somebody has open.
    void replaceRefusals() {
        jet::compactDatabase(m_album, m_copy);
        {
            auto db = jet::Database::open(m_album);
            QCOMPARE(errorOf([&] { jet::replaceDatabase(m_copy, m_album); }),
                     jet::Err::CouldNotUse);
            db->execute(QStringLiteral("DELETE * FROM Vadud WHERE Jahr = 1990"));
        }
        const Digest changed = digest(m_album);
        QCOMPARE(changed.rows, m_rows.rows - 7);
        QCOMPARE(errorOf([&] { jet::replaceDatabase(m_copy, m_album); }), jet::Err::CouldNotUse);
        QCOMPARE(digest(m_album), changed);
        QFile::remove(m_copy);

        // A copy that is not a whole database never takes the album's place.
        QFile junk(m_copy);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(8192, 'j'));
        junk.close();
        QCOMPARE(errorOf([&] { jet::replaceDatabase(m_copy, m_album); }),
                 jet::Err::CorruptDatabase);
        QCOMPARE(digest(m_album), changed);
    }

    // A copy this program made is checked for being whole; one damaged
    // while it was written (cut short, grown, its header overwritten) never
    // takes the album's place, and neither does one changed after it was
    // made, whatever page was changed.
    void damagedCopiesAreRefused_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("afterwards");
        QTest::newRow("cut by a page while written") << "cut" << false;
        QTest::newRow("a page more while written") << "grown" << false;
        QTest::newRow("header overwritten while written") << "header" << false;
        QTest::newRow("schema page zeroed while written") << "schema" << false;
        QTest::newRow("a page in the middle zeroed afterwards") << "middle" << true;
    }
    void damagedCopiesAreRefused() {
        QFETCH(QString, damage);
        QFETCH(bool, afterwards);
        useLargeAlbum();
        const QByteArray album = fileBytes(m_album);
        const auto harm = [&](const QString& path) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size(), page = 4096;
            QVERIFY(size > 8 * page);
            if (damage == QLatin1String("cut")) {
                QVERIFY(file.resize(size - page));
            } else if (damage == QLatin1String("grown")) {
                QVERIFY(file.seek(size));
                file.write(QByteArray(page, '\0'));
            } else if (damage == QLatin1String("header")) {
                file.write(QByteArray(100, 'j'));
            } else {
                QVERIFY(
                    file.seek(damage == QLatin1String("schema") ? 100 : size / page / 2 * page));
                file.write(QByteArray(damage == QLatin1String("schema") ? page - 100 : page, '\0'));
            }
            file.close();
            QCOMPARE(QFileInfo(path).size() == size,
                     damage != QLatin1String("cut") && damage != QLatin1String("grown"));
        };
        if (!afterwards) {
            jet::setCompactionHook([&](int step) {
                if (step == jet::CompactionStep::CopyWritten)
                    harm(m_copy + QStringLiteral(".compacting"));
            });
        }
        jet::compactDatabase(m_album, m_copy);
        jet::setCompactionHook({});
        if (afterwards) {
            harm(m_copy);
            // Its time as another program's write within the same tick of
            // the clock might leave it: only the content differs.
            const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(m_copy).constData(), times, 0), 0);
        }
        QCOMPARE(errorOf([&] { jet::replaceDatabase(m_copy, m_album); }),
                 jet::Err::CorruptDatabase);
        QCOMPARE(fileBytes(m_album), album);
    }

    // A program that dies at any step of the compaction and the replacement
    // leaves a vadud.mdb that opens with every record.
    void killedAtEveryStep_data() {
        QTest::addColumn<int>("step");
        for (int step = 1; step <= jet::CompactionStep::Last; ++step)
            QTest::addRow("step %d", step) << step;
    }
    void killedAtEveryStep() {
        QFETCH(int, step);
        useLargeAlbum();
        auto child = startChild(QStringLiteral("compact"),
                                {{QStringLiteral("JETDB_FOLDER"), m_dir.path()},
                                 {QStringLiteral("JETDB_STEP"), QString::number(step)}});
        QVERIFY(child->waitForFinished(20000));
        QCOMPARE(child->exitCode(), 42);
        QCOMPARE(digest(m_album), m_rows);
        auto db = jet::Database::open(m_album);
        QVERIFY(db->hasTable(QStringLiteral("Vadud")));
        // The compacted album is in place once the rename has happened.
        QCOMPARE(QFile::exists(m_copy),
                 step >= jet::CompactionStep::TargetNamed && step < jet::CompactionStep::Replaced);
    }

    // The same with a process killed at a random moment of repeated
    // compactions, as a user or the system might end the program.
    void killedAtRandom() {
        useLargeAlbum();
        for (int round = 0; round < 5; ++round) {
            auto child = startChild(QStringLiteral("compact"),
                                    {{QStringLiteral("JETDB_FOLDER"), m_dir.path()}});
            QVERIFY(child->waitForReadyRead(10000));
            QTest::qWait(int(QRandomGenerator::global()->bounded(20, 300)));
            QCOMPARE(child->state(), QProcess::Running); // still compacting, not failed
            child->kill();
            QVERIFY(child->waitForFinished(10000));
            QCOMPARE(digest(m_album), m_rows);
            auto db = jet::Database::open(m_album);
            QVERIFY(db->hasTable(QStringLiteral("Vadud")));
        }
    }

private:
    void useLargeAlbum() {
        QFile::remove(m_album);
        QVERIFY(QFile::copy(m_templates.filePath(QStringLiteral("large.mdb")), m_album));
        m_rows = digest(m_album);
        QCOMPARE(m_rows.rows, 3000);
    }
};

} // namespace

std::unique_ptr<QObject> dbtest::newCompactTest() {
    return std::make_unique<CompactTest>();
}

#include "tst_db_compact.moc"
