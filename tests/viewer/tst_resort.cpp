// Re-sorting the list window's result set by a click on a column header.

#include "viewerfixture.h"

#include "album/query.h"
#include "grid/datagrid.h"
#include "grid/datagriddatacontrol.h"
#include "jet/database.h"
#include "scripteddialogs.h"
#include "viewer/dbgridform.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace viewerfixture;
using platform::Answer;

// Re-sorts the list window by its column headers and checks that the query's SQL, the data
// control's record source and the rows in the grid agree afterwards. A click replaces the ORDER BY
// clause of the current statement, so each result depends on the clicks before it. Some tests send
// real mouse clicks to a shown window; the others emit HeadClick directly, which needs no header
// geometry.
class ResortTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;

    // Every call gets its own numbered folder, so changes to one album cannot reach another test.
    QString newAlbum() {
        const QString folder = dir.filePath(QString::number(++serial));
        makeStandardAlbum(folder);
        // Fifteen widths cover positions 0 to 14, the highest column clicked below.
        for (int c = 0; c < 15; ++c)
            execute(folder, QStringLiteral("INSERT INTO SpaltenBreite VALUES (1500)"));
        return folder;
    }

    // Reads the texts from the view's model, so the order compared is the one the grid shows
    // rather than that of a separate query.
    static QStringList column(const ListRun& run, int c) {
        QStringList texts;
        const QAbstractItemModel* model = run.form->DBGridNeu->view()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, c).data().toString();
        return texts;
    }

    static void clickHeader(const ListRun& run, int c) {
        QHeaderView* header = run.form->DBGridNeu->view()->horizontalHeader();
        // The middle of the section is used because Qt takes a press near its edge as the start of
        // a resize. The position is relative to the viewport, which therefore receives the click.
        const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

private Q_SLOTS:
    // Runs after every test, even one that failed halfway, so an injected failure cannot leak into
    // the next.
    void cleanup() { jet::setFailureInjector({}); }

    void headerClicksAlternateTheDirection() {
        ListRun run(newAlbum());
        run.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(run.form.get()));
        // Starts on the third record, so that position 0 after the click can only come from the
        // re-sort.
        run.form->DBGridNeu->view()->selectionModel()->setCurrentIndex(
            run.form->DBGridNeu->view()->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(run.form->rsDataGrid->AbsolutePosition(), 2L);

        const QString where = QStringLiteral("Select * from Vadud  where Jahr >= 0 ");
        clickHeader(run, 3); // Ort
        QCOMPARE(run.query->SQL, where + " ORDER BY [Ort] DESC;");
        QCOMPARE(run.form->Adodc1->RecordSource(), run.query->SQL);
        QCOMPARE(column(run, 3), QStringList({"Rom", "Köln", "Davos", "Bonn"}));
        // The first record of the new order is current, for the viewer too.
        QCOMPARE(run.form->rsDataGrid->AbsolutePosition(), 0L);
        QCOMPARE(run.form->DBGridNeu->currentRow(), 0);

        clickHeader(run, 1); // Jahr, ascending whichever column
        // The text before the old ORDER BY stays, blanks included, and the new clause brings a
        // blank of its own. The gap therefore grows from two blanks after the first click to three
        // here and four after the next.
        QCOMPARE(run.query->SQL, where + "  ORDER BY [Jahr];");
        QCOMPARE(column(run, 1).first(), QStringLiteral("2003"));

        clickHeader(run, 14); // a user-defined column with a blank
        // The brackets are what allow a field name with a blank in the clause.
        QCOMPARE(run.query->SQL, where + "   ORDER BY [Mit Blank] DESC;");
        QCOMPARE(column(run, 14).first(), QStringLiteral("eins"));

        // The marker button keeps the order: it opens the same statement.
        run.form->btnMerkerspalteEinschalten->click();
        QCOMPARE(run.form->Adodc1->RecordSource(), where + "   ORDER BY [Mit Blank] DESC;");
        QCOMPARE(column(run, 14).first(), QStringLiteral("eins"));
    }

    void searchValuesHoldingTheKeywordsDoNotBreakTheStatement() {
        const QString folder = newAlbum();
        execute(folder, "UPDATE Vadud SET Situation = 'Order By Desc' WHERE Ort = 'Bonn'");
        // The search value itself holds "order by desc". Cutting at the first ORDER BY would split
        // the literal, and taking its DESC for the sort direction would make this click ascending.
        // Bonn stays in the result because its value lacks the final x.
        ListRun run(folder, QStringLiteral("Select * from Vadud  where Situation <> 'order by "
                                           "desc x' ORDER BY Jahr,Dateiname ASC"));
        Q_EMIT run.form->DBGridNeu->HeadClick(3);
        QCOMPARE(run.query->SQL, QStringLiteral("Select * from Vadud  where Situation <> 'order "
                                                "by desc x'  ORDER BY [Ort] DESC;"));
        QCOMPARE(column(run, 3), QStringList({"Rom", "Köln", "Davos", "Bonn", "Aachen"}));
    }

    void theColumnsInViewStayInView() {
        ListRun run(newAlbum());
        // Narrow enough that the columns do not all fit, so the grid can scroll column 5 to the
        // left edge.
        run.form->resize(400, run.form->height());
        run.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(run.form.get()));
        platform::DataGrid* grid = run.form->DBGridNeu;
        grid->Scroll(5, 0);
        QCOMPARE(grid->LeftCol(), 5);
        Q_EMIT grid->HeadClick(6);
        QCOMPARE(grid->LeftCol(), 5);
        QCOMPARE(grid->columnCaption(5), QStringLiteral("Personen"));
    }

    void aStatementThatCannotBeOpenedKeepsTheFormerOrder() {
        ListRun run(newAlbum());
        const QString before = run.query->SQL;
        // Row 1 is chosen because a successful re-sort goes to row 0; still being on row 1 shows
        // that the position was kept.
        run.form->DBGridNeu->view()->selectionModel()->setCurrentIndex(
            run.form->DBGridNeu->view()->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        // Both words must occur, so the descending sort by Land fails while the former statement
        // can still be opened.
        jet::setFailureInjector([](const QString& sql) {
            return sql.contains(QLatin1String("Land"), Qt::CaseInsensitive) &&
                   sql.contains(QLatin1String("DESC"), Qt::CaseInsensitive);
        });
        ScriptedDialogs dialogs;
        // The answer is set up before the click, since the error message appears while HeadClick
        // is being handled.
        dialogs.answer(Answer::Ok);
        Q_EMIT run.form->DBGridNeu->HeadClick(4);
        // Lifted here because the second click below sends the same kind of statement and has to
        // succeed.
        jet::setFailureInjector({});
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts()[0].startsWith(QStringLiteral("Fehler Nr.: 3146\r")));
        QCOMPARE(run.query->SQL, before);
        QCOMPARE(run.form->Adodc1->RecordSource(), before);
        QVERIFY(run.form->rsDataGrid && run.form->rsDataGrid->isOpen());
        QCOMPARE(run.form->DBGridNeu->currentRow(), 1);
        QCOMPARE(column(run, 6).first(), QStringLiteral("+:\\2003\\a.avi"));
        // The next click works on the former statement.
        Q_EMIT run.form->DBGridNeu->HeadClick(4);
        // Still DESC: the failed click did not use up a turn, or this one would sort ascending.
        QCOMPARE(run.query->SQL, QStringLiteral("Select * from Vadud  where Jahr >= 0  ORDER BY "
                                                "[Land] DESC;"));
    }

    void anEnglishAlbumSortsByItsOwnNames() {
        const QString folder = dir.filePath(QString::number(++serial));
        // newAlbum does not fit here, as it fills SpaltenBreite and this album's table is
        // ColumnWidth. The same 3000 goes to the album and to ListRun, so both use the same set of
        // names.
        makeStandardAlbum(folder, 3000);
        for (int c = 0; c < 15; ++c)
            execute(folder, QStringLiteral("INSERT INTO ColumnWidth VALUES (1500)"));
        ListRun run(folder,
                    QStringLiteral("Select * from EVadud  where year >= 0 ORDER BY "
                                   "year,filename ASC"),
                    3000);
        QCOMPARE(run.form->DBGridNeu->columnCaption(3), QStringLiteral("location"));
        Q_EMIT run.form->DBGridNeu->HeadClick(3);
        QCOMPARE(run.query->SQL, QStringLiteral("Select * from EVadud  where year >= 0  ORDER "
                                                "BY [location] DESC;"));
        QCOMPARE(column(run, 3).first(), QStringLiteral("Rom"));
    }
};

QTEST_MAIN(ResortTest)
#include "tst_resort.moc"
