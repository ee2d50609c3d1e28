#pragma once

#include "jet/database.h"

#include <QString>
#include <QStringList>

namespace jet {

// The first column of every row of a SELECT, read at once as text, in the
// order the statement gives them (a null value as an empty text): a scratch
// table's keys read in full without a recordset's bookkeeping per row. The
// failure injector is asked once.
// Throws JetError: ObjectNotSet on a closed database, InvalidOperation for a
// statement that is no SELECT, and what opening a recordset on it throws
// (NoSuchTable 3078, TooFewParameters 3061, ...).
QStringList readTexts(Database& db, const QString& jetSelect);

} // namespace jet
