// The exit procedure of the main program: it closes the connections, compacts
// the album once into its place, unloads the remaining windows and ends; an
// album that cannot or must not be written stays byte for byte as it was.

#include "album/programmende.h"
#include "album/vadudstate.h"
#include "albumdb/albumcompaction.h"
#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/error.h"
#include "otherprocess.h"
#include "scripteddialogs.h"
#include "tabledump.h"
#include "window/mousepointer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// An album with records and the free space that deleted records leave, so
// that its compacted copy is smaller.
void makeAlbum(const QString& path, int keptRows) {
    // keptRows has to be a multiple of ten from 0 to 200. The 200 records spread over the years
    // 2000 to 2019, ten to a year, and the DELETE further down cuts off whole years.
    albumdb::createAlbumDatabase(path, 0);
    auto db = jet::Database::open(path);
    db->beginTrans();
    const QString filler(2000, u'x');
    // Each arg fills the lowest-numbered marker still open, wherever it occurs, so i lands in both
    // file names. The 2000 characters of filler make every record large, so that deleting some
    // leaves space that shows in the file size.
    for (int i = 0; i < 200; ++i)
        db->execute(QStringLiteral("INSERT INTO Vadud (Merker, Jahr, Ort, Dateiname, Kommentar, "
                                   "DateinameKurz) VALUES (%1, %2, \"Köln\", \"+:\\b%3.jpg\", "
                                   "\"%4\", \"b%3.jpg\")")
                        .arg(i % 2 ? -1 : 0)
                        .arg(2000 + i % 20)
                        .arg(i)
                        .arg(filler));
    // With keptRows 50 this deletes from 2005 on and keeps 2000 to 2004, five years of ten
    // records. With 0 it deletes from 2000 on, which empties the table.
    db->execute(QStringLiteral("DELETE * FROM Vadud WHERE Jahr >= %1").arg(2000 + keptRows / 10));
    db->commitTrans();
    db->close();
}

// The search form's two connections to the album.
struct FormConnections {
    jet::Connection adoCn;
    // Null while no database is open. The workspace closes it, so it is never deleted here.
    jet::Database* daoDb = nullptr;

    // Both connections name the same file, once with a backslash and once with a slash. The two
    // false arguments open it shared and writable, while the read-only case below passes true for
    // both.
    void open(const QString& folder) {
        adoCn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder +
                   QStringLiteral("\\vadud.mdb;Persist Security Info=False"));
        daoDb = jet::Workspace::defaultWorkspace().openDatabase(
            folder + QStringLiteral("/vadud.mdb"), false, false);
    }
    // Runs more than once in a test: as a step of the exit, and again from cleanup. Resetting
    // daoDb keeps the second call from closing the same database twice.
    void close() {
        if (daoDb)
            jet::Workspace::defaultWorkspace().closeDatabase(daoDb);
        daoDb = nullptr;
        adoCn.close();
    }
};

