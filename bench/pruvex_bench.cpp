// Measures the maintenance program's checks 1, D and H on a large album
// whose files all exist, each against what it cannot do without, side by
// side in one run (each repetition runs one, then the other):
//
// - check 1 computing every picture's size, against reading the same files'
//   headers with QImageReader alone;
// - check 1 without sizes, against a plain stat() of every file, both as
//   they run (check 1 on three threads, stat() on one) and both confined to
//   one processor, as on a machine with one core;
// - checks D and H from the button to the result in the grid.
//
// Check 1's first run over a generated album writes the date and the short
// name of every record; the figures after it are of runs over an album that
// is kept up to date, which write nothing. The first run is printed too.
//
//   pruvex_bench [--records N] [--repetitions R] [--folder DIR] [--first-runs N]
//
// Every record's file is a hard link to a JPEG of 640 x 480 (one per year
// folder), so that 100,000 files cost no disk space; both sides of a
// comparison read the same files. The windows are made offscreen.

#include "albumfiles.h"
#include "bench/benchoptions.h"
#include "bench/benchsupport.h"
#include "gridbench.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "maintenance/form1.h"
#include "settings/module1.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sched.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace gridbench;
using bench::median;

// The size question of check 1, answered by the button of that name.
class Answering {
public:
    explicit Answering(const QString& button) {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [button] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("PixelAusrechnen"))
                modal->findChild<QPushButton*>(button)->click();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Confines the calling thread, and every thread it starts meanwhile, to the
// one processor it runs on; gives back the processors it had when it ends.
class OneProcessor {
public:
    OneProcessor() {
        if (sched_getaffinity(0, sizeof m_before, &m_before) != 0)
            qFatal("cannot read the processor affinity");
        const int cpu = sched_getcpu();
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (cpu < 0 || sched_setaffinity(0, sizeof one, &one) != 0)
            qFatal("cannot confine the run to one processor");
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof m_before, &m_before); }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t m_before;
};

// The process's processor time in milliseconds, all its threads together:
// on a loaded machine it shows the work without the waits for a processor.
double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The widths of the comparison table's columns.
constexpr bench::Columns kColumns{34, 22};

} // namespace

