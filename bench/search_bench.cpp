// Measures the search as the user meets it on the engine's benchmark album:
// from pressing the search button to the first record of the result read
// for display, for each worked example of the search statement. The result
// goes to the list window, bound to its grid, as in the program.
//
//   search_bench [--records N] [--repetitions R] [--folder DIR]
//
// The album is jet_bench's (same records, same file): when DIR holds no
// vadud.mdb, jet_bench makes it there first (it is looked for beside this
// program). Without --folder a temporary folder is used.

#include "album/mp.h"
#include "album/query.h"
#include "album/vadudstate.h"
#include "bench/benchoptions.h"
#include "dialogs/dialogs.h"
#include "jet/recordset.h"
#include "mpui.h"
#include "queryui.h"
#include "region/region.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Buffered, so text may wait until a flush: main flushes before jet_bench starts and after each
// result row. Failures go to stderr instead.
QTextStream out(stdout);

// Answers every box as the user who goes on would, and counts them.
class GoingOn final : public platform::DialogBackend {
public:
    // A running total that is not set back between searches; main compares it before and after a
    // click to learn whether that search asked something.
    int boxes = 0;
    // Returns at once instead of waiting for a user, so a click that raises a box still runs to
    // its end. Box kinds other than the two Yes/No ones get Ok.
    platform::Answer messageBox(const platform::MessageBox& box) override {
        ++boxes;
        return box.buttons == platform::Buttons::YesNo ||
                       box.buttons == platform::Buttons::YesNoCancel
                   ? platform::Answer::Yes
                   : platform::Answer::Ok;
    }
    // These three requests are answered with a null string and leave boxes unchanged.
    QString inputBox(const platform::InputRequest&) override { return {}; }
    QString openFile(const platform::FileRequest&) override { return {}; }
    QString chooseFolder(const platform::FolderRequest&) override { return {}; }
};

// fill runs on a freshly reset form before the timer starts, so its cost is not measured.
struct Example {
    const char* name;
    std::function<void(album::Query&)> fill;
};

// Needed before each fill, since an example sets only the fields it uses and would otherwise
// inherit criteria from the previous search. The second window is dismissed only if it exists.
void reset(album::Query& q) {
    ui(q).mnuReset->trigger();
    if (album::MP* mp = q.mp())
        ui(*mp).btnAbbrechen->click();
}

const std::vector<Example>& examples() {
    static const std::vector<Example> list = {
        {"all criteria any", [](album::Query&) {}},
        {"year, situation, country, code, person",
         [](album::Query& q) {
             ui(q).TJahr->setEditText("2004");
             ui(q).TSituation->setEditText("geburtstag ");
             ui(q).SOder->setChecked(true);
             ui(q).TLand->setEditText("Italien");
             // Chosen by its text rather than a fixed position. findText gives -1 for a missing
             // entry, which would leave the box without a selection.
             ui(q).TSWF->setCurrentIndex(ui(q).TSWF->findText("F"));
             ui(q).TPersonen->setEditText("ina");
             ui(q).CheckVollesWort->setChecked(true);
         }},
        {"range, Null, persons, dates, term",
         [](album::Query& q) {
             ui(q).TJahr->setEditText("1990-1998");
             ui(q).JOder->setChecked(true);
             ui(q).TSituation->setEditText("null");
             album::MP* mp = q.mp();
             ui(*mp).TPerson1->setEditText("Ina");
             ui(*mp).TPerson2->setEditText("Tom");
             ui(*mp).TPerson3->setEditText("Eva");
             ui(*mp).OOder->setChecked(true);
             ui(*mp).optDatumEinbeziehen->setChecked(true);
             ui(*mp).txtDatumVon->setText(platform::shortDateText(QDate(2004, 3, 1)));
             ui(*mp).txtDatumBis->setText(platform::shortDateText(QDate(2004, 3, 31)));
             ui(*mp).OptNurNachDateiname->setChecked(true);
             // Confirms the entries made in the second window; reset() clicks its cancel button
             // instead.
             ui(*mp).btnOK->click();
             ui(q).CheckSucheJedesFeld->setChecked(true);
             ui(q).TBegriff->setEditText("strand ");
         }},
        {"any year or a place",
         [](album::Query& q) {
             ui(q).JOder->setChecked(true);
             ui(q).TOrt->setEditText("rom");
         }},
        {"year above, colour code",
         [](album::Query& q) {
             ui(q).TJahr->setEditText(">2000");
             ui(q).TSWF->setCurrentIndex(ui(q).TSWF->findText("SW"));
         }},
    };
    return list;
}

