// The export and the import against what the same work costs without them:
// the files of the exported records against `cp -r` of the same files, and
// the export database against one plain SQLite INSERT ... SELECT of the same
// rows; the import of an export (files and records) against `cp -r` of the
// same files and one plain INSERT ... SELECT of the rows. See README.md.
//
//   exchange_bench [--files N] [--bytes B] [--records N] [--repetitions R] [--folder DIR]
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "benchoptions.h"
#include "benchsupport.h"
#include "exchange/dateienkopieren.h"
#include "exchange/exportdatenbank.h"
#include "exchange/exportquelle.h"
#include "exchange/importlauf.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "jet/sqlfunctions.h"
#include "jet/sqlitehandles.h"
#include "settings/module1.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <random>

namespace {

QTextStream out(stdout);

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// An album of n records through raw SQLite (the schema through the album's
// own routine): a year folder per 500 records, some text in every column.
void albumMachen(const QString& folder, int n, int bytes) {
    QDir().mkpath(folder);
    const QString mdb = QDir(folder).filePath(QStringLiteral("vadud.mdb"));
    albumdb::createAlbumDatabase(mdb, 0);
    jet::SqliteConnection db(mdb, SQLITE_OPEN_READWRITE);
    jet::registerJetFunctions(db.get(), jet::Dialect::Dao);
    db.run("BEGIN");
    jet::Statement insert(db.get(),
                          QStringLiteral("INSERT INTO Vadud (Merker, Jahr, Situation, Ort, Land, "
                                         "Personen, Dateiname, SWF, Kommentar, DateinameKurz, "
                                         "DDatum, BreitePixel, HoehePixel) VALUES (0, ?1, ?2, "
                                         "?3, ?4, ?5, ?6, 'F', ?7, ?8, '2004-03-05', 4000, "
                                         "3000)"));
    std::mt19937 rng(7);
    const QByteArray inhalt(bytes, 'b');
    for (int i = 0; i < n; ++i) {
        const int jahr = 1950 + int(i / 500);
        const QString kurz = QStringLiteral("IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        const QString gespeichert = QStringLiteral("+:\\%1\\%2").arg(jahr).arg(kurz);
        sqlite3_reset(insert.get());
        insert.bind(1, jahr);
        insert.bind(2, QStringLiteral("Urlaub am Meer"));
        insert.bind(3, QStringLiteral("Lübeck"));
        insert.bind(4, QStringLiteral("Deutschland"));
        insert.bind(5, QStringLiteral("Jürgen Bärbel Ina"));
        insert.bind(6, gespeichert);
        insert.bind(7, i % 10 ? QString() : QStringLiteral("{\\rtf1 Sonne und Strand\\par}"));
        insert.bind(8, kurz);
        insert.step();
        if (bytes > 0) {
            const QString datei =
                QDir(folder).filePath(QStringLiteral("%1/%2").arg(jahr).arg(kurz));
            QDir().mkpath(QFileInfo(datei).path());
            QFile f(datei);
            if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != bytes)
                fail(QStringLiteral("cannot write ") + datei);
        }
    }
    db.run("COMMIT");
    db.close();
    jet::compactDatabase(mdb, albumdb::exportDatenbankPfad(folder));
}

exchange::ExportAuftrag auftrag(const QString& folder) {
    exchange::ExportAuftrag a;
    a.appPath = folder;
    return a;
}

// Before each contender, untimed: what the contender before it left to
// write on the disk (or to discard: unlinking files that reached the disk
// frees their blocks) done, so that no contender pays for the one before.
void platteRuhig(const QString& folder) {
    if (QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-f"), folder}) != 0)
        fail(QStringLiteral("sync failed"));
}

// The target folder empty, untimed, as the export's copy expects it.
void bereitmachen(const QString& ziel) {
    QDir(ziel).removeRecursively();
    QDir().mkpath(ziel);
    platteRuhig(ziel);
}

// The export's copy of every record's file into an empty folder.
void exportKopie(const QString& folder, const QString& ziel) {
    auto db = jet::Database::open(QDir(folder).filePath(QStringLiteral("vadud.mdb")));
    {
        jet::Recordset rs(*db, QStringLiteral("SELECT * FROM Vadud ORDER BY Jahr, Dateiname"));
        exchange::ExportQuelle quelle(&rs);
        const auto e = exchange::dateienKopieren(quelle, ziel, auftrag(folder), {});
        if (e.ausgang != exchange::Ausgang::Fertig)
            fail(QStringLiteral("the export's copy failed"));
    }
    db->close();
}

// cp -r of the same year folders into an empty folder; mitSync: then the
// same end as the export's, the copies on the disk.
void cpKopie(const QString& folder, const QString& ziel, const QStringList& jahre, bool mitSync) {
    QStringList args{QStringLiteral("-r")};
    for (const QString& j : jahre)
        args << QDir(folder).filePath(j);
    args << ziel;
    if (QProcess::execute(QStringLiteral("cp"), args) != 0)
        fail(QStringLiteral("cp -r failed"));
    if (mitSync && QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-f"), ziel}) != 0)
        fail(QStringLiteral("sync failed"));
}

// The export database from the whole album through the engine.
void exportDatenbank(const QString& folder) {
    auto db = jet::Database::open(QDir(folder).filePath(QStringLiteral("vadud.mdb")));
    {
        jet::Recordset rs(*db, QStringLiteral("SELECT * FROM Vadud ORDER BY Jahr, Dateiname"));
        exchange::ExportQuelle quelle(&rs);
        const auto e = exchange::exportdatenbankFüllen(quelle, auftrag(folder), {});
        if (e.ausgang != exchange::Ausgang::Fertig)
            fail(QStringLiteral("the fill failed"));
    }
    db->close();
}

// The same rows by hand: empty the table, one INSERT ... SELECT, commit.
void insertSelect(const QString& folder) {
    jet::SqliteConnection db(albumdb::exportDatenbankPfad(folder), SQLITE_OPEN_READWRITE);
    jet::registerJetFunctions(db.get(), jet::Dialect::Dao);
    const QByteArray attach =
        "ATTACH " + QByteArray("'" + QFile::encodeName(QDir(folder).filePath("vadud.mdb")) + "'") +
        " AS album";
    db.run(attach.constData());
    db.run("BEGIN");
    db.run("DELETE FROM Vadud");
    db.run("INSERT INTO Vadud (Jahr, Situation, Ort, Land, Personen, Dateiname, SWF, Kommentar, "
           "DateinameKurz, DDatum, BreitePixel, HoehePixel) SELECT Jahr, NULLIF(Situation, ''), "
           "NULLIF(Ort, ''), NULLIF(Land, ''), NULLIF(Personen, ''), Dateiname, NULLIF(SWF, ''), "
           "NULLIF(Kommentar, ''), NULLIF(DateinameKurz, ''), DDatum, BreitePixel, HoehePixel "
           "FROM album.Vadud ORDER BY Jahr, Dateiname");
    db.run("COMMIT");
}

// An importing album as it is before each import: the empty album alone.
void importeurLeeren(const QString& importeur, const QString& leer) {
    QDir(importeur).removeRecursively();
    QDir().mkpath(importeur);
    if (!QFile::copy(leer, QDir(importeur).filePath(QStringLiteral("vadud.mdb"))))
        fail(QStringLiteral("cannot copy the empty album"));
    platteRuhig(importeur);
}

// The import of every record of the exporter's export database.
void importLauf(const QString& exporteur, const QString& importeur, int n) {
    exchange::ImportAuftrag a;
    a.datenbank = albumdb::exportDatenbankPfad(exporteur);
    a.appPath = importeur;
    const auto e = exchange::importieren(a, {});
    if (e.ausgang != exchange::Ausgang::Fertig || e.angefuegt != n)
        fail(QStringLiteral("the import failed"));
}

// The same by hand: cp -r of the year folders, then one INSERT ... SELECT of
// the twelve columns from the attached export database; mitSync: the files
// synced before the rows are committed, as the import does.
void plainImport(const QString& exporteur, const QString& importeur, const QStringList& jahre,
                 bool mitSync) {
    QStringList args{QStringLiteral("-r")};
    for (const QString& j : jahre)
        args << QDir(exporteur).filePath(j);
    args << importeur;
    if (QProcess::execute(QStringLiteral("cp"), args) != 0)
        fail(QStringLiteral("cp -r failed"));
    if (mitSync &&
        QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-f"), importeur}) != 0)
        fail(QStringLiteral("sync failed"));
    jet::SqliteConnection db(QDir(importeur).filePath(QStringLiteral("vadud.mdb")),
                             SQLITE_OPEN_READWRITE);
    jet::registerJetFunctions(db.get(), jet::Dialect::Dao);
    const QByteArray attach =
        "ATTACH '" + QFile::encodeName(albumdb::exportDatenbankPfad(exporteur)) + "' AS ex";
    db.run(attach.constData());
    db.run("BEGIN");
    db.run("INSERT INTO Vadud (Jahr, Situation, Ort, Land, Personen, Dateiname, SWF, Kommentar, "
           "DateinameKurz, DDatum, BreitePixel, HoehePixel) SELECT Jahr, Situation, Ort, Land, "
           "Personen, Dateiname, SWF, Kommentar, DateinameKurz, DDatum, BreitePixel, HoehePixel "
           "FROM ex.Vadud");
    db.run("COMMIT");
}

double einmal(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

QString verhältnis(double a, double b) {
    return QString::number(a / b, 'f', 2) + QStringLiteral("x");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int files = 5000, records = 100000, bytes = 200 * 1024, repetitions = 5;
    QString keep;
    bench::Options options(
        QStringLiteral("The export's copy and fill, and the import, against cp -r and "
                       "INSERT ... SELECT."));
    options.addNumber(QStringLiteral("files"), QStringLiteral("N"),
                      QStringLiteral("records with a file each"), files);
    options.addNumber(QStringLiteral("bytes"), QStringLiteral("B"),
                      QStringLiteral("bytes of each file"), bytes);
    options.addRecords(records);
    options.addRepetitions(repetitions);
    options.addFolder(QStringLiteral("nothing: the albums live in a temporary folder inside it"),
                      keep);
    options.parse(app.arguments());
    QTemporaryDir tmp(keep.isEmpty() ? QDir::tempPath() + QStringLiteral("/exchange_bench-XXXXXX")
                                     : keep + QStringLiteral("/exchange_bench-XXXXXX"));
    const QString mitDateien = tmp.filePath(QStringLiteral("dateien"));
    const QString gross = tmp.filePath(QStringLiteral("gross"));
    const QString ziel = tmp.filePath(QStringLiteral("ziel"));
    const QString importeur = tmp.filePath(QStringLiteral("importeur"));
    const QString leer = tmp.filePath(QStringLiteral("leer.mdb"));
    settings::module1().Sprache = 0;

    out << "Generating " << files << " records with files of " << bytes << " bytes and " << records
        << " records without ..." << Qt::endl;
    albumMachen(mitDateien, files, bytes);
    albumMachen(gross, records, 0);
    albumdb::createAlbumDatabase(leer, 0);
    QStringList jahre;
    for (int j = 0; j * 500 < files; ++j)
        jahre << QString::number(1950 + j);

    // Side by side: each round runs both, in turns, so that both meet the
    // same machine.
    std::vector<double> export_, cp, cpSync, fill, plain, import_, plainImp, plainImpSync;
    bereitmachen(ziel); // warm the caches
    exportKopie(mitDateien, ziel);
    bereitmachen(ziel);
    cpKopie(mitDateien, ziel, jahre, true);
    exportDatenbank(gross);
    insertSelect(gross);
    importeurLeeren(importeur, leer);
    importLauf(mitDateien, importeur, files);
    for (int r = 0; r < repetitions; ++r) {
        bereitmachen(ziel);
        export_.push_back(einmal([&] { exportKopie(mitDateien, ziel); }));
        bereitmachen(ziel);
        cpSync.push_back(einmal([&] { cpKopie(mitDateien, ziel, jahre, true); }));
        bereitmachen(ziel);
        cp.push_back(einmal([&] { cpKopie(mitDateien, ziel, jahre, false); }));
        bereitmachen(ziel);
        fill.push_back(einmal([&] { exportDatenbank(gross); }));
        plain.push_back(einmal([&] { insertSelect(gross); }));
        importeurLeeren(importeur, leer);
        import_.push_back(einmal([&] { importLauf(mitDateien, importeur, files); }));
        importeurLeeren(importeur, leer);
        plainImp.push_back(einmal([&] { plainImport(mitDateien, importeur, jahre, false); }));
        importeurLeeren(importeur, leer);
        plainImpSync.push_back(einmal([&] { plainImport(mitDateien, importeur, jahre, true); }));
    }
    const double i = bench::median(import_), pi = bench::median(plainImp),
                 pis = bench::median(plainImpSync);
    const double e = bench::median(export_), c = bench::median(cp), cs = bench::median(cpSync),
                 f = bench::median(fill), p = bench::median(plain);
    out << repetitions << " rounds, medians in ms" << Qt::endl << Qt::endl;
    out << "what                                         export    plain   ratio" << Qt::endl;
    out << QStringLiteral("copy %1 files (%2 KB each)")
               .arg(files)
               .arg(bytes / 1024)
               .leftJustified(42)
        << bench::ms(e).rightJustified(9) << bench::ms(c).rightJustified(9)
        << verhältnis(e, c).rightJustified(8) << QStringLiteral("  (cp -r)") << Qt::endl;
    out << QStringLiteral("  the same, plain with sync -f afterwards").leftJustified(42)
        << bench::ms(e).rightJustified(9) << bench::ms(cs).rightJustified(9)
        << verhältnis(e, cs).rightJustified(8) << Qt::endl;
    out << QStringLiteral("export database of %1 records").arg(records).leftJustified(42)
        << bench::ms(f).rightJustified(9) << bench::ms(p).rightJustified(9)
        << verhältnis(f, p).rightJustified(8) << Qt::endl;
    out << QStringLiteral("import %1 records with their files").arg(files).leftJustified(42)
        << bench::ms(i).rightJustified(9) << bench::ms(pi).rightJustified(9)
        << verhältnis(i, pi).rightJustified(8) << QStringLiteral("  (cp -r, INSERT)") << Qt::endl;
    out << QStringLiteral("  the same, plain with sync -f between").leftJustified(42)
        << bench::ms(i).rightJustified(9) << bench::ms(pis).rightJustified(9)
        << verhältnis(i, pis).rightJustified(8) << Qt::endl;
    return 0;
}
