// The list grid's column widths kept in the album: storing, applying, the
// missing table, a failing store and the album left closed.

#include "viewerfixture.h"

#include "album/query.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "scripteddialogs.h"
#include "viewer/dbgridform.h"
#include "viewer/spaltenbreite.h"
#include "window/twips.h"

#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace viewerfixture;
using platform::Answer;

namespace {

// The width a grid column gets for a width in twips: whole pixels.
double onScreen(double twips) {
    // A width passes through whole pixels and back, so it can differ from the one asked for. With
    // 15 twips to the pixel, 900 is exactly 60 pixels and stays 900, while 700 falls between two
    // pixels and cannot come back as 700.
    return platform::twipsToPixelsX(twips) * platform::twipsPerPixelX();
}

// Reads the whole width table into one flat list. The tests compare it by index, so element n must
// be the width of grid column n. Both %1 markers are filled by the single arg call.
QVariantList stored(const QString& folder, const QString& table = QStringLiteral("SpaltenBreite")) {
    return values(folder, QStringLiteral("SELECT %1.* FROM %1;").arg(table));
}

// Writes one row per width in list order, since a row's place decides which grid column it belongs
// to. The INSERT names no fields, so it fits both SpaltenBreite and ColumnWidth.
void fill(const QString& folder, const QList<int>& widths,
          const QString& table = QStringLiteral("SpaltenBreite")) {
    for (int w : widths)
        execute(folder, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table).arg(w));
}

} // namespace

// Each test builds its own album, fills the width table, opens the list form on it through
// ListRun, then applies or stores widths and compares both the grid and the table. Only the last
// test uses viewer::SpaltenBreite without a form.
class SpaltenBreiteTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Numbers the album folders, so no test or data row meets the widths of an earlier one in the
    // shared temporary directory.
    int serial = 0;

    // The language decides which width table the album has: 0 goes with SpaltenBreite, 3000 with
    // ColumnWidth.
    QString newAlbum(int sprache = 0) {
        const QString folder = dir.filePath(QString::number(++serial));
        makeStandardAlbum(folder, sprache);
        return folder;
    }

