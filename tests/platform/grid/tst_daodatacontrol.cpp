// The data control of the album grids: it opens its database by name and its
// record source on it, reads the source again on Refresh, and keeps the
// former recordset when a refresh fails.

#include "viewerfixture.h"

#include "grid/daodatacontrol.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace viewerfixture;

// Each test sets DatabaseName and RecordSource on a control of its own, calls Refresh(), and then
// checks the database, the recordset and the number of recordsetChanged signals. Failures arrive
// as jet::JetError exceptions, so those tests catch them and compare the engine's number.
class DaoDataControlTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // dir lives as long as the test object, so the counter gives each album a folder of its own:
    // 1, 2 and so on.
    int serial = 0;

    QString album() {
        const QString folder = dir.filePath(QString::number(++serial));
        makeStandardAlbum(folder);
        return QDir(folder).filePath(QStringLiteral("vadud.mdb"));
    }

    // Moves the current record through the whole set and back to the first, so a position checked
    // after this call is no longer the one Refresh() left.
    static QStringList column(jet::Recordset* rs, const QString& name) {
        QStringList texts;
        for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext())
            texts << rs->value(name).toString();
        rs->MoveFirst();
        return texts;
    }

private Q_SLOTS:
    void refreshReadsTheRecordSourceInItsOrder() {
        platform::DaoDataControl data;
        QSignalSpy changed(&data, &platform::DaoDataControl::recordsetChanged);
        data.DatabaseName = album();
        data.RecordSource = QStringLiteral("Select * From Vadud Where Jahr >= 0 ORDER BY Ort");
        data.Refresh();
        // The spy was there before the two names were set, so a count of 1 also shows that setting
        // them sends no signal.
        QCOMPARE(changed.count(), 1);
        QVERIFY(data.Database() && !data.Database()->isReadOnly());
        QCOMPARE(data.Database()->dialect(), jet::Dialect::Dao);
        QCOMPARE(data.Recordset()->AbsolutePosition(), 0L);
        QCOMPARE(column(data.Recordset(), "Ort"), QStringList({"Bonn", "Davos", "Köln", "Rom"}));
        QVERIFY(data.Recordset()->updatable());

        // The same database, a new order: the connection stays.
        jet::Database* db = data.Database();
        data.RecordSource = QStringLiteral("Select * From Vadud Where Jahr >= 0 ORDER BY Ort DESC");
        data.Refresh();
        QCOMPARE(changed.count(), 2);
        // The same address as before: the database was not opened anew for the changed statement.
        QCOMPARE(data.Database(), db);
        QCOMPARE(column(data.Recordset(), "Ort"), QStringList({"Rom", "Köln", "Davos", "Bonn"}));
    }

    // Receivers of the signal still find the former recordset open: a grid
    // lets go of it before it is closed.
    void theFormerRecordsetLivesThroughTheSignal() {
        platform::DaoDataControl data;
        data.DatabaseName = album();
        data.RecordSource = QStringLiteral("Select * From Vadud Where Jahr >= 0");
        data.Refresh();
        jet::Recordset* former = data.Recordset();
        bool formerOpen = false;
        // Connected after the first Refresh(), so the handler sees only the second. RecordCount()
        // is called to show that the former recordset still answers, not just that it claims to be
        // open.
        connect(&data, &platform::DaoDataControl::recordsetChanged, this,
                [&] { formerOpen = former->isOpen() && former->RecordCount() >= 0; });
        data.Refresh();
        QVERIFY(formerOpen);
        // The former pointer is only compared here, no longer followed: its recordset need not
        // outlive the signal.
        QVERIFY(data.Recordset() != former);
    }

    void aFailedRefreshKeepsTheFormerRecordset() {
        platform::DaoDataControl data;
        data.DatabaseName = album();
        data.RecordSource = QStringLiteral("Select * From Vadud Where Jahr >= 0 ORDER BY Ort");
        data.Refresh();
        jet::Recordset* before = data.Recordset();
        // Made after the successful Refresh(), so a count of 0 speaks for the failed one alone.
        QSignalSpy changed(&data, &platform::DaoDataControl::recordsetChanged);
        // The engine takes a name it can't resolve for a parameter without a value, hence
        // TooFewParameters rather than an error about a missing column.
        data.RecordSource = QStringLiteral("Select * From Vadud ORDER BY [Gibt es nicht]");
        try {
            data.Refresh();
            QFAIL("the statement was taken");
        } catch (const jet::JetError& e) {
            QCOMPARE(e.number(), jet::Err::TooFewParameters);
        }
        QCOMPARE(changed.count(), 0);
        QCOMPARE(data.Recordset(), before);
        // Reads all four rows again, which shows that the kept recordset is still usable.
        QCOMPARE(column(before, "Ort").size(), 4);
    }

    void theOpenFailsWithTheEnginesNumber() {
        platform::DaoDataControl data;
        data.DatabaseName = dir.filePath(QStringLiteral("nirgends/vadud.mdb"));
        data.RecordSource = QStringLiteral("Select * From Vadud");
        try {
            data.Refresh();
            QFAIL("a missing album was opened");
        } catch (const jet::JetError& e) {
            QCOMPARE(e.number(), jet::Err::FileNotFound);
        }
        // With no former recordset to fall back on, a failed open must leave both pointers null.
        QVERIFY(!data.Recordset());
        QVERIFY(!data.Database());
    }

    void closeLetsGoOfBoth() {
        platform::DaoDataControl data;
        QSignalSpy changed(&data, &platform::DaoDataControl::recordsetChanged);
        data.DatabaseName = album();
        // A bare table name, where the other tests use a Select statement.
        data.RecordSource = QStringLiteral("Vadud");
        data.Refresh();
        data.close();
        // One signal from Refresh() and one from close(), so receivers hear of the recordset going
        // away too.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!data.Recordset());
        QVERIFY(!data.Database());
    }
};

QTEST_GUILESS_MAIN(DaoDataControlTest)
#include "tst_daodatacontrol.moc"