// Qt calls init and cleanup around every data row, so each row starts with its own folder and an
// empty event list. The tests judge the exit by m_events, which the two steps and the compaction
// hook fill in the order they run.
class ExitTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    FormConnections m_form;
    QStringList m_events; // what happened, in order
    // Read when the close step runs, not when the procedure is built.
    bool m_closingFails = false;

    QString folder() const { return m_dir->path(); }
    QString album() const { return folder() + QStringLiteral("/vadud.mdb"); }
    QString target() const { return folder() + QStringLiteral("/Newfotos.mdb"); }

    // The steps keep references to this object and to script, so script has to outlive the call of
    // run.
    album::ExitProcedure exitProcedure(bool lesemodus, ScriptedDialogs& script) {
        album::ExitProcedure::Steps steps;
        // The event is noted before the throw, so a failed close still shows up as "close". The
        // connections then stay open, and the test has to close them itself.
        steps.closeConnections = [this] {
            m_events << QStringLiteral("close");
            if (m_closingFails)
                throw std::runtime_error("the connection does not close");
            m_form.close();
        };
        // Unloading has to come before the program ends. Done too late, it gets another event
        // text, and the comparisons with "unload" fail.
        steps.unloadWindows = [this, &script] {
            m_events << (script.ended() ? QStringLiteral("unload after end")
                                        : QStringLiteral("unload"));
        };
        return album::ExitProcedure(folder(), lesemodus, steps);
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_events.clear();
        m_closingFails = false;
        // Drops what an earlier test left in the program-wide state, such as AlbumBeimStart. The
        // row without a mark relies on this.
        album::vadud() = album::VadudState();
        // Other compaction steps go unrecorded. "compact" without "replaced" means that the source
        // was locked but the album was not exchanged.
        jet::setCompactionHook([this](int step) {
            if (step == jet::CompactionStep::SourceLocked)
                m_events << QStringLiteral("compact");
            if (step == jet::CompactionStep::Replaced)
                m_events << QStringLiteral("replaced");
        });
    }
    void cleanup() {
        jet::setCompactionHook({});
        m_form.close();
        // One test write-protects the folder. Without the write permission back, the temporary
        // folder could not delete its contents.
        QFile::setPermissions(folder(), QFile::permissions(folder()) | QFile::WriteOwner);
        platform::setMousePointer(platform::Pointer::Default);
    }

    void compactsTheAlbumOnce_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("leftover"); // a Newfotos.mdb of an earlier exit
        QTest::newRow("album") << 50 << false;
        QTest::newRow("leftover Newfotos.mdb") << 50 << true;
        QTest::newRow("empty album") << 0 << false;
    }
    void compactsTheAlbumOnce() {
        QFETCH(int, rows);
        QFETCH(bool, leftover);
        makeAlbum(album(), rows);
        if (leftover) {
            QFile f(target());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not an album");
        }
        // Compaction rewrites the file, so its bytes may differ afterwards. The records are
        // compared instead.
        const TableDump before = dumpTable(album(), "Vadud");
        QCOMPARE(before.rows.size(), rows);
        const qint64 size = QFileInfo(album()).size();
        m_form.open(folder());

        ScriptedDialogs script; // no box may show
        exitProcedure(false, script).run();

        QCOMPARE(m_events, QStringList({"close", "compact", "replaced", "unload"}));
        QCOMPARE(script.ends().size(), 1);
        QVERIFY(!QFile::exists(target()));
        QVERIFY(QFileInfo(album()).size() < size);
        QCOMPARE(dumpTable(album(), "Vadud"), before);
        // The exit leaves its own pointer standing; cleanup puts the default one back for the next
        // test.
        QVERIFY(!platform::mousePointerIsDefault());
        QVERIFY(album::ExitProcedure::hasRun());
    }

    // The ways of ending lead into one another: a second run does nothing.
    void runsOncePerProgramRun() {
        makeAlbum(album(), 50);
        m_form.open(folder());
        ScriptedDialogs script;
        exitProcedure(false, script).run();
        // This is a new object, so the knowledge that the exit has run cannot lie in the procedure
        // itself.
        exitProcedure(false, script).run();
        QCOMPARE(m_events, QStringList({"close", "compact", "replaced", "unload"}));
        QCOMPARE(script.ends().size(), 1);
    }

    void leavesTheAlbumAsItWas_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("leftover");
        QTest::newRow("another program holds it") << "held" << false;
        QTest::newRow("another program holds it, leftover") << "held" << true;
        QTest::newRow("write-protected vadud.mdb") << "protected" << false;
        QTest::newRow("write-protected vadud.mdb, leftover") << "protected" << true;
        // There is no leftover row for this case: the test demands that Newfotos.mdb is gone, and
        // deleting a file needs write permission on its folder.
        QTest::newRow("write-protected folder") << "folder" << false;
        QTest::newRow("Lesemodus") << "Lesemodus" << false;
        QTest::newRow("Lesemodus, leftover") << "Lesemodus" << true;
        QTest::newRow("connections do not close") << "closing fails" << false;
    }
    void leavesTheAlbumAsItWas() {
        QFETCH(QString, condition);
        QFETCH(bool, leftover);
        makeAlbum(album(), 50);
        if (leftover)
            QVERIFY(QFile::copy(album(), target()));
        OtherProcess other;
        if (condition == "held")
            QCOMPARE(other.hold(album()), 0L);
        if (condition == "protected")
            QVERIFY(makeWriteProtected(album()));
        if (condition == "folder")
            QVERIFY(makeWriteProtected(folder()));
        m_closingFails = condition == "closing fails";
        // Taken before the form's connections open, so the later comparison also covers what
        // opening and closing them does to the file.
        const QByteArray bytes = fileBytes(album());
        if (condition == "Lesemodus" || condition == "protected") {
            // The read-only mode holds the album for this program alone.
            m_form.adoCn.open(QStringLiteral("Data Source=") + album() +
                              QStringLiteral(";Mode=Read"));
            m_form.daoDb = jet::Workspace::defaultWorkspace().openDatabase(album(), true, true);
        } else if (condition != "folder") {
            m_form.open(folder());
        }

        ScriptedDialogs script;
        // Only the Lesemodus rows tell the procedure about the hindrance. In the others it gets
        // false and has to meet the lock, the protection or the failed close during the run.
        exitProcedure(condition == "Lesemodus", script).run();
        other.release();
        // After a failed close the connections are still open here. They have to go before the
        // folder is listed.
        m_form.close();

        QCOMPARE(script.ends().size(), 1);
        // Only the first and last events are fixed, because the conditions may stop the exit at
        // different points in between. Even then it has to unload the windows and end once.
        QCOMPARE(m_events.first(), QStringLiteral("close"));
        QCOMPARE(m_events.last(), QStringLiteral("unload"));
        QVERIFY(!m_events.contains(QStringLiteral("replaced")));
        QVERIFY(fileBytes(album()) == bytes);
        QVERIFY(!QFile::exists(target()));
        const QStringList left = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList({"vadud.mdb"}));
    }

    // A link planted under the name of the compacted copy or of its scratch
    // file is no file of ours: it goes, and nothing is written through it
    // into the file it points to.
    void linksUnderTheCopysNamesAreNotFollowed_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("the copy") << "Newfotos.mdb";
        QTest::newRow("the scratch file") << "Newfotos.mdb.compacting";
    }
    void linksUnderTheCopysNamesAreNotFollowed() {
        QFETCH(QString, name);
        makeAlbum(album(), 50);
        QTemporaryDir outside;
        const QString fremd = outside.filePath(QStringLiteral("fremd.mdb"));
        {
            QFile f(fremd);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(fremd, folder() + QLatin1Char('/') + name));
        const TableDump before = dumpTable(album(), "Vadud");
        m_form.open(folder());
        ScriptedDialogs script;
        exitProcedure(false, script).run();
        QCOMPARE(m_events, QStringList({"close", "compact", "replaced", "unload"}));
        QCOMPARE(dumpTable(album(), "Vadud"), before);
        QCOMPARE(QFileInfo(fremd).size(), qint64(0));
        // QDir::System also lists links whose target is missing, so a planted link cannot stay
        // unnoticed.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({"vadud.mdb"}));
    }

    // An album the run did not write and that has no free pages would come
    // back from a compaction as it is: the exit leaves it alone. A write in
    // the run, or free pages, and it is compacted as ever.
    void compactsOnlyWhatWouldChange_data() {
        QTest::addColumn<QString>("since");
        QTest::addColumn<bool>("compacted");
        QTest::newRow("compact, nothing written") << "nothing" << false;
        QTest::newRow("compact, a record written") << "written" << true;
        QTest::newRow("free pages, nothing written") << "free pages" << true;
        QTest::newRow("no mark taken at start") << "no mark" << true;
    }
    void compactsOnlyWhatWouldChange() {
        QFETCH(QString, since);
        QFETCH(bool, compacted);
        makeAlbum(album(), 50);
        // A fresh album has free pages from its deleted records. Compacting it first removes them,
        // so that in the other rows only the mark decides.
        if (since != "free pages")
            QVERIFY(albumdb::AlbumCompaction(folder()).compact(false));
        // The compaction above went through the hook too, and its events would stand before those
        // of the exit.
        m_events.clear();
        // The mark has to be taken after that compaction and before the UPDATE, or it would not
        // tell the two rows apart. Without a mark the album counts as possibly written and is
        // compacted.
        if (since != "no mark")
            album::vadud().AlbumBeimStart = jet::writeMark(album());
        m_form.open(folder());
        if (since == "written")
            m_form.adoCn.database().execute(
                QStringLiteral("UPDATE Vadud SET Ort = \"Ulm\" WHERE Jahr = 2001"));
        // Taken after the UPDATE, so the comparison also proves that the ten records of 2001 keep
        // their new Ort through the compaction.
        const TableDump before = dumpTable(album(), "Vadud");
        const QByteArray bytes = fileBytes(album());

        ScriptedDialogs script;
        exitProcedure(false, script).run();

        const QStringList steps = compacted
                                      ? QStringList({"close", "compact", "replaced", "unload"})
                                      : QStringList({"close", "unload"});
        QCOMPARE(m_events, steps);
        QCOMPARE(script.ends().size(), 1);
        QCOMPARE(dumpTable(album(), "Vadud"), before);
        if (!compacted)
            QVERIFY(fileBytes(album()) == bytes);
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList({"vadud.mdb"}));
    }

    // Pruvex compacts with the same steps, without the exit procedure.
    void compactionReportsWhetherItReplaced() {
        makeAlbum(album(), 20);
        const albumdb::AlbumCompaction compaction(folder());
        QCOMPARE(compaction.albumPath(), album());
        QCOMPARE(compaction.targetPath(), target());
        // The result tells whether the album was replaced: true for the first call, false for the
        // second on the same object.
        QVERIFY(compaction.compact(false));
        QVERIFY(!compaction.compact(true));
        QVERIFY(!QFile::exists(target()));
    }
};

} // namespace

int main(int argc, char** argv) {
    // A result of 0 or more ends this process with that code before any test starts; a negative
    // one lets the tests run.
    if (const int code = runOtherProcess(); code >= 0)
        return code;
    QApplication app(argc, argv);
    ExitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exit.moc"
