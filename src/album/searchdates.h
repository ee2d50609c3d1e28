#pragma once

#include <QDate>
#include <QString>

namespace album {

// The further filters' date boxes show and read dates in the short date form
// of region/region.h.

// A date as the search statement writes it between "#" signs: month, day and
// year without leading zeros ("3/1/2004").
QString statementDate(const QDate& date);

} // namespace album