int main(int argc, char** argv) {
    paintOffscreenUnlessSet();
    QApplication app(argc, argv);
    Options options;
    // Only the first run, that many times: the run that writes every record
    // measured alone, for a profiler or two builds in turn.
    int firstRuns = 0;
    bench::Options line(
        QStringLiteral("Measures the maintenance program's checks 1, D and H against reading "
                       "the headers, stat() and nothing, side by side."));
    line.addRecords(options.records);
    line.addRepetitions(options.repetitions);
    line.addFolder(QStringLiteral("the album"), options.folder);
    line.addNumber(QStringLiteral("first-runs"), QStringLiteral("N"),
                   QStringLiteral("only the first run, which writes every record, N times "
                                  "(its median); 0, the default, runs the whole bench"),
                   firstRuns, 0);
    line.parse(app.arguments());
    QTemporaryDir temporary;
    const QString folder = options.folder.isEmpty() ? temporary.path() : options.folder;
    const QStringList files = albumWithFiles(folder, options.records);

    SilentDialogs dialogs;
    platform::setDialogBackend(&dialogs);
    settings::module1() = settings::Module1(settings::Program::Pruvex);
    settings::module1().AppPath = folder;
    maintenance::Form1 form;
    if (!form.Form_Load()) {
        out() << "The album did not load." << Qt::endl;
        return 1;
    }

    const auto check1 = [&](const QString& button) {
        Answering answer(button);
        return timed([&] { form.ausführen([&] { form.btnPrüfen1_Click(); }); });
    };
    const auto headers = [&] {
        return timed([&] {
            qint64 pixels = 0;
            for (const QString& file : files) {
                QImageReader reader(file);
                const QSize size = reader.size();
                pixels += size.width();
            }
            if (pixels == 0)
                out() << "no sizes read" << Qt::endl;
        });
    };
    const auto stats = [&] {
        return timed([&] {
            long found = 0;
            for (const QString& file : files) {
                struct stat st {};
                if (::stat(QFile::encodeName(file).constData(), &st) == 0)
                    ++found;
            }
            if (found != files.size())
                out() << "files missing: " << files.size() - found << Qt::endl;
        });
    };

    out() << files.size() << " records, " << options.repetitions << " repetitions (median, ms)\n";
    // The first run writes every record even on a kept album, whose records
    // an earlier run brought up to date: what it writes is emptied first.
    // On a shared machine the wall-clock time of the first run is mostly the
    // load; its processor time is the work.
    const auto firstRun = [&](double& cpu) {
        form.zustand().db->execute(
            QStringLiteral("UPDATE Vadud SET DDatum = Null, DateinameKurz = Null, "
                           "BreitePixel = Null, HoehePixel = Null"));
        const double before = processorMs();
        const double ms = check1(QStringLiteral("btnAlleAusrechnen"));
        cpu = processorMs() - before;
        return ms;
    };
    if (firstRuns > 0) {
        std::vector<double> wall, cpu;
        for (int i = 0; i < firstRuns; ++i) {
            double ms = 0;
            wall.push_back(firstRun(ms));
            cpu.push_back(ms);
        }
        row(QStringLiteral("check 1, first run with sizes"), median(wall),
            QStringLiteral("writes every record, %1 ms processor time")
                .arg(median(cpu), 0, 'f', 1));
        return 0;
    }
    double firstCpu = 0;
    const double first = firstRun(firstCpu);
    row(QStringLiteral("check 1, first run with sizes"), first,
        QStringLiteral("writes every record, %1 ms processor time").arg(firstCpu, 0, 'f', 1));
    headers();
    stats();
    check1(QStringLiteral("btnNichtKontrollieren"));

    std::vector<double> mitGröße, kopf, ohneGröße, stat, ohneGrößeEins, statEins;
    std::vector<double> ohneGrößeEinsCpu, statEinsCpu;
    const auto withProcessorTime = [](std::vector<double>& cpu,
                                      const std::function<double()>& run) {
        const double before = processorMs();
        const double ms = run();
        cpu.push_back(processorMs() - before);
        return ms;
    };
    for (int i = 0; i < options.repetitions; ++i) {
        mitGröße.push_back(check1(QStringLiteral("btnAlleAusrechnen")));
        kopf.push_back(headers());
        ohneGröße.push_back(check1(QStringLiteral("btnNichtKontrollieren")));
        stat.push_back(stats());
        const OneProcessor one;
        ohneGrößeEins.push_back(withProcessorTime(
            ohneGrößeEinsCpu, [&] { return check1(QStringLiteral("btnNichtKontrollieren")); }));
        statEins.push_back(withProcessorTime(statEinsCpu, stats));
    }
    bench::report(out(), kColumns, QStringLiteral("check 1 with sizes"), median(mitGröße),
                  QStringLiteral("QImageReader::size()"), median(kopf));
    bench::report(out(), kColumns, QStringLiteral("check 1 without sizes"), median(ohneGröße),
                  QStringLiteral("stat()"), median(stat));
    bench::report(out(), kColumns, QStringLiteral("the same on one processor"),
                  median(ohneGrößeEins), QStringLiteral("stat() on one processor"),
                  median(statEins));
    bench::report(out(), kColumns, QStringLiteral("the same, processor time"),
                  median(ohneGrößeEinsCpu), QStringLiteral("stat(), processor time"),
                  median(statEinsCpu));

    // Where check 1's time goes: the walk over the album alone, reading the
    // fields it reads.
    for (const auto type : {jet::RecordsetType::Dynaset, jet::RecordsetType::ForwardOnly}) {
        const double ms = timed([&] {
            jet::Recordset rs(*form.zustand().db,
                              QStringLiteral("Select * From Vadud ORDER BY Dateiname"), type);
            long n = 0;
            for (; !rs.isEOF(); rs.MoveNext()) {
                for (const int f : {6, 1, 7, 9, 10, 11, 12})
                    n += rs.value(f).isNull() ? 0 : 1;
            }
            // The walk read its fields: a walk over nothing would time nothing.
            if (n == 0 && !files.isEmpty())
                qFatal("the walk read no field");
        });
        row(type == jet::RecordsetType::Dynaset ? QStringLiteral("walk alone, dynaset")
                                                : QStringLiteral("walk alone, forward only"),
            ms);
    }

    std::vector<double> d, h;
    form.btnprüfenD_Click();
    form.btnPrüfenH_Click();
    for (int i = 0; i < options.repetitions; ++i) {
        d.push_back(timed([&] { form.ausführen([&] { form.btnprüfenD_Click(); }); }));
        h.push_back(timed([&] { form.ausführen([&] { form.btnPrüfenH_Click(); }); }));
    }
    row(QStringLiteral("check D"), median(d));
    row(QStringLiteral("check H"), median(h));
    if (dialogs.shown > 0)
        out() << dialogs.shown << " boxes were shown" << Qt::endl;
    return 0;
}
