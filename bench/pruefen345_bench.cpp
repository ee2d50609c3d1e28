// Measures the maintenance program's checks 3, 4 and 5, each on an album of
// its own and against what it cannot do without, side by side in one run
// (each repetition runs one, then the other):
//
// - check 3 on an album of 100,000 files (each with its record, and one in a
//   hundred without), against `find <album> -type f` over the same tree,
//   once as a run after another and once with the scratch table empty;
// - check 4 on 10,000 pictures, against reading their headers with
//   QImageReader alone;
// - check 5 on 300 JPEGs of 12 megapixels, against decoding the same files
//   with QImageReader on every core (QtConcurrent::blockingMapped).
//
//   pruefen345_bench [--files N] [--pictures N] [--scans N] [--repetitions R] [--folder DIR]
//
// Checks 3 and 4 read hard links to one JPEG per year folder, so that their
// files cost no disk space; the scans of check 5 are files of their own,
// made once. Every album is made in a folder of its own below the folder;
// the windows are made offscreen.

#include "albumfiles.h"
#include "bench/benchoptions.h"
#include "bench/benchsupport.h"
#include "gridbench.h"

#include "jet/database.h"
#include "maintenance/dateierfassung.h"
#include "maintenance/form1.h"
#include "settings/module1.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <vector>

