#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "queryui.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "viewer/vadudprogram.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// An album of three records whose first file exists, so the start-up runs
// through to the waiting search form.
QString makeAlbum(const QTemporaryDir& dir) {
    const QString path = dir.filePath("vadud.mdb");
    albumdb::createAlbumDatabase(path, 0);
    albumdb::addStandardColumnWidths(path, 0);
    auto db = jet::Database::open(path);
    for (int n = 1; n <= 3; ++n) {
        db->execute(QStringLiteral("INSERT INTO Vadud (Jahr, Dateiname, DateinameKurz, DDatum) "
                                   "VALUES (2004, \"+:\\2004\\b%1.jpg\", \"b%1.jpg\", #5/1/2004#)")
                        .arg(n));
    }
    db->close();
    QDir(dir.path()).mkpath("2004");
    for (int n = 1; n <= 3; ++n) {
        QFile f(dir.filePath(QStringLiteral("2004/b%1.jpg").arg(n)));
        if (f.open(QIODevice::WriteOnly))
            f.write("jpg");
    }
    return path;
}

long records(const QString& path) {
    auto db = jet::Database::open(path);
    jet::Recordset rs(*db, QStringLiteral("SELECT * FROM Vadud"), jet::RecordsetType::Snapshot);
    rs.MoveLast();
    return rs.RecordCount();
}

using Way = std::function<void(viewer::VadudProgram&)>;

} // namespace

Q_DECLARE_METATYPE(Way)

namespace {

// Every way of ending the main program leads into its one exit procedure:
// the album is compacted exactly once and the program ends once.
class EndingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyWayOutCompactsOnce_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("close box of the search form")
            << Way([](viewer::VadudProgram& p) { p.query.close(); });
        QTest::newRow("door button")
            << Way([](viewer::VadudProgram& p) { ui(p.query).btnTürZu->click(); });
        QTest::newRow("menu Beenden")
            << Way([](viewer::VadudProgram& p) { ui(p.query).mnuBeenden->trigger(); });
        QTest::newRow("viewer window closed")
            << Way([](viewer::VadudProgram& p) { p.form1.close(); });
        QTest::newRow("door, then the viewer closed as well") << Way([](viewer::VadudProgram& p) {
            ui(p.query).btnTürZu->click();
            p.form1.close();
        });
    }
    void everyWayOutCompactsOnce() {
        QFETCH(Way, way);
        QTemporaryDir dir;
        const QString path = makeAlbum(dir);
        album::vadud() = album::VadudState();
        settings::module1() = settings::Module1(settings::Program::Vadud);

        int compactions = 0;
        jet::setCompactionHook([&](int step) {
            if (step == 1)
                ++compactions;
        });
        ScriptedDialogs dialogs; // no box may show; records the end
        {
            viewer::VadudProgram program;
            // Once the set-up is over and the form waits for the user.
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (program.query.isVisible() && ui(program.query).btnOK->isEnabled()) {
                    poll.stop();
                    way(program);
                    // The program would be gone now; in a test the end only
                    // records, so leave the search form's loop by hand.
                    if (dialogs.ended())
                        program.query.hide();
                }
            });
            poll.start(10);
            program.start(dir.filePath("vadud"), {});
        }
        jet::setCompactionHook({});

        QCOMPARE(compactions, 1);
        QCOMPARE(dialogs.ends(), QList<int>{0});
        QVERIFY(!QFile::exists(dir.filePath("Newfotos.mdb")));
        QCOMPARE(records(path), 3L);
    }
};

} // namespace

QTEST_MAIN(EndingTest)
#include "tst_ending.moc"