private Q_SLOTS:
    // Qt Test runs this after each test function and data row, even after a failed check. An
    // injector left in place would make later tests fail and would still refer to a dead local
    // counter.
    void cleanup() { jet::setFailureInjector({}); }

    // Every column gets a different width, from 600 for column 0 to 2000 for column 14, so a
    // swapped or shifted row would show in the comparison.
    void storedWidthsComeBackAfterAPaint() {
        const QString folder = newAlbum();
        fill(folder, QList<int>(15, 1500));
        ListRun run(folder);
        platform::DataGrid* grid = run.form->DBGridNeu;
        for (int c = 0; c < 15; ++c)
            grid->setColumnWidth(c, 600 + 100 * c);
        ScriptedDialogs dialogs;
        run.form->btnSpaltenbreitenSpeichern->click();
        QVariantList expected;
        // The table holds whole twips, so the width the grid really has is rounded before it is
        // compared.
        for (int c = 0; c < 15; ++c)
            expected << qlonglong(std::lround(onScreen(600 + 100 * c)));
        QCOMPARE(stored(folder), expected);

        // A dragged width goes back to the stored one at the next paint.
        grid->setColumnWidth(3, 3000);
        // The paint may leave its work to Timer1, so the event loop has to run until the timer has
        // stopped before the width is read. Column 3 then has 600 + 3 * 100 = 900 again.
        run.form->Form_Paint();
        QTRY_VERIFY(!run.form->Timer1->isActive());
        QCOMPARE(grid->columnWidth(3), onScreen(900));
        QVERIFY(dialogs.texts().isEmpty());
    }

    void fewerRowsThanColumns() {
        const QString folder = newAlbum();
        fill(folder, {700, 800, 900});
        ListRun run(folder);
        platform::DataGrid* grid = run.form->DBGridNeu;
        // Column 5 has no row among the three, so it must keep whatever width the form gave it.
        const double before = grid->columnWidth(5);
        run.form->SetSpaltenBreite();
        QCOMPARE(grid->columnWidth(0), onScreen(700));
        QCOMPARE(grid->columnWidth(2), onScreen(900));
        QCOMPARE(grid->columnWidth(5), before);
        // The next store writes a row for every column.
        run.form->SpeichernSpaltenBreite();
        // Three rows become fifteen: storing replaces the table's contents and does not add to
        // them, which would give eighteen.
        QCOMPARE(stored(folder).size(), 15);
        QCOMPARE(stored(folder).at(1), QVariant(qlonglong(std::lround(onScreen(800)))));
    }

    void moreRowsThanColumnsAndEmptyValues() {
        const QString folder = newAlbum();
        fill(folder, QList<int>(3, 1200));
        // The Null is the fourth row, so it belongs to column 3. It must leave that column alone
        // and still count as a row, otherwise all later widths would move one column to the left.
        execute(folder, "INSERT INTO SpaltenBreite VALUES (Null)");
        // Together this makes 3 + 1 + 16 = 20 rows for 15 columns; the last five have no column
        // and must be passed over.
        fill(folder, QList<int>(16, 1200));
        ListRun run(folder);
        const double before = run.form->DBGridNeu->columnWidth(3);
        // Without this difference the later check on column 3 could not tell a skipped Null from
        // an applied 1200.
        QVERIFY(before != onScreen(1200));
        run.form->SetSpaltenBreite();
        QCOMPARE(run.form->DBGridNeu->columnWidth(2), onScreen(1200));
        QCOMPARE(run.form->DBGridNeu->columnWidth(3), before);
        QCOMPARE(run.form->DBGridNeu->columnWidth(14), onScreen(1200));
    }

    void aStoredZeroHidesTheColumn() {
        const QString folder = newAlbum();
        QList<int> widths(15, 1500);
        widths[8] = 0;
        fill(folder, widths);
        ListRun run(folder);
        run.form->SetSpaltenBreite();
        QCOMPARE(run.form->DBGridNeu->columnWidth(8), 0.0);
        // Two neighbouring columns starting at the same place prove that the view gives column 8
        // no room at all, not just that the grid reports 0.
        QCOMPARE(run.form->DBGridNeu->view()->columnViewportPosition(9),
                 run.form->DBGridNeu->view()->columnViewportPosition(8));
        // Storing must keep the 0; writing a default width instead would bring the hidden column
        // back at the next start.
        run.form->SpeichernSpaltenBreite();
        QCOMPARE(stored(folder).at(8), QVariant(0LL));
    }

    void anEmptyOrMissingTableIsReported_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("no rows") << false;
        QTest::newRow("no table") << true;
    }
    void anEmptyOrMissingTableIsReported() {
        QFETCH(bool, dropped);
        const QString folder = newAlbum();
        if (dropped)
            execute(folder, "DROP TABLE SpaltenBreite");
        ListRun run(folder);
        ScriptedDialogs dialogs;
        // Three answers for three boxes: one for all the applying together and one for each of the
        // two presses.
        dialogs.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
        // Applying is told once per run: every paint applies.
        run.form->SetSpaltenBreite();
        run.form->Form_Paint();
        QTRY_VERIFY(!run.form->Timer1->isActive());
        run.form->SetSpaltenBreite();
        QCOMPARE(dialogs.texts(), QStringList{viewer::SpaltenBreite::fehltMeldung()});
        // Storing is told at each press, and writes nothing.
        run.form->btnSpaltenbreitenSpeichern->click();
        run.form->btnSpaltenbreitenSpeichern->click();
        QCOMPARE(dialogs.texts().size(), 3);
        // A dropped table cannot be queried, so only the empty one is checked for rows.
        if (!dropped)
            QVERIFY(stored(folder).isEmpty());
        // The check above compares the box with this same function and would pass for any wording,
        // so the text is also held against a literal.
        QCOMPARE(viewer::SpaltenBreite::fehltMeldung(),
                 QStringLiteral("Seit Version 10.0.0.0 gibt es in der Datenbank vadud.mdb eine "
                                "Tabelle SpaltenBreite,\r\nwo Änderungen des Nutzers an den "
                                "Spaltenbreiten im Fenster Datenbank-Übersicht (siehe F5)\r\n"
                                "eingetragen werden.\r\n\r\nDiese Tabelle wurde nicht gefunden."));
    }

    void anEnglishAlbumUsesColumnWidth() {
        const QString folder = newAlbum(3000);
        fill(folder, QList<int>(15, 900), QStringLiteral("ColumnWidth"));
        ListRun run(folder,
                    QStringLiteral("Select * from EVadud  where year >= 0 ORDER BY year ASC"),
                    3000);
        run.form->SetSpaltenBreite();
        QCOMPARE(run.form->DBGridNeu->columnWidth(4), onScreen(900));
        // Storing has to write to ColumnWidth as well, so one column is moved away from the 900
        // that was read.
        run.form->DBGridNeu->setColumnWidth(4, 2000);
        run.form->SpeichernSpaltenBreite();
        QCOMPARE(stored(folder, QStringLiteral("ColumnWidth")).at(4),
                 QVariant(qlonglong(std::lround(onScreen(2000)))));
    }

    void aFailingStoreKeepsTheOldWidths() {
        const QString folder = newAlbum();
        fill(folder, QList<int>(15, 1500));
        ListRun run(folder);
        for (int c = 0; c < 15; ++c)
            run.form->DBGridNeu->setColumnWidth(c, 3000);
        int inserts = 0;
        // Only INSERT statements are counted, because the left side of && is tested first. The
        // fifth one fails, when four new rows have already been written.
        jet::setFailureInjector([&](const QString& sql) {
            return sql.contains(QLatin1String("INSERT"), Qt::CaseInsensitive) && ++inserts == 5;
        });
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        run.form->SpeichernSpaltenBreite();
        // The lambda holds a reference to inserts, so it is removed while that variable still
        // exists.
        jet::setFailureInjector({});
        // Exactly five means that storing stopped at the failure and did not try the remaining ten
        // columns.
        QCOMPARE(inserts, 5);
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts()[0].startsWith(QStringLiteral("Fehler Nr.: 3146\r")));
        // The old rows must be back in full: neither their removal nor the four new rows of 3000
        // may remain.
        QCOMPARE(stored(folder), QVariantList(15, 1500LL));
    }

    void aReadOnlyAlbumIsNotWritten() {
        const QString folder = newAlbum();
        fill(folder, QList<int>(15, 1500));
        // The last argument opens the run on a read-only album.
        ListRun run(folder, kSuche, 0, {}, true);
        run.form->DBGridNeu->setColumnWidth(0, 3000);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        run.form->SpeichernSpaltenBreite();
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts()[0].startsWith(QStringLiteral("Fehler Nr.: 3027\r")));
        QCOMPARE(stored(folder), QVariantList(15, 1500LL));
        // Applying still works.
        run.form->SetSpaltenBreite();
        // Column 0 stood at 3000 and was never stored, so 1500 can only come from the table.
        QCOMPARE(run.form->DBGridNeu->columnWidth(0), onScreen(1500));
    }

    void theAlbumIsLeftClosed() {
        // Nothing of the widths' own connections stays open: the album can
        // be compacted at once.
        const QString folder = newAlbum();
        fill(folder, QList<int>(15, 1500));
        const QString album = QDir(folder).filePath(QStringLiteral("vadud.mdb"));
        // Working without a form leaves this object's own calls as the only users of the album
        // besides the fixture.
        viewer::SpaltenBreite widths(album, 0);
        QList<QVariant> read;
        QCOMPARE(widths.lesen(read), viewer::SpaltenBreite::Ergebnis::Gut);
        QCOMPARE(read.size(), 15);
        QCOMPARE(widths.speichern(QList<qint32>(15, 700), false),
                 viewer::SpaltenBreite::Ergebnis::Gut);
        // The object is still alive here, so its connections must end with each call and not with
        // its destructor.
        jet::compactDatabase(album, QDir(folder).filePath(QStringLiteral("Newfotos.mdb")));
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("Newfotos.mdb"))));
        QCOMPARE(stored(folder), QVariantList(15, 700LL));
    }
};

// The class is declared in a source file, so its moc output has to be included below for the slots
// to be found.
QTEST_MAIN(SpaltenBreiteTest)
#include "tst_spaltenbreite.moc"
