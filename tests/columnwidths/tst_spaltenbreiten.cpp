// The column widths of the album grid: the standard layout, and the note
// that carries the user's widths over a new binding of the grid.

#include "viewerfixture.h"

#include "columnwidths/spaltenbreiten.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "window/twips.h"

#include <QDir>
#include <QFontMetrics>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace viewerfixture;

namespace {

// The 13 standard columns without the user-defined ones. Counted from 0, Jahr is 1, SWF 7, DDatum
// 10 and HoehePixel 12, the numbers the font test uses.
const QString kStandardSpalten =
    QStringLiteral("SELECT Merker, Jahr, Situation, Ort, Land, Personen, Dateiname, SWF, "
                   "Kommentar, DateinameKurz, DDatum, BreitePixel, HoehePixel FROM Vadud");

// The error number a call raised, 0 when none.
template <typename F> long fehlerVon(F&& f) {
    // Only a JetError is turned into a number; any other exception passes through to the caller.
    try {
        f();
    } catch (const jet::JetError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// One database is opened for the whole run, while each test calls binde() before it touches the
// grid and so starts from fresh widths. The members stand in order of dependence: destruction runs
// backwards, so the grid goes before its recordset, that before the database, and the temporary
// folder last.
class SpaltenbreitenTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<jet::Database> db;
    std::unique_ptr<jet::Recordset> rs;
    std::unique_ptr<platform::DataGrid> grid;

    // The grid bound anew to a statement over the standard album, whose table
    // has the 13 standard columns and two user-defined ones.
    void binde(const QString& statement = QStringLiteral("Select * from Vadud")) {
        // The grid was handed a plain pointer to the recordset, so it has to go before the
        // recordset does.
        grid.reset();
        rs.reset();
        rs = std::make_unique<jet::Recordset>(*db, statement);
        grid = std::make_unique<platform::DataGrid>();
        grid->setDataSource(rs.get());
        grid->ReBind();
    }

    QList<double> breiten() const {
        QList<double> result;
        for (int i = 0; i < grid->columnCount(); ++i)
            result << grid->columnWidth(i);
        return result;
    }

    void setzeBreiten(const QList<int>& twips) {
        for (int i = 0; i < twips.size(); ++i)
            grid->setColumnWidth(i, twips[i]);
    }

    // Widths the grid can hold exactly: whole pixels.
    static int pixel(int n) { return int(std::lround(n * platform::twipsPerPixelX())); }

private Q_SLOTS:
    void initTestCase() {
        folder = dir.filePath(QStringLiteral("album"));
        makeStandardAlbum(folder);
        jet::OpenOptions options;
        options.dialect = jet::Dialect::Ado;
        db = jet::Database::open(QDir(folder).filePath("vadud.mdb"), options);
    }
    void cleanupTestCase() {
        // Users go before what they use, and the database is closed before the temporary folder
        // around it is deleted.
        grid.reset();
        rs.reset();
        db.reset();
    }

    void theStandardLayout() {
        binde();
        QCOMPARE(grid->columnCount(), 15);
        const QList<double> vorher = breiten();
        columnwidths::StandardSpaltenbreiten(*grid);
        QStringList notiz;
        columnwidths::SpaltenbreiteMerken(*grid, notiz);
        QCOMPARE(notiz.size(), 15);
        // At 15 twips per pixel the tolerance is at most 7.5, so a noted width may be off by no
        // more than 7 whole twips.
        for (int i = 0; i < 13; ++i) {
            // The grid holds whole pixels: within half a pixel of the table.
            QVERIFY2(std::abs(notiz[i].toInt() - columnwidths::StandardBreiten[i]) <=
                         platform::twipsPerPixelX() / 2,
                     qPrintable(QStringLiteral("column %1: %2").arg(i).arg(notiz[i])));
        }
        QCOMPARE(notiz[8], QStringLiteral("0"));
        QCOMPARE(notiz[9], QStringLiteral("0"));
        // Hidden by their width alone.
        QVERIFY(grid->columnVisible(8));
        QVERIFY(grid->columnVisible(9));
        // The user-defined columns keep what the grid gave them.
        QCOMPARE(grid->columnWidth(13), vorher[13]);
        QCOMPARE(grid->columnWidth(14), vorher[14]);
        QCOMPARE(notiz[13], columnwidths::BreiteAlsText(vorher[13]));
    }

    // A year, a date and the colour code show whole at their standard widths,
    // as item views lay out a cell's text.
    void theStandardFontFitsTheStandardWidths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("spalte");
        QTest::newRow("year") << QStringLiteral("2004") << 1;
        QTest::newRow("colour code") << QStringLiteral("SW") << 7;
        QTest::newRow("date") << QStringLiteral("28.12.2004") << 10;
        QTest::newRow("height") << QStringLiteral("10000") << 12;
    }
    void theStandardFontFitsTheStandardWidths() {
        QFETCH(QString, text);
        QFETCH(int, spalte);
        binde();
        columnwidths::StandardSchrift(*grid);
        columnwidths::StandardSpaltenbreiten(*grid);
        QTableView* view = grid->view();
        // The margin item views leave on each side of the text, one pixel more than the style's
        // focus frame margin. With a metric of 2 and a column of 80 pixels, 80 - 2 * 3 leaves 74
        // for the text.
        const int rand =
            view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int platz = view->columnWidth(spalte) - 2 * rand;
        const QFontMetrics metrik(view->font());
        // elidedText gives the text back unchanged when it fits, so equality means that nothing
        // was cut.
        QCOMPARE(metrik.elidedText(text, Qt::ElideRight, platz), text);
    }

    void theStandardLayoutNeedsThirteenColumns() {
        binde(QStringLiteral("SELECT Merker, Jahr, Ort FROM Vadud"));
        const QList<double> vorher = breiten();
        try {
            columnwidths::StandardSpaltenbreiten(*grid);
            QFAIL("no error for a grid of three columns");
        } catch (const jet::JetError& e) {
            QCOMPARE(e.number(), jet::Err::SubscriptOutOfRange);
            // Columns 0 to 2 exist, so 3 is the first one missing. The blank after the digit keeps
            // a number such as 30 from matching.
            QVERIFY2(e.description().contains(QLatin1String("column 3 ")),
                     qPrintable(e.description()));
        }
        // The layout is refused as a whole, with no column changed, whereas restoring a note sets
        // what it can before it fails.
        QCOMPARE(breiten(), vorher);
    }

    void theUsersWidthsOutliveANewBinding() {
        binde();
        // One width for each of the 15 columns, in whole pixels so that the grid gives back the
        // same value. At 15 twips per pixel, pixel(40) is 600.
        const QList<int> gesetzt = {pixel(40),  pixel(33),  pixel(70), pixel(80),  pixel(90),
                                    pixel(200), pixel(210), pixel(30), 0,          0,
                                    pixel(60),  pixel(61),  pixel(62), pixel(100), pixel(120)};
        setzeBreiten(gesetzt);
        // A hidden column is noted as 0 whatever its width, so the pixel(80) set for column 3 does
        // not reach the note.
        grid->view()->setColumnHidden(3, true);
        QStringList notiz;
        columnwidths::SpaltenbreiteMerken(*grid, notiz);
        QStringList erwartet;
        for (int i = 0; i < gesetzt.size(); ++i)
            erwartet << QString::number(i == 3 ? 0 : gesetzt[i]);
        QCOMPARE(notiz, erwartet);

        binde();
        // The new grid must start from other widths, or the restoring below would prove nothing.
        QVERIFY(breiten() != QList<double>(gesetzt.begin(), gesetzt.end()));
        grid->view()->setColumnHidden(3, true);
        columnwidths::SpaltenbreiteWiederherstellen(*grid, notiz);
        QStringList wieder;
        columnwidths::SpaltenbreiteMerken(*grid, wieder);
        QCOMPARE(wieder, notiz);
        // The invisible column got width 0 and stays invisible.
        QVERIFY(!grid->columnVisible(3));
        // Shown again, the column reveals the width it was given while hidden: 0, not the former
        // pixel(80).
        grid->view()->setColumnHidden(3, false);
        QCOMPARE(grid->columnWidth(3), 0.0);
    }

    void restoringMoreEntriesThanColumns() {
        binde();
        QStringList notiz;
        for (int i = 0; i < 15; ++i)
            notiz << QString::number(pixel(20 + i));
        // Two columns fewer than the note has entries: columns 0 to 12 are set, then entry 13
        // raises the error.
        binde(kStandardSpalten);
        QCOMPARE(grid->columnCount(), 13);
        QCOMPARE(fehlerVon([&] { columnwidths::SpaltenbreiteWiederherstellen(*grid, notiz); }),
                 jet::Err::SubscriptOutOfRange);
        // The 13 columns there are got their widths first.
        QStringList gesetzt;
        columnwidths::SpaltenbreiteMerken(*grid, gesetzt);
        QCOMPARE(gesetzt, notiz.first(13));
    }

    void restoringNothingChangesNothing() {
        binde();
        setzeBreiten({pixel(50), pixel(60), pixel(70)});
        const QList<double> vorher = breiten();
        columnwidths::SpaltenbreiteWiederherstellen(*grid, {});
        QCOMPARE(breiten(), vorher);
        // Fewer entries than columns: the columns behind keep theirs.
        columnwidths::SpaltenbreiteWiederherstellen(*grid, {QString::number(pixel(10))});
        QCOMPARE(grid->columnWidth(0), double(pixel(10)));
        QCOMPARE(breiten().mid(1), vorher.mid(1));
    }

    void anEntryThatIsNoWidth() {
        binde();
        const QList<double> vorher = breiten();
        // Entries are applied one by one from the left. Column 0 gets its width, "breit" stops the
        // run at column 1, and the valid third entry is not reached; nothing is rolled back.
        const QStringList notiz = {QString::number(pixel(10)), QStringLiteral("breit"),
                                   QString::number(pixel(30))};
        QCOMPARE(fehlerVon([&] { columnwidths::SpaltenbreiteWiederherstellen(*grid, notiz); }),
                 jet::Err::TypeMismatch);
        QCOMPARE(grid->columnWidth(0), double(pixel(10)));
        QCOMPARE(breiten().mid(1), vorher.mid(1));
    }

    void widthsAreNotedInWholeTwipsHalvesToEven_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<QString>("text");
        // A half goes to the even neighbour: 1234.5 becomes 1234 and 1235.5 becomes 1236, where
        // rounding halves up would make the first 1235. These halves are exact in binary, so no
        // representation error decides the outcome.
        QTest::newRow("1234.5") << 1234.5 << "1234";
        QTest::newRow("1235.5") << 1235.5 << "1236";
        QTest::newRow("0.5") << 0.5 << "0";
        QTest::newRow("1.5") << 1.5 << "2";
        QTest::newRow("999.4") << 999.4 << "999";
        QTest::newRow("999.6") << 999.6 << "1000";
        QTest::newRow("1005") << 1005.0 << "1005";
    }
    void widthsAreNotedInWholeTwipsHalvesToEven() {
        QFETCH(double, twips);
        QFETCH(QString, text);
        QCOMPARE(columnwidths::BreiteAlsText(twips), text);
    }
};

// The tests build a real table view, which needs a full application object and not just a core
// one.
QTEST_MAIN(SpaltenbreitenTest)
#include "tst_spaltenbreiten.moc"
