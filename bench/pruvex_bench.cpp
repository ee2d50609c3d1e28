// Measures the maintenance program's checks 1, D and H on a large album
// whose files all exist, each against what it cannot do without, side by
// side in one run (each repetition runs one, then the other):
//
// - check 1 computing every picture's size, against reading the same files'
//   headers with QImageReader alone;
// - check 1 without sizes, against a plain stat() of every file;
// - checks D and H from the button to the result in the grid.
//
// Check 1's first run over a generated album writes the date and the short
// name of every record; the figures after it are of runs over an album that
// is kept up to date, which write nothing. The first run is printed too.
//
//   pruvex_bench [--records N] [--repetitions R] [--folder DIR]
//
// Every record's file is a hard link to a JPEG of 640 x 480 (one per year
// folder), so that 100,000 files cost no disk space; both sides of a
// comparison read the same files. The windows are made offscreen.

#include "bench/benchsupport.h"
#include "gridbench.h"

#include "files/fileops.h"
#include "files/storedname.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "maintenance/form1.h"
#include "settings/module1.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

using namespace gridbench;
using bench::median;

// The paths of every record's file, in the order check 1 walks them.
QStringList albumFiles(const QString& folder, const QString& path) {
    auto db = jet::Database::open(path);
    QStringList files;
    {
        jet::Recordset rs(*db, QStringLiteral("SELECT Dateiname FROM Vadud ORDER BY Dateiname"),
                          jet::RecordsetType::Snapshot);
        for (; !rs.isEOF(); rs.MoveNext())
            files << platform::files::nativePath(rs.value(0).toString(), folder);
    }
    db->close();
    return files;
}

// Every file made once, as a hard link to a picture of its year folder's
// own (a file system allows only so many links to one file).
void createFiles(const QString& folder, const QStringList& files) {
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString masters = QDir(folder).filePath(QStringLiteral("masters"));
    QDir().mkpath(masters);
    int made = 0;
    for (const QString& file : files) {
        if (QFileInfo::exists(file))
            continue;
        const QString year = QFileInfo(QFileInfo(file).path()).fileName();
        const QString master = masters + QLatin1Char('/') + year + QStringLiteral(".jpg");
        if (!QFileInfo::exists(master))
            QImageWriter(master, "jpeg").write(picture);
        QDir().mkpath(QFileInfo(file).path());
        if (::link(QFile::encodeName(master).constData(), QFile::encodeName(file).constData()) == 0)
            ++made;
    }
    if (made > 0)
        out() << "Linked " << made << " files" << Qt::endl;
}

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

void report(const QString& what, const std::vector<double>& check, const std::vector<double>& base,
            const QString& baseName) {
    const double c = median(check);
    const double b = median(base);
    out() << what.leftJustified(34) << bench::ms(c).rightJustified(10) << "  "
          << baseName.leftJustified(22) << bench::ms(b).rightJustified(10)
          << QString::number(c / b, 'f', 2).rightJustified(8) << '\n';
}

} // namespace

int main(int argc, char** argv) {
    paintOffscreenUnlessSet();
    QApplication app(argc, argv);
    const Options options = readOptions(
        QStringLiteral("Measures the maintenance program's checks 1, D and H against reading "
                       "the headers, stat() and nothing, side by side."),
        app.arguments());
    QTemporaryDir temporary;
    const QString folder = options.folder.isEmpty() ? temporary.path() : options.folder;
    const QString path = albumIn(folder, options.records);
    const QStringList files = albumFiles(folder, path);
    createFiles(folder, files);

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
    const double first = check1(QStringLiteral("btnAlleAusrechnen"));
    row(QStringLiteral("check 1, first run with sizes"), first,
        QStringLiteral("writes every record"));
    headers();
    stats();
    check1(QStringLiteral("btnNichtKontrollieren"));

    std::vector<double> mitGroesse, kopf, ohneGroesse, stat;
    for (int i = 0; i < options.repetitions; ++i) {
        mitGroesse.push_back(check1(QStringLiteral("btnAlleAusrechnen")));
        kopf.push_back(headers());
        ohneGroesse.push_back(check1(QStringLiteral("btnNichtKontrollieren")));
        stat.push_back(stats());
    }
    report(QStringLiteral("check 1 with sizes"), mitGroesse, kopf,
           QStringLiteral("QImageReader::size()"));
    report(QStringLiteral("check 1 without sizes"), ohneGroesse, stat, QStringLiteral("stat()"));

    // Where check 1's time goes: the walk over the album alone, reading the
    // fields it reads.
    for (const auto type : {jet::RecordsetType::Dynaset, jet::RecordsetType::ForwardOnly}) {
        const double ms = timed([&] {
            jet::Recordset rs(*form.db, QStringLiteral("Select * From Vadud ORDER BY Dateiname"),
                              type);
            long n = 0;
            for (; !rs.isEOF(); rs.MoveNext()) {
                for (const int f : {6, 1, 7, 9, 10, 11, 12})
                    n += rs.value(f).isNull() ? 0 : 1;
            }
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
