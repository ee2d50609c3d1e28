#pragma once

// What the benchmarks over the album grids share besides the clock
// (bench/benchsupport.h): the command line, the generated album, the silent
// message boxes and the table rows.

#include "dialogs/dialogs.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace gridbench {

QTextStream& out();

// The command line every grid benchmark takes, through bench::Options
// (--help, refusals, a missing folder made):
//   [--records N] [--repetitions R] [--folder DIR]
struct Options {
    int records = 100000;
    int repetitions = 7;
    QString folder; // empty: a temporary folder
};
Options readOptions(const QString& description, const QStringList& arguments);
// Windows are painted offscreen unless QT_QPA_PLATFORM says otherwise; call
// before the application object is made.
void paintOffscreenUnlessSet();

// An album of the given number of records through the engine: years
// 1950-2025, German situations and places with umlauts, stored names
// "+:\<year>\IMG_nnnnnn.jpg", and the 13 stored column widths.
void generateAlbum(const QString& path, int records);
// The album vadud.mdb in folder, generated when it is not there; prints
// what it did.
QString albumIn(const QString& folder, int records);

// Boxes would wait for a user: each is counted, printed and answered with
// Yes or OK.
class SilentDialogs final : public platform::DialogBackend {
public:
    int shown = 0;
    platform::Answer messageBox(const platform::MessageBox& box) override;
    QString inputBox(const platform::InputRequest&) override { return {}; }
    QString openFile(const platform::FileRequest&) override { return {}; }
    QString chooseFolder(const platform::FolderRequest&) override { return {}; }
};

// Milliseconds of one call.
double timed(const std::function<void()>& step);
// One line "what ....... 12.3 ms   note".
void row(const QString& what, double ms, const QString& note = {});

} // namespace gridbench