// Sorts its own copy, so the caller's order stays. With 15 values it takes index 7, the eighth;
// with an even count the upper of the middle two, e.g. index 2 of 4. The list must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Two decimals below 10, one from there on: 9.87 stays 9.87, while 12.34 becomes 12.3.
QString ms(double v) {
    return QString::number(v, 'f', v < 10 ? 2 : 1);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which picks the platform plugin. A non-empty
    // setting is kept; an empty one counts as unset.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int records = 100000;
    int repetitions = 15;
    QString folder;
    bench::Options options(QStringLiteral(
        "Measures the search from the search button to the first record of the result, on "
        "jet_bench's album."));
    options.addRecords(records);
    options.addRepetitions(repetitions);
    options.addFolder(QStringLiteral("the album"), folder);
    options.parse(app.arguments());
    // Declared before the query and the list window, so it is destroyed after them and the folder
    // outlives its users.
    QTemporaryDir temporary;
    if (folder.isEmpty())
        folder = temporary.path();
    // An album already there is used as it is, whatever --records says.
    if (!QFileInfo::exists(folder + "/vadud.mdb")) {
        out << "Making the benchmark album of " << records << " records with jet_bench ...\n"
            << Qt::flush;
        const QString jetBench = QCoreApplication::applicationDirPath() + "/jet_bench";
        // Waits for the child to end. A program that cannot be started or crashes gives a negative
        // result, so it is caught here along with a failing exit code.
        if (QProcess::execute(jetBench, {"--records", QString::number(records), "--repetitions",
                                         "1", "--folder", folder}) != 0) {
            std::fprintf(stderr, "jet_bench could not make the album\n");
            return 1;
        }
    }

    // Installed before Form_Load so that questions at start-up are answered too.
    GoingOn dialogs;
    platform::setDialogBackend(&dialogs);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Form_Load takes no arguments, so folder and language are set here first.
    settings::module1().AppPath = folder;
    settings::module1().Sprache = 0;

    album::Query query;
    QElapsedTimer load;
    load.start();
    query.Form_Load();
    const double loadMs = load.nsecsElapsed() / 1e6;
    if (query.startupOutcome() != album::StartupOutcome::Ready) {
        std::fprintf(stderr, "the search form could not start on the album\n");
        return 1;
    }
    viewer::DbGridForm list(query);
    // Connects the search to the list window: one function binds the SQL to the grid, the other
    // lends the recordset, which the list window keeps owning.
    query.anbindung.resultList = {[&list](const QString& sql) { list.bindeErgebnismenge(sql); },
                                  [&list] { return list.rsDataGrid.get(); }};
    const int startupBoxes = dialogs.boxes;

    out << "Album: " << QFileInfo(folder + "/vadud.mdb").size() / 1024 << " KiB; search form "
        << "ready in " << ms(loadMs) << " ms; " << repetitions << " repetitions, medians in ms\n\n";
    out << QString("search").leftJustified(40) << QString("found").rightJustified(8)
        << QString("press to first record").rightJustified(24) << "\n";
    out << QString(72, QLatin1Char('-')) << "\n";

    bool allWithin = true;
    for (const Example& example : examples()) {
        std::vector<double> times;
        qint32 found = 0;
        QString firstName;
        // One pass more than asked for: pass 0 warms up and is dropped below, so 15 repetitions
        // mean 16 searches.
        for (int r = 0; r <= repetitions; ++r) {
            reset(query);
            example.fill(query);
            // Shown again each time, because a form still visible after the click is taken as a
            // search without a result.
            query.show();
            const int boxesBefore = dialogs.boxes;
            QPushButton* ok = ui(query).btnOK;
            QElapsedTimer timer;
            timer.start();
            // The click handler runs within this call, so the outcome can be checked right after
            // it.
            ok->click();
            // What the viewer does next: the first record, every field of it.
            jet::Recordset* rs = list.rsDataGrid.get();
            if (!query.isVisible() && rs) {
                rs->MoveFirst();
                // Values are fetched only for their cost and then discarded.
                for (int f = 0; f < rs->fieldCount(); ++f)
                    (void)rs->value(f);
                firstName = rs->value(9).toString();
            }
            const double t = timer.nsecsElapsed() / 1e6;
            // Overwritten on each pass, so the table shows the last one. A box raised during the
            // click also sets it to 0, even if the form was hidden.
            found = query.isVisible() ? 0 : query.RecordCount;
            if (dialogs.boxes != boxesBefore)
                found = 0;
            if (r > 0)
                times.push_back(t);
        }
        const double m = median(times);
        // One median of 200 ms or more makes the verdict MISSED for the whole run; the unrounded
        // value is compared.
        allWithin = allWithin && m < 200;
        out << QString::fromUtf8(example.name).leftJustified(40)
            << QString::number(found).rightJustified(8) << ms(m).rightJustified(24) << "\n"
            << Qt::flush;
        Q_UNUSED(firstName);
    }
    // The verdict is only printed: the exit code is 0 even when the goal is missed.
    out << "\nGoal: under 200 ms from the press to the first record for each search: "
        << (allWithin ? "met" : "MISSED") << ".\n";
    if (startupBoxes)
        out << "(" << startupBoxes << " start-up question(s) answered to go on.)\n";
    // Withdrawn while dialogs still exists, as the backend is held by pointer to this local
    // object.
    platform::setDialogBackend(nullptr);
    return 0;
}
