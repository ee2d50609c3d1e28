#pragma once

#include "maintenance/generierungsregeln.h"

#include <QList>
#include <QString>

#include <utility>

namespace maintenance {

// What every new record of a generation run receives, as the generation
// window's controls hold it: the window reads them into this, the run writes
// them. Columns are named as the album names them, in its language.
struct LaufWerte {
    // The four defaults, written always (an untouched box gives "").
    QString situation, ort, land, personen;
    // The colour option set, if any; the run writes it in the album's
    // language.
    generierung::Farbcode farbe = generierung::Farbcode::Keiner;
    QString kommentar; // plain text; empty writes nothing
    // The user-defined pairs (column, value) in the order of their rows;
    // a pair without a column is left out. A later pair naming the same
    // column wins.
    QList<std::pair<QString, QString>> nutzerFelder;
};

} // namespace maintenance
