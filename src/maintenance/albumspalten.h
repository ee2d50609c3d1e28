#pragma once

#include "albumdb/albumschema.h"

#include <QString>

namespace maintenance {

// The album table's standard columns that the checks name, by their place
// among AlbumNames::standardColumns(), so that the checks' statements take
// every table and column name from the album's names in its language.
enum class Spalte {
    Merker = 0,
    Jahr = 1,
    Situation = 2,
    Ort = 3,
    Land = 4,
    Personen = 5,
    Dateiname = 6,
    SWF = 7,
    Kommentar = 8,
    DateinameKurz = 9,
    Datum = 10,
    BreitePixel = 11,
    HoehePixel = 12,
};

inline QString spalte(const album::AlbumNames& namen, Spalte welche) {
    return namen.standardColumns().at(int(welche));
}

} // namespace maintenance