namespace {

using namespace gridbench;
using bench::median;

// The start options of checks 4 and 5: all files, and Start.
class Starting {
public:
    Starting() {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QStringLiteral("Prüfen4Form"))
                return;
            modal->findChild<QRadioButton*>(QStringLiteral("optAlleDateien"))->setChecked(true);
            modal->findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// The widths of the comparison table's columns.
constexpr bench::Columns kColumns{28, 34};

// The maintenance window over the album in folder, for one part.
struct Window {
    explicit Window(const QString& folder) {
        settings::module1() = settings::Module1(settings::Program::Pruvex);
        settings::module1().AppPath = folder;
        form = std::make_unique<maintenance::Form1>();
        loaded = form->Form_Load();
        if (!loaded)
            out() << "The album in " << folder << " did not load." << Qt::endl;
    }
    // A click on the check's button, as the user starts it.
    double run(const char* button) {
        QPushButton* knopf = form->findChild<QPushButton*>(QString::fromUtf8(button));
        if (!knopf)
            qFatal("the maintenance window has no button %s", button);
        return timed([&] { knopf->click(); });
    }
    std::unique_ptr<maintenance::Form1> form;
    bool loaded = false;
};

// Check 3 against find.
void check3(const QString& base, int files, int repetitions) {
    const QString folder = QDir(base).filePath(QStringLiteral("pruefen3"));
    const QStringList withRecord =
        albumWithFiles(folder, files, [](const QString&) { return QSize(64, 48); });
    // One file in a hundred has no record.
    QStringList surplus;
    for (int i = 0; i < files / 100; ++i)
        surplus
            << folder +
                   QStringLiteral("/neu/%1/N_%2.jpg").arg(i % 20).arg(i, 6, 10, QLatin1Char('0'));
    linkFiles(folder, surplus, [](const QString&) { return QSize(64, 48); });

    Window window(folder);
    if (!window.loaded)
        return;
    const auto find = [&] {
        return timed([&] {
            QProcess process;
            process.start(QStringLiteral("find"),
                          {folder, QStringLiteral("-type"), QStringLiteral("f")});
            process.waitForFinished(-1);
            const qsizetype lines = process.readAllStandardOutput().count('\n');
            if (lines < withRecord.size())
                out() << "find listed only " << lines << " files" << Qt::endl;
        });
    };
    const auto check = [&] { return window.run("btnPrüfen3"); };
    check();
    find();
    std::vector<double> c, f;
    for (int i = 0; i < repetitions; ++i) {
        c.push_back(check());
        f.push_back(find());
    }
    if (window.form->bericht().lstNachPrüfen3Löschen.size() != surplus.size())
        out() << "check 3 found " << window.form->bericht().lstNachPrüfen3Löschen.size() << " of "
              << surplus.size() << " surplus files" << Qt::endl;
    bench::report(out(), kColumns, QStringLiteral("check 3"), median(c),
                  QStringLiteral("find -type f"), median(f));
    // The first run over an album (or one after a file with a row went):
    // the scratch table, emptied before each run outside the time, gets a
    // row for every file.
    std::vector<double> e, fe;
    for (int i = 0; i < repetitions; ++i) {
        window.form->zustand().db->execute(QStringLiteral("DELETE FROM Temp_Haken"));
        e.push_back(check());
        fe.push_back(find());
    }
    bench::report(out(), kColumns, QStringLiteral("check 3, table empty"), median(e),
                  QStringLiteral("find -type f"), median(fe));
    // Where check 3's time goes: the walk alone, with the stored names made
    // as check 3 makes them; the rest is the scratch table and the join.
    std::vector<double> w;
    for (int i = 0; i < repetitions; ++i) {
        w.push_back(timed([&] {
            long n = 0;
            maintenance::DateiErfassung erfassung;
            erfassung.datei = [&](const QString&, const QString&) { ++n; };
            erfassung.ordnerBetreten = [](const QString&) {};
            erfassung.abbrechen = [] { return false; };
            maintenance::dateienRekursivErfassen(folder, erfassung);
            if (n < withRecord.size())
                out() << "the walk found only " << n << " files" << Qt::endl;
        }));
    }
    row(QStringLiteral("check 3's walk alone"), median(w));
}

// Check 4 against QImageReader::size().
void check4(const QString& base, int pictures, int repetitions) {
    const QString folder = QDir(base).filePath(QStringLiteral("pruefen4"));
    // Every other year's pictures are larger than the album's size.
    const QStringList files = albumWithFiles(folder, pictures, [](const QString& year) {
        return year.toInt() % 2 == 0 ? QSize(640, 480) : QSize(1600, 1200);
    });
    Window window(folder);
    if (!window.loaded)
        return;
    const auto headers = [&] {
        return timed([&] {
            qint64 pixels = 0;
            for (const QString& file : files) {
                QImageReader reader(file);
                pixels += reader.size().width();
            }
            if (pixels == 0)
                out() << "no sizes read" << Qt::endl;
        });
    };
    Starting starting;
    const auto check = [&] { return window.run("btnPrüfen4"); };
    check();
    headers();
    std::vector<double> c, h;
    for (int i = 0; i < repetitions; ++i) {
        c.push_back(check());
        h.push_back(headers());
    }
    bench::report(out(), kColumns, QStringLiteral("check 4"), median(c),
                  QStringLiteral("QImageReader::size()"), median(h));
}

// The scans of check 5: JPEGs of 4000 x 3000, each a picture of its own, a
// third with a white strip along the top. Made side by side, once.
void makeScans(const QStringList& files) {
    QStringList missing;
    for (const QString& file : files)
        if (!QFileInfo::exists(file))
            missing << file;
    if (missing.isEmpty())
        return;
    out() << "Making " << missing.size() << " scans of 12 MP ... " << Qt::flush;
    const QImage photo = bench::photoLikePicture(QSize(4000, 3000));
    std::atomic_int number{0};
    const double ms = timed([&] {
        QtConcurrent::blockingMap(missing, [&](const QString& file) {
            const int n = number++;
            QImage scan = photo;
            QPainter painter(&scan);
            painter.setPen(QPen(Qt::yellow, 9));
            painter.drawText(QRect(200 + n * 7 % 2000, 1500, 1400, 400), QString::number(n));
            if (n % 3 == 0)
                painter.fillRect(QRect(0, 0, 4000, 6), Qt::white);
            painter.end();
            QDir().mkpath(QFileInfo(file).path());
            QImageWriter(file, "jpeg").write(scan);
        });
    });
    out() << QString::number(ms / 1000, 'f', 1) << " s" << Qt::endl;
}

// Check 5 against decoding on every core.
void check5(const QString& base, int scans, int repetitions) {
    const QString folder = QDir(base).filePath(QStringLiteral("pruefen5"));
    albumIn(folder, scans);
    const QStringList files = albumFiles(folder);
    makeScans(files);
    Window window(folder);
    if (!window.loaded)
        return;
    const auto decode = [&] {
        return timed([&] {
            const QList<int> widths = QtConcurrent::blockingMapped(files, [](const QString& file) {
                QImageReader reader(file);
                return reader.read().width();
            });
            if (widths.count(4000) != files.size())
                out() << "decoded only " << widths.count(4000) << " scans" << Qt::endl;
        });
    };
    Starting starting;
    const auto check = [&] { return window.run("btnPrüfen5"); };
    check();
    decode();
    std::vector<double> c, d;
    for (int i = 0; i < repetitions; ++i) {
        c.push_back(check());
        d.push_back(decode());
    }
    bench::report(out(), kColumns, QStringLiteral("check 5"), median(c),
                  QStringLiteral("blockingMapped QImageReader::read"), median(d));
}

} // namespace

int main(int argc, char** argv) {
    paintOffscreenUnlessSet();
    QApplication app(argc, argv);
    int repetitions = 3;
    int files = 100000;
    int pictures = 10000;
    int scans = 300;
    QString folder;
    bench::Options options(
        QStringLiteral("Measures the maintenance program's checks 3, 4 and 5 against find, "
                       "reading the headers and decoding on every core, side by side."));
    options.addRepetitions(repetitions);
    options.addNumber(QStringLiteral("files"), QStringLiteral("N"),
                      QStringLiteral("Files of check 3's album."), files);
    options.addNumber(QStringLiteral("pictures"), QStringLiteral("N"),
                      QStringLiteral("Pictures of check 4's album."), pictures);
    options.addNumber(QStringLiteral("scans"), QStringLiteral("N"),
                      QStringLiteral("Scans of 12 megapixels of check 5's album."), scans);
    options.addFolder(QStringLiteral("the three albums with their files"), folder);
    options.parse(app.arguments());
    QTemporaryDir temporary;
    const QString base = folder.isEmpty() ? temporary.path() : folder;

    SilentDialogs dialogs;
    platform::setDialogBackend(&dialogs);
    out() << repetitions << " repetitions (median, ms)\n";
    check3(base, files, repetitions);
    check4(base, pictures, repetitions);
    check5(base, scans, repetitions);
    if (dialogs.shown > 0)
        out() << dialogs.shown << " boxes were shown" << Qt::endl;
    return 0;
}
