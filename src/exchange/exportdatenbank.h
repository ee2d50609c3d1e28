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

// Records per statement where the source is read by key. The window's events
// and the cancel button are looked at after each batch, so a cancel takes
// effect within a few rows, as a look after every row would give; a batch
// of a few rows still costs the engine much less than a statement per row.
constexpr long FüllStapel = 8;

// Fills the export database $vadud.mdb in the program folder: empties its
// album table, then writes one row per record of the source that the date
// filter lets pass, in the source's order, with the values of the record's
// columns of the same name; a text that would be empty is stored as Null
// (except in the year and the stored name).
//
// The rows are written in one transaction, each whole or not at all. A row
// that cannot be written ends the run after its message; the rows before it
// stay. A source read by key (the current result of a search, the marked
// records) is copied in batches of FüllStapel records, one statement each;
// a batch that fails is written again record by record, which finds the
// failing row. Cancel ends the run after the batch (or, from any other
// source, the record) in progress. The source is left where a walk from its
// first record to where the run ended leaves it. Nothing is asked; every
// failure is shown.
Ergebnis exportdatenbankFüllen(ExportQuelle& quelle, const ExportAuftrag& auftrag,
                               const Fortschritt& fortschritt);

} // namespace exchange
