#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace album {

// The short date form of the further filters' date boxes: the system's short
// date format with a four-digit year ("dd.MM.yyyy" in German, "M/d/yyyy" in
// US English), so that no year is ever guessed from two digits.
QString shortDateFormat();
QString shortDateText(const QDate& date);
// A date box's text read back: only a text that is exactly a date in the
// short date form; anything else (another form, another order, a two-digit
// year, "Beliebig") gives no date rather than a wrong one.
std::optional<QDate> readShortDate(const QString& text);

// A date as the search statement writes it between "#" signs: month, day and
// year without leading zeros ("3/1/2004").
QString statementDate(const QDate& date);

} // namespace album
