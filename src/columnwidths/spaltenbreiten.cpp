/*
 * Sets, notes and restores the column widths of a grid, with the note held as a list of texts
 * whose position is the column number. SpaltenbreiteMerken writes each width through
 * BreiteAlsText, and SpaltenbreiteWiederherstellen reads the texts back as numbers. Both routines
 * that set widths check the column first and throw to the caller.
 */
#include "columnwidths/spaltenbreiten.h"

#include "grid/datagrid.h"
#include "jet/error.h"

#include <QFont>

#include <cmath>

namespace columnwidths {
namespace {

// The grid's Columns(i) of a column it does not have.
void prüfeSpalte(const platform::DataGrid& grid, int spalte) {
    if (spalte >= grid.columnCount())
        throw jet::JetError(jet::Err::SubscriptOutOfRange,
                            QStringLiteral("Subscript out of range (column %1 of %2)")
                                .arg(spalte)
                                .arg(grid.columnCount()));
}

} // namespace

// Narrowing to float comes before rounding and can decide the result: 1234.50001 becomes 1234.5 as
// a float and so gives "1234", where the double would round to 1235.
QString BreiteAlsText(double twips) {
    // std::nearbyint rounds as the current rounding mode says, which is to
    // the nearest with halves to even unless someone changed it.
    return QString::number(qint64(std::nearbyint(float(twips))));
}

void StandardSchrift(platform::DataGrid& grid) {
    QFont schrift = grid.font();
    schrift.setPointSizeF(7.5);
    grid.setFont(schrift);
}

void StandardSpaltenbreiten(platform::DataGrid& grid) {
    // Every column is taken before any width changes.
    for (int spalte = 0; spalte < int(StandardBreiten.size()); ++spalte)
        prüfeSpalte(grid, spalte);
    for (int spalte = 0; spalte < int(StandardBreiten.size()); ++spalte)
        grid.setColumnWidth(spalte, StandardBreiten[spalte]);
    grid.Refresh();
}

void SpaltenbreiteMerken(const platform::DataGrid& grid, QStringList& lstSpaltenbreite) {
    // Entry i must stand for column i, so old entries go first and hidden columns get an entry
    // too.
    lstSpaltenbreite.clear();
    for (int spalte = 0; spalte < grid.columnCount(); ++spalte) {
        lstSpaltenbreite << (grid.columnVisible(spalte) ? BreiteAlsText(grid.columnWidth(spalte))
                                                        : QStringLiteral("0"));
    }
}

void SpaltenbreiteWiederherstellen(platform::DataGrid& grid, const QStringList& lstSpaltenbreite) {
    // Unlike in StandardSpaltenbreiten, checking and setting alternate: if entry 2 is no number,
    // columns 0 and 1 already have their new widths when the error is thrown. Spaces around a
    // number are accepted, an empty text is not.
    for (int spalte = 0; spalte < lstSpaltenbreite.size(); ++spalte) {
        prüfeSpalte(grid, spalte);
        bool zahl = false;
        const double twips = lstSpaltenbreite[spalte].trimmed().toDouble(&zahl);
        if (!zahl)
            throw jet::JetError(jet::Err::TypeMismatch,
                                QStringLiteral("Type mismatch (width '%1' of column %2)")
                                    .arg(lstSpaltenbreite[spalte])
                                    .arg(spalte));
        grid.setColumnWidth(spalte, twips);
    }
}

} // namespace columnwidths
