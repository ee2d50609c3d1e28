/*
 * Supplies what the grid benchmarks share: options, a synthetic album, timing, output and dialogs
 * that answer themselves. A benchmark calls albumIn, which generates the album through the
 * database engine only when the folder has none, then times its steps and prints them with row.
 * All output goes through the one stream of out(), so lines keep their order.
 */
#include "gridbench.h"

#include "albumdb/albumschema.h"
#include "bench/benchoptions.h"
#include "jet/database.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <random>

namespace gridbench {
namespace {

const char* const kPlaces[] = {"München",  "Köln",   "Düsseldorf", "Bad Tölz", "Lübeck",
                               "Würzburg", "Rom",    "Paris",      "Zürich",   "Wien",
                               "Füssen",   "Berlin", "Dresden",    "Venedig",  "Salzburg"};
const char* const kSituations[] = {"Geburtstag", "Urlaub am Meer", "Weihnachten", "Hochzeit",
                                   "Ausflug",    "Wanderung",      "Silvester",   "Städtereise"};

} // namespace

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

Options readOptions(const QString& description, const QStringList& arguments) {
    Options options;
    bench::Options line(description);
    line.addRecords(options.records);
    line.addRepetitions(options.repetitions);
    line.addFolder(QStringLiteral("the album"), options.folder);
    line.parse(arguments);
    return options;
}

// Has to run before the QApplication is constructed, which picks its platform plugin then. A
// variable set to an empty string counts as unset.
void paintOffscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void generateAlbum(const QString& path, int records) {
    albumdb::createAlbumDatabase(path, 0);
    auto db = jet::Database::open(path);
    // The fixed seed makes repeated runs of one build generate the same records.
    std::mt19937 rng(20040301);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // One transaction spans all inserts, so they are not committed one by one.
    db->beginTrans();
    for (int n = 1; n <= records; ++n) {
        const int year = 1950 + pick(76);
        const QString shortName = QStringLiteral("IMG_%1.jpg").arg(n, 6, 10, QLatin1Char('0'));
        // Adds 0 to 364 days, so the date stays within the year that also names the folder in
        // Dateiname.
        const QDate date = QDate(year, 1, 1).addDays(pick(365));
        // The year fills both %1 first; the second call then replaces %2 to %5 in one pass. Record
        // 7 of 1990 gets Dateiname +:\1990\IMG_000007.jpg. Jet reads #...# dates month first.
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
    // One width row for each of the 13 columns filled above.
    for (int c = 0; c < 13; ++c)
        db->execute(QStringLiteral("INSERT INTO SpaltenBreite VALUES (1500)"));
    db->commitTrans();
    db->close();
}

QString albumIn(const QString& folder, int records) {
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("vadud.mdb"));
    // An existing album is used as it is, whatever number of records was asked for.
    if (!QFileInfo::exists(path)) {
        out() << "Generating " << records << " records ... " << Qt::flush;
        out() << QString::number(timed([&] { generateAlbum(path, records); }) / 1000, 'f', 2)
              << " s through the engine\n";
    }
    return path;
}

platform::Answer SilentDialogs::messageBox(const platform::MessageBox& box) {
    ++shown;
    out() << "  (message: " << box.text.left(60) << ")\n";
    // Answers at once, so no benchmark waits for a click; a yes/no question is always agreed to.
    return box.buttons == platform::Buttons::YesNo ? platform::Answer::Yes : platform::Answer::Ok;
}

double timed(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Below 10 ms two decimals are kept, else one: 9.5 prints as 9.50, 12.34 as 12.3.
void row(const QString& what, double ms, const QString& note) {
    out() << what.leftJustified(52) << QString::number(ms, 'f', ms < 10 ? 2 : 1).rightJustified(9)
          << " ms" << (note.isEmpty() ? QString() : QStringLiteral("   ") + note) << '\n';
}

} // namespace gridbench
