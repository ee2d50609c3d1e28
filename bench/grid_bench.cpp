// Measures the list window over a large result: binding the search's result
// set to the grid and showing it, scrolling through it, re-sorting it by a
// column header, and the memory the bound grid takes.
//
//   grid_bench [--records N] [--repetitions R] [--folder DIR]
//
// Without --folder the album is made in a temporary folder and removed
// afterwards; with it, an existing vadud.mdb there is used as it is (for
// example the album that jet_bench --folder DIR left), else one is made there.
// The window is painted offscreen (QT_QPA_PLATFORM=offscreen unless set).

#include "bench/benchsupport.h"
#include "gridbench.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using namespace gridbench;
using bench::statusMiB;
using bench::timeMs;

const QString kSearch =
    QStringLiteral("Select * from Vadud  where Jahr >= 0 ORDER BY Jahr,Dateiname ASC");

} // namespace

int main(int argc, char** argv) {
    paintOffscreenUnlessSet();
    QApplication app(argc, argv);
    const Options options = readOptions(
        QStringLiteral("Measures the list window over a large result: binding, showing, "
                       "scrolling, re-sorting and the memory of the bound grid."),
        app.arguments());
    const int repetitions = options.repetitions;
    QTemporaryDir temporary;
    const QString folder = options.folder.isEmpty() ? temporary.path() : options.folder;
    const QString path = albumIn(folder, options.records);

    SilentDialogs dialogs;
    platform::setDialogBackend(&dialogs);
    settings::module1().AppPath = folder;
    settings::module1().Sprache = 0;
    album::vadud().CommandLine.clear();

    album::Query query;
    query.adoCn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
                     QLatin1Char(';'));
    viewer::DbGridForm form(query);
    platform::DataGrid* grid = form.DBGridNeu;
    QTableView* view = grid->view();
    form.resize(form.width(), 700);
    form.show();
    QCoreApplication::processEvents();
    const auto paint = [&] { view->viewport()->repaint(); };

    const double before = statusMiB("VmRSS:");
    form.bindeErgebnismenge(kSearch);
    paint();
    const long rows = view->model()->rowCount();
    const double after = statusMiB("VmRSS:");
    query.RecordCount = qint32(rows);
    out() << "Album: " << QFileInfo(path).size() / 1024 << " KiB, result " << rows << " records, "
          << repetitions << " repetitions, medians\n\n";

    row(QStringLiteral("open and bind the result, paint the first page"), timeMs(repetitions, [&] {
            form.bindeErgebnismenge(kSearch);
            paint();
        }));
    row(QStringLiteral("page down (scroll one page, paint)"),
        timeMs(repetitions, [&] {
            QScrollBar* bar = view->verticalScrollBar();
            for (int i = 0; i < 20; ++i) {
                bar->setValue(bar->value() + bar->pageStep());
                paint();
            }
        }) / 20);
    row(QStringLiteral("jump to a far row (middle, end, start), paint"),
        timeMs(repetitions, [&] {
            QScrollBar* bar = view->verticalScrollBar();
            for (const int at : {bar->maximum() / 2, bar->maximum(), 0}) {
                bar->setValue(at);
                paint();
            }
        }) / 3);
    row(QStringLiteral("move the current record to the last, grid follows"),
        timeMs(repetitions, [&] {
            form.rsDataGrid->MoveLast();
            grid->followRecordset();
            paint();
            form.rsDataGrid->MoveFirst();
            grid->followRecordset();
            paint();
        }) / 2);
    int column = 3;
    row(QStringLiteral("re-sort by a header click (Ort, Situation, ...)"), timeMs(repetitions, [&] {
            Q_EMIT grid->HeadClick(column);
            paint();
            column = column == 3 ? 2 : 3;
        }));
    row(QStringLiteral("marker button (every record, then bind again)"), timeMs(repetitions, [&] {
            form.btnMerkerspalteEinschalten->click();
            paint();
        }));
    out() << '\n'
          << "memory of the bound grid (resident, after the first bind): "
          << QString::number(after - before, 'f', 1) << " MiB for " << rows << " records\n";
    out() << "rows the grid holds: none (it reads the recordset's rows where it shows them; the "
             "recordset keeps the keys)\n";
    if (dialogs.shown > 0)
        out() << dialogs.shown << " message box(es) answered\n";
    platform::setDialogBackend(nullptr);
    form.hide();
    return 0;
}
