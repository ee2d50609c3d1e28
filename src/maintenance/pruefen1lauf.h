#pragma once

#include "albumdb/albumschema.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace maintenance {

class PrüfBericht;

// Check 1's walk over the album's records in the order of their stored
// names: every record's file name, year, colour code and file; for the files
// that exist the derived columns (date, short name and, when asked for, the
// picture size) are refreshed where they differ. The findings go to the
// report, one log line each; the record under test and its number are kept
// there too (PrüfDateiname, SatzNummer), so that the log viewer and the
// deletion list name them.
class Prüfen1Lauf {
public:
    struct Umgebung {
        jet::Database* db = nullptr;  // the album
        albumdb::AlbumNames namen{0}; // its table and column names
        QString appPath;              // the program folder
        // False for an album that cannot be written: the check still reports
        // what it finds, but refreshes no column and computes no size.
        bool schreiben = true;
        bool mitBH = false;     // compute BreitePixel and HoehePixel
        bool nurNeue = false;   // ... only for files changed since letzteBerechnung
        QDate letzteBerechnung; // the day of the last size computation
        // The number of the record the walk has reached, now and then; the
        // window shows it and lets its events through.
        std::function<void(long satzNummer)> fortschritt;
        // An error stopped the walk at a record; its line is in the log and
        // the batch before it is written. The window shows the line.
        std::function<void(const QString& zeile)> fehler;
    };

    // The columns the program needs since version 9 (short name and date):
    // false when the album table lacks one.
    static bool spaltenVorhanden(jet::Database& db, const albumdb::AlbumNames& namen);
    // The statement of the row that holds the day of the last size computation.
    static QString datumBreiteHoeheAbfrage(const albumdb::AlbumNames& namen);
    // The day in that row; none when it has no row or the row no day.
    static QDate letzteBerechnung(jet::Database& db, const albumdb::AlbumNames& namen);
    // That day noted as today, after a run that computed sizes to its end.
    static void berechnungVermerken(jet::Database& db, const albumdb::AlbumNames& namen);

    // Opens the walk's recordset over the album table.
    Prüfen1Lauf(Umgebung umgebung, PrüfBericht& bericht);
    ~Prüfen1Lauf();
    Prüfen1Lauf(const Prüfen1Lauf&) = delete;
    Prüfen1Lauf& operator=(const Prüfen1Lauf&) = delete;

    // The walk's own recordset: a reset the window runs while the walk lets
    // events through replaces the grid's, not this one.
    const std::shared_ptr<jet::Recordset>& recordset() const { return m_lauf; }

    // Walks from the first record to the last, or to the first error; true
    // when it reached the end. The changes are committed however it ends.
    bool laufen();

private:
    Umgebung m_umgebung;
    PrüfBericht& m_bericht;
    std::shared_ptr<jet::Recordset> m_lauf;
};

} // namespace maintenance
