// The data grid over an engine recordset: rows read where they are, the
// current row and the current record in step, row-wise editing with its
// events, widths in twips.

#include "viewerfixture.h"

#include "grid/datagrid.h"
#include "grid/datagridmodel.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "scripteddialogs.h"
#include "window/twips.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <memory>

using namespace viewerfixture;
using platform::Answer;

class DataGridTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;
    QString folder;
    std::unique_ptr<jet::Database> db;
    std::unique_ptr<jet::Recordset> rs;
    std::unique_ptr<platform::DataGrid> grid;

    void bind(const QString& statement = kSuche) {
        folder = dir.filePath(QString::number(++serial));
        makeStandardAlbum(folder);
        jet::OpenOptions options;
        options.dialect = jet::Dialect::Ado;
        db = jet::Database::open(QDir(folder).filePath("vadud.mdb"), options);
        rs = std::make_unique<jet::Recordset>(*db, statement);
        grid = std::make_unique<platform::DataGrid>();
        grid->setDataSource(rs.get());
        grid->ReBind();
    }

    QTableView* view() const { return grid->view(); }
    QModelIndex cell(int row, int column) const { return view()->model()->index(row, column); }
    void moveTo(int row, int column) {
        view()->selectionModel()->setCurrentIndex(cell(row, column),
                                                  QItemSelectionModel::ClearAndSelect);
    }
    void type(int row, int column, const QString& text) {
        moveTo(row, column);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view()->edit(cell(row, column));
        auto* editor = view()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

private Q_SLOTS:
    void cleanup() {
        grid.reset();
        rs.reset();
        db.reset();
    }

    void rowsAreReadWhereTheyAre() {
        bind();
        QCOMPARE(view()->model()->rowCount(), 4);
        QCOMPARE(cell(1, 3).data().toString(), QStringLiteral("Bonn"));
        // Another program changes and deletes rows: the grid shows the file.
        execute(folder, "UPDATE Vadud SET Ort = 'Berlin' WHERE Ort = 'Bonn'");
        execute(folder, "DELETE FROM Vadud WHERE Ort = 'Davos'");
        QTRY_COMPARE(cell(1, 3).data().toString(), QStringLiteral("Berlin"));
        QCOMPARE(cell(3, 3).data().toString(), QString());
        QCOMPARE(view()->model()->rowCount(), 4);
    }

    void currentRowAndCurrentRecordGoTogether() {
        bind();
        QCOMPARE(grid->currentRow(), 0);
        moveTo(2, 5);
        QCOMPARE(rs->AbsolutePosition(), 2L);
        QCOMPARE(grid->Col(), 5);
        rs->MoveLast();
        grid->followRecordset();
        QCOMPARE(grid->currentRow(), 3);
        QCOMPARE(grid->Col(), 5);
        // The record selector marks the current row.
        QCOMPARE(view()->model()->headerData(3, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
        QCOMPARE(view()->model()->headerData(2, Qt::Vertical).toString(), QString());
        // A result set at its end leaves the row where it is.
        rs->MoveNext();
        grid->followRecordset();
        QCOMPARE(grid->currentRow(), 3);
    }

    void rowChangeEventsReportThePreviousCell() {
        bind();
        QList<std::pair<int, int>> moves;
        connect(grid.get(), &platform::DataGrid::RowColChange, this, [&](int row, int column) {
            moves << std::pair{row, column};
        });
        moveTo(0, 3);
        moveTo(2, 3);
        QCOMPARE(moves, (QList<std::pair<int, int>>{{0, 0}, {0, 3}}));
    }

    void aRefusedRowStaysInEditing() {
        bind();
        int asked = 0;
        int refuse = -1;
        connect(grid.get(), &platform::DataGrid::BeforeUpdate, this, [&](int& cancel) {
            ++asked;
            QCOMPARE(grid->Col(), 3); // the cell that was current when the row was left
            QCOMPARE(grid->columnText(3), QStringLiteral("Ulm"));
            cancel = refuse;
        });
        type(1, 3, QStringLiteral("Ulm"));
        QCOMPARE(asked, 0);
        QCOMPARE(view()->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("\u270E"));
        moveTo(2, 4);
        QCOMPARE(asked, 1);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->Col(), 3);
        QCOMPARE(rs->AbsolutePosition(), 1L);
        QCOMPARE(values(folder, "SELECT Ort FROM Vadud WHERE Dateiname = '+:\\2004\\a.jpg'"),
                 QVariantList{QStringLiteral("Bonn")});
        refuse = 0;
        moveTo(2, 4);
        QCOMPARE(asked, 2);
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(values(folder, "SELECT Ort FROM Vadud WHERE Dateiname = '+:\\2004\\a.jpg'"),
                 QVariantList{QStringLiteral("Ulm")});
        QCOMPARE(cell(1, 3).data().toString(), QStringLiteral("Ulm"));
    }

    void aRowIsWrittenWholeOrNotAtAll_data() {
        QTest::addColumn<int>("response");
        QTest::addColumn<bool>("message");
        QTest::newRow("owner suppresses the message") << 0 << false;
        QTest::newRow("grid's own message") << 1 << true;
    }
    void aRowIsWrittenWholeOrNotAtAll() {
        QFETCH(int, response);
        QFETCH(bool, message);
        bind();
        QList<int> errors;
        connect(grid.get(), &platform::DataGrid::Error, this, [&](int number, int& answer) {
            errors << number;
            answer = response;
        });
        ScriptedDialogs dialogs;
        if (message)
            dialogs.answer(Answer::Ok);
        type(1, 3, QStringLiteral("Ulm"));
        type(1, 13, QString(51, QLatin1Char('x'))); // longer than the column's 50
        moveTo(2, 0);
        QCOMPARE(errors, QList<int>{int(jet::Err::FieldTooSmall)});
        QCOMPARE(dialogs.texts().size(), message ? 1 : 0);
        // The move goes on; the row shows its stored values; nothing written.
        QCOMPARE(grid->currentRow(), 2);
        QVERIFY(!grid->model()->isEditing());
        QCOMPARE(cell(1, 3).data().toString(), QStringLiteral("Bonn"));
        QCOMPARE(values(folder, "SELECT Ort FROM Vadud WHERE Dateiname = '+:\\2004\\a.jpg'"),
                 QVariantList{QStringLiteral("Bonn")});
    }

    void writingKeepsTheCurrentRecord() {
        bind();
        type(1, 2, QStringLiteral("Fest"));
        // The result set is moved elsewhere by code; the grid follows and
        // writes the row on leaving it.
        rs->MoveLast();
        grid->followRecordset();
        QCOMPARE(grid->currentRow(), 3);
        QCOMPARE(rs->AbsolutePosition(), 3L);
        QCOMPARE(values(folder, "SELECT Situation FROM Vadud WHERE Ort = 'Bonn'"),
                 QVariantList{QStringLiteral("Fest")});
    }

    void editingRules() {
        bind();
        QVERIFY(cell(0, 4).flags() & Qt::ItemIsEditable);
        grid->setColumnLocked(4, true);
        QVERIFY(!(cell(0, 4).flags() & Qt::ItemIsEditable));
        QVERIFY(cell(0, 5).flags() & Qt::ItemIsEditable);
        grid->setAllowUpdate(false);
        QVERIFY(!(cell(0, 5).flags() & Qt::ItemIsEditable));
        // A statement that is not updatable allows no edits either.
        grid->setAllowUpdate(true);
        jet::Recordset distinct(*db, "SELECT DISTINCT Ort FROM Vadud");
        grid->setDataSource(&distinct);
        grid->ReBind();
        QVERIFY(!(cell(0, 0).flags() & Qt::ItemIsEditable));
        grid->setDataSource(nullptr);
        grid->ReBind();
        QCOMPARE(grid->columnCount(), 0);
    }

    void widthsInTwips() {
        bind();
        const double perPixel = platform::twipsPerPixelX();
        grid->setColumnWidth(2, 1500);
        QCOMPARE(grid->columnWidth(2), std::lround(1500 / perPixel) * perPixel);
        QCOMPARE(view()->columnWidth(2), int(std::lround(1500 / perPixel)));
        grid->setColumnWidth(2, 0);
        QCOMPARE(grid->columnWidth(2), 0.0);
        QVERIFY(grid->columnVisible(2));
        grid->setColumnWidth(2, -5);
        QCOMPARE(grid->columnWidth(2), 0.0);
        grid->setColumnWidth(99, 100); // no such column: nothing
    }

    // With a default width every column gets it at each binding, whatever
    // its content; without one, a column is sized to what it shows.
    void aDefaultWidthForEveryColumn() {
        bind();
        const int fitted = view()->columnWidth(1);
        const int pixels = int(std::lround(2400 / platform::twipsPerPixelX()));
        QVERIFY(fitted != pixels);
        grid->setDefColWidth(2400);
        grid->ReBind();
        for (int c = 0; c < grid->columnCount(); ++c)
            QCOMPARE(view()->columnWidth(c), pixels);
        grid->setDefColWidth(0);
        grid->ReBind();
        QCOMPARE(view()->columnWidth(1), fitted);
    }

    // A caption wider than its column is cut at the right, as the cells
    // are: its first letters stay where a wide column shows them (a centred
    // caption would lose both ends, "ateinameKur" for DateinameKurz).
    void aNarrowColumnShowsTheStartOfItsCaption() {
        bind();
        grid->resize(800, 300);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        QHeaderView* header = view()->horizontalHeader();
        QVERIFY(!grid->columnCaption(0).isEmpty());
        const int narrow = header->fontMetrics().horizontalAdvance(grid->columnCaption(0)) / 2;
        const auto start = [&](int width) {
            header->resizeSection(0, width);
            QCoreApplication::processEvents();
            // The column's left part, without the line that ends a column.
            return header
                ->grab(QRect(header->sectionViewportPosition(0), 0, narrow - 2, header->height()))
                .toImage();
        };
        const QImage breit = start(narrow * 6);
        const QImage schmal = start(narrow);
        QCOMPARE(schmal, breit);
    }

    // A double click on a row's record selector makes that row (and its
    // record) current, then reports the double click.
    void doubleClickOnTheRecordSelector() {
        bind();
        grid->resize(600, 300);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        moveTo(0, 4);
        QList<long> positions;
        connect(grid.get(), &platform::DataGrid::DblClick, this,
                [&] { positions << rs->AbsolutePosition(); });
        QHeaderView* selectors = view()->verticalHeader();
        const QPoint row2(selectors->width() / 2,
                          selectors->sectionViewportPosition(2) + selectors->sectionSize(2) / 2);
        QTest::mouseDClick(selectors->viewport(), Qt::LeftButton, {}, row2);
        QCOMPARE(positions, QList<long>{2});
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(grid->Col(), 4);
    }

    void captionBar() {
        bind();
        auto* label = grid->findChild<QLabel*>(QStringLiteral("caption"));
        QVERIFY(label);
        QVERIFY(label->isHidden());
        grid->setCaption(QStringLiteral("Such-Ergebnis in /album/vadud.mdb"));
        QVERIFY(!label->isHidden());
        QCOMPARE(grid->Caption(), QStringLiteral("Such-Ergebnis in /album/vadud.mdb"));
    }
};

QTEST_MAIN(DataGridTest)
#include "tst_datagrid.moc"
