#pragma once

#include "exchange/exportlauf.h"

#include <QString>

namespace exchange {

class ExportQuelle;

// Copies the files of the source's records into the target folder, each to
// the path it has below the program folder (+:\2004\a.jpg to
// <ziel>/2004/a.jpg), making the folders it needs and replacing a file of
// the same name there; files the date filter does not let pass are left
// out. The copies reach the disk together at the end.
//
// A stored name is outside input: it must begin with "+:\", hold no ".."
// and no drive, and lead to a file inside the program folder and to a
// target inside the target folder. A record whose name breaks this, or
// whose file cannot be copied, is reported by name, and the user skips it
// or stops the copy. Cancel ends the copy after the record in progress.
// The marked records' copy says so when no record is marked.
Ergebnis dateienKopieren(ExportQuelle& quelle, const QString& zielVerzeichnis,
                         const ExportAuftrag& auftrag, const Fortschritt& fortschritt);

} // namespace exchange
