#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace platform {
class DataGrid;
}

// The column widths of the album grid in the maintenance and the rename
// program. A new binding of the grid gives every column the grid's own
// default width, so a window notes the widths before it binds the grid anew
// and restores them afterwards.
//
// The window keeps the note in a hidden list of texts, lstSpaltenbreite: entry
// i is the width of grid column i in whole twips as decimal text, "0" for a
// column that was not visible. The list holds the last note until the next.
//
// None of these routines handles its errors: a missing grid column raises
// jet::JetError SubscriptOutOfRange (9), an entry that is no number
// TypeMismatch (13), both to the caller.
namespace columnwidths {

// The standard widths of the album table's 13 standard columns in twips, in
// field order: Merker, Jahr, Situation, Ort, Land, Personen, Dateiname, SWF,
// Kommentar, DateinameKurz, DDatum, BreitePixel, HoehePixel. Kommentar and
// DateinameKurz are hidden by their width alone; they stay visible columns.
inline constexpr std::array<int, 13> StandardBreiten{600, 500, 1000, 1000, 1000, 3000, 3000,
                                                     500, 0,   0,    1000, 1000, 1000};

// Gives the grid the font its standard widths were chosen for: they hold
// their texts (a year in 500 twips) in a narrow 8-point font, and this
// system's wider sans serif fits them only at 7.5 points.
void StandardSchrift(platform::DataGrid& grid);

// Gives the grid's columns 0 to 12 their standard widths and refreshes the
// grid; columns from 13 on (user-defined ones) keep theirs. A grid with fewer
// than 13 columns fails before any width changes.
void StandardSpaltenbreiten(platform::DataGrid& grid);

// Notes the width of every column of the grid in lstSpaltenbreite (cleared
// first).
void SpaltenbreiteMerken(const platform::DataGrid& grid, QStringList& lstSpaltenbreite);

// Gives column i of the grid the width of entry i, for every entry in order;
// visibility is not touched, so a column noted "0" gets width 0 and stays as
// visible or invisible as it is. Columns behind the last entry keep their
// widths. When the list has more entries than the grid has columns, the
// widths of the existing columns are set and then the first missing column
// fails.
void SpaltenbreiteWiederherstellen(platform::DataGrid& grid, const QStringList& lstSpaltenbreite);

// A width as it is noted: the twips as a single-precision number, rounded to
// the nearest whole number with halves to the even neighbour ("1234" for
// 1234.5, "1236" for 1235.5).
QString BreiteAlsText(double twips);

} // namespace columnwidths
