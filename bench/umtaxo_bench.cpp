// Measures the rename program's main window against the list window of the
// main program on the same album, side by side in one run (each repetition
// runs one, then the other):
//
// - start to a painted grid: Umtaxo's window made, loaded (the album opened
//   in start order, the first record's checks, the widths) and painted,
//   against the list window made on a fresh connection, bound to the
//   whole-album search, given its stored widths and painted;
// - a re-sort by a header click, painted, in both;
// - Umtaxo's search: the first step and the steps after it.
//
//   umtaxo_bench [--records N] [--repetitions R] [--folder DIR]
//
// Without --folder the album is made in a temporary folder and removed
// afterwards; with it, an existing vadud.mdb there is used as it is. The
// windows are painted offscreen (QT_QPA_PLATFORM=offscreen unless set).

#include "bench/benchsupport.h"
#include "gridbench.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "grid/daodatacontrol.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "renamer/albumstart.h"
#include "renamer/umtax.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

using namespace gridbench;
using bench::median;

const QString kSearch =
    QStringLiteral("Select * from Vadud  where Jahr >= 0 ORDER BY Jahr,Dateiname ASC");

// The first record's file in start order, so that Umtaxo's start asks
// nothing, as on a sound album.
void createFirstFile(const QString& folder, const QString& path) {
    auto db = jet::Database::open(path);
    QString name;
    {
        jet::Recordset rs(*db, renamer::Albumstart::startAnweisung(albumdb::AlbumNames(0)));
        name = rs.value(QStringLiteral("Dateiname")).toString();
    }
    db->close();
    QString relative = name.mid(3);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString file = QDir(folder).filePath(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write("GIF89a");
}

// Umtaxo's grid, a private control of its window.
platform::DataGrid* grid(const renamer::Umtax& w) {
    return w.findChild<platform::DataGrid*>(QStringLiteral("DBGrid1"));
}

struct Pair {
    std::vector<double> umtaxo;
    std::vector<double> vadud;
};

void report(const QString& what, const Pair& p) {
    const double u = median(p.umtaxo);
    const double v = median(p.vadud);
    out() << what.leftJustified(44) << QString::number(u, 'f', 1).rightJustified(10)
          << QString::number(v, 'f', 1).rightJustified(10)
          << QString::number(u / v, 'f', 2).rightJustified(9) << '\n';
}

} // namespace

int main(int argc, char** argv) {
    paintOffscreenUnlessSet();
    QApplication app(argc, argv);
    const Options options = readOptions(
        QStringLiteral("Measures the rename program's start and re-sort against the list "
                       "window's, side by side."),
        app.arguments());
    const int repetitions = options.repetitions;
    QTemporaryDir temporary;
    const QString folder = options.folder.isEmpty() ? temporary.path() : options.folder;
    const QString path = albumIn(folder, options.records);
    createFirstFile(folder, path);

    SilentDialogs dialogs;
    platform::setDialogBackend(&dialogs);
    settings::Module1& m = settings::module1();
    m.program = settings::Program::Umtaxo;
    m.AppPath = folder;
    m.Sprache = 0;
    album::vadud().CommandLine.clear();
    const QSize size(1280, 800);

    // Start to a painted grid, each from nothing.
    const auto umtaxoStart = [&] {
        std::unique_ptr<renamer::Umtax> w;
        const double ms = timed([&] {
            w = std::make_unique<renamer::Umtax>();
            w->resize(size);
            w->Form_Load();
            w->show();
            grid(*w)->view()->viewport()->repaint();
        });
        return std::pair{ms, std::move(w)};
    };
    const auto vadudStart = [&] {
        auto query = std::make_unique<album::Query>();
        std::unique_ptr<viewer::DbGridForm> form;
        const double ms = timed([&] {
            query->adoCn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                              path + QLatin1Char(';'));
            form = std::make_unique<viewer::DbGridForm>(*query);
            form->resize(size);
            form->bindeErgebnismenge(kSearch);
            form->SetSpaltenBreite();
            form->show();
            form->DBGridNeu->view()->viewport()->repaint();
        });
        form.reset();
        query.reset();
        return ms;
    };

    umtaxoStart();
    vadudStart(); // a round that warms the caches
    Pair start;
    std::unique_ptr<renamer::Umtax> window;
    for (int i = 0; i < repetitions; ++i) {
        auto [ms, w] = umtaxoStart();
        start.umtaxo.push_back(ms);
        window = std::move(w);
        window.reset();
        start.vadud.push_back(vadudStart());
    }

    // Re-sorts in both, alternating Situation and Ort (each click also turns
    // the direction).
    window = umtaxoStart().second;
    album::Query query;
    query.adoCn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
                     QLatin1Char(';'));
    viewer::DbGridForm form(query);
    form.resize(size);
    form.bindeErgebnismenge(kSearch);
    form.show();
    QCoreApplication::processEvents();
    const long rows = grid(*window)->view()->model()->rowCount();
    Pair resort;
    int column = 2;
    for (int i = 0; i <= repetitions; ++i) {
        const double u = timed([&] {
            window->DBGrid1_HeadClick(column);
            grid(*window)->view()->viewport()->repaint();
        });
        const double v = timed([&] {
            Q_EMIT form.DBGridNeu->HeadClick(column);
            form.DBGridNeu->view()->viewport()->repaint();
        });
        column = column == 2 ? 3 : 2;
        if (i == 0)
            continue; // warming
        resort.umtaxo.push_back(u);
        resort.vadud.push_back(v);
    }

    out() << "Album: " << QFileInfo(path).size() / 1024 << " KiB, " << rows << " records, "
          << repetitions << " repetitions side by side, medians in ms\n\n";
    out() << QStringLiteral("step").leftJustified(44) << QStringLiteral("umtaxo").rightJustified(10)
          << QStringLiteral("vadud").rightJustified(10) << QStringLiteral("ratio").rightJustified(9)
          << '\n'
          << QString(73, QLatin1Char('-')) << '\n';
    report(QStringLiteral("start to a painted grid"), start);
    report(QStringLiteral("header click re-sort, painted"), resort);

    // The search: the first step finds the matching records once; the steps
    // after it walk the records the window already has.
    window->DBGrid1_HeadClick(6); // Dateiname descending: a known order
    window->DBGrid1_HeadClick(6); // ascending
    window->findChild<QLineEdit*>(QStringLiteral("txtSuchen"))->setText(QStringLiteral("IMG_0999"));
    QPushButton* weitersuchen = window->findChild<QPushButton*>(QStringLiteral("btnWeitersuchen"));
    const double first = timed([&] { weitersuchen->click(); });
    std::vector<double> steps;
    for (int i = 0; i < 20; ++i)
        steps.push_back(timed([&] { weitersuchen->click(); }));
    out() << '\n';
    row(QStringLiteral("search \"IMG_0999\": first step"), first);
    row(QStringLiteral("search: each further step (median of 20)"), median(steps));
    out() << "\nGoal: umtaxo within 1.2 x the list window's time for the start and the re-sort.\n";
    if (dialogs.shown > 0)
        out() << dialogs.shown << " message box(es) answered\n";
    window.reset();
    platform::setDialogBackend(nullptr);
    return 0;
}
