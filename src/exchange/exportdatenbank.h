#pragma once

#include "exchange/exportlauf.h"

#include <QStringList>

namespace exchange {

class ExportQuelle;

// The columns the export writes into the album table of $vadud.mdb, in
// order, named in the album's language: the twelve standard columns after
// the marker (a new row keeps the marker's default), then the user-defined
// columns.
QStringList exportSpalten(int sprache, const QStringList& nutzerdefinierteFelder);

// Fills the export database $vadud.mdb in the program folder: empties its
// album table, then writes one row per record of the source that the date
// filter lets pass, in the source's order, with the values of the record's
// columns of the same name; a text that would be empty is stored as Null
// (except in the year and the stored name).
//
// Each row is written whole or not at all (a savepoint of its own), and rows
// are committed in batches. A row that cannot be written ends the run after
// its message; the rows before it stay. Cancel ends it after the record in
// progress. The source is walked from its first record to where the run
// ends. Nothing is asked; every failure is shown.
Ergebnis exportdatenbankFuellen(ExportQuelle& quelle, const ExportAuftrag& auftrag,
                                const Fortschritt& fortschritt);

} // namespace exchange
