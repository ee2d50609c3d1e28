// Measures the record generation for many dropped files, side by side in
// one run (each repetition runs one, then the other):
//
// - a drop of every file onto the generation's list (endings and the
//   duplicate test), alone;
// - the run that makes a record with date and size for every file, against
//   reading the same files' sizes from their headers alone through the one
//   function the run and check 1 use.
//
//   generierung_bench [--files N] [--records N] [--repetitions R] [--folder DIR]
//
// The album holds --records records already; each repetition writes into a
// fresh copy of it (the copy is not counted). Every new file is a hard link
// to a JPEG of 640 x 480 (one per year folder), so that many files cost no
// disk space. No box is shown: every file lies in a year folder.

#include "albumfiles.h"
#include "bench/benchoptions.h"
#include "bench/benchsupport.h"
#include "gridbench.h"

#include "files/storedname.h"
#include "jet/database.h"
#include "maintenance/generierungsdrop.h"
#include "maintenance/generierungslauf.h"
#include "maintenance/generierungsvariablen.h"
#include "picture/kopfgroesse.h"
#include "settings/module1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <time.h>

#include <vector>

namespace {

using gridbench::out;
using gridbench::timed;

// The new files below the program folder, made once.
QStringList createFiles(const QString& folder, int count) {
    QStringList files;
    for (int n = 0; n < count; ++n)
        files << folder + QStringLiteral("/neu/") + QString::number(1990 + n % 30) +
                     QStringLiteral("/NEU_%1.jpg").arg(n, 6, 10, QLatin1Char('0'));
    gridbench::linkFiles(folder, files);
    return files;
}

// Milliseconds of CPU time this thread has used: on a machine shared with
// other work, the run's and the headers' own cost, without the time spent
// waiting for the processor (the run's waits for the disk are left out too).
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    gridbench::paintOffscreenUnlessSet();
    QApplication app(argc, argv);
    int files = 10000;
    int records = 10000;
    int repetitions = 5;
    QString folderOption;
    bench::Options options(QStringLiteral(
        "Measures the record generation for many dropped files against reading their headers."));
    options.addNumber(QStringLiteral("files"), QStringLiteral("N"),
                      QStringLiteral("the dropped files"), files);
    options.addRecords(records);
    options.addRepetitions(repetitions);
    options.addFolder(QStringLiteral("the album and the new files"), folderOption);
    options.parse(app.arguments());

    QTemporaryDir temporary;
    const QString folder = folderOption.isEmpty() ? temporary.path() : folderOption;
    const QString base = QDir(folder).filePath(QStringLiteral("basis.mdb"));
    if (!QFileInfo::exists(base)) {
        gridbench::generateAlbum(base, records);
        out() << "Generated " << records << " records" << Qt::endl;
    }
    const QStringList paths = createFiles(folder, files);
    const QString album = QDir(folder).filePath(QStringLiteral("vadud.mdb"));

    gridbench::SilentDialogs dialogs;
    platform::setDialogBackend(&dialogs);
    settings::module1() = settings::Module1(settings::Program::Pruvex);
    settings::module1().AppPath = folder;

    QStringList entries;
    const auto drop = [&] {
        return timed([&] {
            maintenance::DropAufnahme aufnahme(folder);
            entries = aufnahme.aufnehmen(paths);
        });
    };
    double cpu = 0;
    const auto headers = [&] {
        const double cpuBefore = cpuMs();
        const double ms = timed([&] {
            qint64 pixels = 0;
            for (const QString& path : paths)
                if (const auto size = platform::picture::groesseAusKopf(path))
                    pixels += size->width();
            if (pixels == 0)
                out() << "no sizes read" << Qt::endl;
        });
        cpu = cpuMs() - cpuBefore;
        return ms;
    };
    const auto run = [&] {
        QFile::remove(album);
        QFile::copy(base, album);
        auto db = jet::Database::open(album);
        auto dbNeu = jet::Database::open(album);
        maintenance::GenerierungsVariablen variables;
        maintenance::GenerierungsLauf::Umgebung environment;
        environment.db = db.get();
        environment.dbNeu = dbNeu.get();
        environment.appPath = folder;
        maintenance::LaufWerte values;
        values.situation = QStringLiteral("Urlaub");
        values.farbe = maintenance::generierung::Farbcode::F;
        int made = 0;
        const double cpuBefore = cpuMs();
        const double ms = timed([&] {
            made = maintenance::GenerierungsLauf::ausführen(entries, values, variables, environment)
                       .angelegt;
        });
        cpu = cpuMs() - cpuBefore;
        if (made != entries.size())
            out() << "records made: " << made << " of " << entries.size() << Qt::endl;
        return ms;
    };

    out() << paths.size() << " files onto an album of " << records << " records, " << repetitions
          << " repetitions (median, ms)\n";
    drop();
    headers();
    run();
    std::vector<double> drops, runs, reads, runsCpu, readsCpu;
    for (int i = 0; i < repetitions; ++i) {
        drops.push_back(drop());
        runs.push_back(run());
        runsCpu.push_back(cpu);
        reads.push_back(headers());
        readsCpu.push_back(cpu);
    }
    bench::report(out(), {}, QStringLiteral("drop onto the list"), bench::median(drops));
    bench::report(out(), {}, QStringLiteral("run with sizes"), bench::median(runs),
                  QStringLiteral("picture::groesseAusKopf"), bench::median(reads));
    bench::report(out(), {}, QStringLiteral("  its CPU time"), bench::median(runsCpu),
                  QStringLiteral("  its CPU time"), bench::median(readsCpu));
    // Where the run's time goes beyond the headers: the checks of each name
    // (which look at the file too), the day of each file's last change from
    // what the check saw, each over every entry alone.
    std::vector<platform::files::CheckedName> checked;
    checked.reserve(entries.size());
    bench::report(out(), {}, QStringLiteral("  name checks alone"), timed([&] {
                      platform::files::OutsideNames names(folder);
                      for (const QString& entry : entries)
                          checked.push_back(names.check(entry));
                  }));
    bench::report(out(), {}, QStringLiteral("  file dates alone"), timed([&] {
                      for (const auto& name : checked)
                          name.changeDay();
                  }));
    bench::report(out(), {}, QStringLiteral("  events alone"), timed([&] {
                      for (qsizetype i = 0; i < entries.size(); ++i)
                          QCoreApplication::processEvents();
                  }));
    if (dialogs.shown > 0)
        out() << dialogs.shown << " boxes shown" << Qt::endl;
    QFile::remove(album);
    return 0;
}
