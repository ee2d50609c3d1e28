#pragma once

#include <QDateTime>

struct sqlite3;
struct sqlite3_value;

namespace jet::sql {

// A date value as the engine stores it (ISO text, a date literal's text) or
// as Jet counts it (days since 30 Dec 1899); invalid when it is neither.
QDateTime dateOf(sqlite3_value* value);

// The stored form of a date: "yyyy-mm-dd", with " hh:mm:ss" when there is a
// time of day.
QString isoText(const QDateTime& dt);

// Year, Month, Day, Hour, Minute, Second, Weekday, Now, Date, Time,
// DateValue, DateSerial and Format.
void registerDateFunctions(sqlite3* db);

} // namespace jet::sql
