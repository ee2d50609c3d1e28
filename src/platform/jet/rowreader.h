#pragma once

#include "jet/database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace jet {

// The first column of every row of a SELECT, read at once as text, in the
// order the statement gives them (a null value as an empty text): a scratch
// table's keys read in full without a recordset's bookkeeping per row. The
// failure injector is asked once.
// Throws JetError: ObjectNotSet on a closed database, InvalidOperation for a
// statement that is no SELECT, and what opening a recordset on it throws
// (NoSuchTable 3078, TooFewParameters 3061, ...).
QStringList readTexts(Database& db, const QString& jetSelect);

// The first column of every row of a SELECT as a recordset's value(0) gives
// it, turned into text (a whole number as its digits), Null values left out,
// in the order the statement gives them: a column's distinct values read in
// full without a recordset's rows. meanwhile, when given, is called every
// few thousand rows while the statement is open; it must not change the
// database. Throws JetError as readTexts does.
QStringList readValueTexts(Database& db, const QString& jetSelect,
                           const std::function<void()>& meanwhile = {});

} // namespace jet
