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

#include "album/albumschema.h"
#include "album/query.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

QTextStream out(stdout);

const QString kSearch =
    QStringLiteral("Select * from Vadud  where Jahr >= 0 ORDER BY Jahr,Dateiname ASC");

// Boxes would wait for a user: each is counted and answered.
class SilentDialogs final : public platform::DialogBackend {
public:
    int shown = 0;
    platform::Answer messageBox(const platform::MessageBox& box) override {
        ++shown;
        out << "  (message: " << box.text.left(60) << ")\n";
        return platform::Answer::Ok;
    }
    QString inputBox(const platform::InputRequest&) override { return {}; }
    QString openFile(const platform::FileRequest&) override { return {}; }
    QString chooseFolder(const platform::FolderRequest&) override { return {}; }
};

const char* const kPlaces[] = {"München",  "Köln",   "Düsseldorf", "Bad Tölz", "Lübeck",
                               "Würzburg", "Rom",    "Paris",      "Zürich",   "Wien",
                               "Füssen",   "Berlin", "Dresden",    "Venedig",  "Salzburg"};
const char* const kSituations[] = {"Geburtstag", "Urlaub am Meer", "Weihnachten", "Hochzeit",
                                   "Ausflug",    "Wanderung",      "Silvester",   "Städtereise"};

void generate(const QString& path, int records) {
    album::createAlbumDatabase(path, 0);
    auto db = jet::Database::open(path);
    std::mt19937 rng(20040301);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    db->beginTrans();
    for (int n = 1; n <= records; ++n) {
        const int year = 1950 + pick(76);
        const QString shortName = QStringLiteral("IMG_%1.jpg").arg(n, 6, 10, QLatin1Char('0'));
        const QDate date = QDate(year, 1, 1).addDays(pick(365));
        db->execute(
            QStringLiteral("INSERT INTO Vadud (Merker, Jahr, Situation, Ort, Land, Personen, "
                           "Dateiname, SWF, Kommentar, DateinameKurz, DDatum, BreitePixel, "
                           "HoehePixel) VALUES (False, %1, \"%2\", \"%3\", \"Deutschland\", "
                           "\"Jörg Bauer Ina Weiß\", \"+:\\%1\\%4\", \"F\", Null, \"%4\", #%5#, "
                           "3072, 2048)")
                .arg(year)
                .arg(QString::fromUtf8(kSituations[pick(8)]), QString::fromUtf8(kPlaces[pick(15)]),
                     shortName, date.toString(QStringLiteral("M/d/yyyy"))));
    }
    for (int c = 0; c < 13; ++c)
        db->execute(QStringLiteral("INSERT INTO SpaltenBreite VALUES (1500)"));
    db->commitTrans();
    db->close();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timed(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Median of the repetitions after one round that warms the caches.
double measure(int repetitions, const std::function<void()>& step) {
    step();
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i)
        times.push_back(timed(step));
    return median(times);
}

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void row(const QString& what, double ms, const QString& note = {}) {
    out << what.leftJustified(52) << QString::number(ms, 'f', ms < 10 ? 2 : 1).rightJustified(9)
        << " ms" << (note.isEmpty() ? QString() : QStringLiteral("   ") + note) << '\n';
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int records = 100000;
    int repetitions = 7;
    QString folder;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--records"))
            records = args[++i].toInt();
        else if (args[i] == QLatin1String("--repetitions"))
            repetitions = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--folder"))
            folder = args[++i];
    }
    QTemporaryDir temporary;
    if (folder.isEmpty())
        folder = temporary.path();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("vadud.mdb"));
    if (!QFileInfo::exists(path)) {
        out << "Generating " << records << " records ... " << Qt::flush;
        out << QString::number(timed([&] { generate(path, records); }) / 1000, 'f', 2)
            << " s through the engine\n";
    }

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

    const long before = residentKiB();
    form.bindeErgebnismenge(kSearch);
    paint();
    const long rows = view->model()->rowCount();
    const long after = residentKiB();
    query.RecordCount = qint32(rows);
    out << "Album: " << QFileInfo(path).size() / 1024 << " KiB, result " << rows << " records, "
        << repetitions << " repetitions, medians\n\n";

    row(QStringLiteral("open and bind the result, paint the first page"), measure(repetitions, [&] {
            form.bindeErgebnismenge(kSearch);
            paint();
        }));
    row(QStringLiteral("page down (scroll one page, paint)"),
        measure(repetitions, [&] {
            QScrollBar* bar = view->verticalScrollBar();
            for (int i = 0; i < 20; ++i) {
                bar->setValue(bar->value() + bar->pageStep());
                paint();
            }
        }) / 20);
    row(QStringLiteral("jump to a far row (middle, end, start), paint"),
        measure(repetitions, [&] {
            QScrollBar* bar = view->verticalScrollBar();
            for (const int at : {bar->maximum() / 2, bar->maximum(), 0}) {
                bar->setValue(at);
                paint();
            }
        }) / 3);
    row(QStringLiteral("move the current record to the last, grid follows"),
        measure(repetitions, [&] {
            form.rsDataGrid->MoveLast();
            grid->followRecordset();
            paint();
            form.rsDataGrid->MoveFirst();
            grid->followRecordset();
            paint();
        }) / 2);
    int column = 3;
    row(QStringLiteral("re-sort by a header click (Ort, Situation, ...)"),
        measure(repetitions, [&] {
            Q_EMIT grid->HeadClick(column);
            paint();
            column = column == 3 ? 2 : 3;
        }));
    row(QStringLiteral("marker button (every record, then bind again)"), measure(repetitions, [&] {
            form.btnMerkerspalteEinschalten->click();
            paint();
        }));
    out << '\n'
        << "memory of the bound grid (resident, after the first bind): " << (after - before) / 1024
        << " MiB for " << rows << " records\n";
    out << "rows the grid holds: none (it reads the recordset's rows where it shows them; the "
           "recordset keeps the keys)\n";
    if (dialogs.shown > 0)
        out << dialogs.shown << " message box(es) answered\n";
    platform::setDialogBackend(nullptr);
    form.hide();
    return 0;
}
