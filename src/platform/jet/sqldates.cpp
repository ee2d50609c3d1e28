/*
 * Gives SQLite Jet's date functions and Format. registerDateFunctions hands SQLite a table of
 * callbacks; those that read a date do so through dateOf, work on a QDateTime and return a whole
 * number or text, with stored dates written by isoText. isoText writes the two shapes that
 * storedDate recognises, so the two must change together. A callback that returns without setting
 * a result yields Null, which is how Null arguments pass through.
 */
#include "jet/sqldates.h"

#include "jet/sqltokenizer.h"

#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>

namespace jet::sql {

namespace {

// Day 0 of Jet's count: 1 is 31 Dec 1899, and 1.5 is noon on that day.
const QDate dayZero(1899, 12, 30);

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, as the UTF-8 array dies when this returns.
void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// The date argument of a date function; false (with the error set) when the
// value is no date. A Null argument gives Null.
bool dateArgument(sqlite3_context* ctx, sqlite3_value* v, QDateTime& dt) {
    // No result is set, so SQLite's default, Null, stands. Callers just return on false and need
    // not tell this case from the error below.
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    dt = dateOf(v);
    if (!dt.isValid()) {
        sqlite3_result_error(ctx, "Data type mismatch in criteria expression.", -1);
        return false;
    }
    return true;
}

enum class Part { Year, Month, Day, Hour, Minute, Second };

// The part is a template argument, so each one gets its own callback with the plain signature
// SQLite calls.
template <Part P> void partFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDateTime dt;
    if (!dateArgument(ctx, argv[0], dt))
        return;
    int v = 0;
    switch (P) {
    case Part::Year:
        v = dt.date().year();
        break;
    case Part::Month:
        v = dt.date().month();
        break;
    case Part::Day:
        v = dt.date().day();
        break;
    case Part::Hour:
        v = dt.time().hour();
        break;
    case Part::Minute:
        v = dt.time().minute();
        break;
    case Part::Second:
        v = dt.time().second();
        break;
    }
    sqlite3_result_int(ctx, v);
}

// Weekday(d[, first]): 1 for the first day of the week, Sunday unless told.
void weekdayFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QDateTime dt;
    if (!dateArgument(ctx, argv[0], dt))
        return;
    // A Null first day reads as 0 here, and 0 is taken as Sunday, like a missing argument.
    int first = argc == 2 ? sqlite3_value_int(argv[1]) : 1;
    if (first == 0)
        first = 1;
    if (first < 1 || first > 7)
        return sqlite3_result_error(ctx, "Invalid procedure call", -1);
    const int fromSunday = dt.date().dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    // Adding 7 keeps the remainder from going negative. With first = 2 (Monday), a Sunday gives (1
    // - 2 + 7) % 7 + 1 = 7.
    sqlite3_result_int(ctx, (fromSunday - first + 7) % 7 + 1);
}

void nowFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    // One clock reading serves both date and time, so they cannot straddle midnight. Milliseconds
    // are cut because isoText compares with 00:00:00 exactly: half a second past midnight would
    // otherwise be written with a time.
    const QDateTime now = QDateTime::currentDateTime();
    resultText(ctx, isoText(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(),
                                                        now.time().second()))));
}

void dateFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, isoText(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

void timeFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    const QTime t = QTime::currentTime();
    // A time alone is stored on day zero: 14:05:09 becomes "1899-12-30 14:05:09".
    resultText(ctx, isoText(QDateTime(dayZero, QTime(t.hour(), t.minute(), t.second()))));
}

void datevalueFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDateTime dt;
    if (dateArgument(ctx, argv[0], dt))
        resultText(ctx, isoText(QDateTime(dt.date(), QTime(0, 0))));
}

// DateSerial(y, m, d): months and days beyond their range roll over.
void dateserialFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    for (int i = 0; i < 3; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return;
    int year = sqlite3_value_int(argv[0]);
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Starting from 1 January, addMonths lands on the first of a month and never has to shorten
    // the day. DateSerial(2024, 14, 0) goes 13 months on to 1 Feb 2025, then a day back to 31 Jan
    // 2025.
    const QDate d = QDate(year, 1, 1)
                        .addMonths(sqlite3_value_int(argv[1]) - 1)
                        .addDays(sqlite3_value_int(argv[2]) - 1);
    // Tested after the roll-over, since months and days can carry a good year out of range.
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        return sqlite3_result_error(ctx, "Invalid procedure call", -1);
    resultText(ctx, isoText(QDateTime(d, QTime(0, 0))));
}

// ---- Format --------------------------------------------------------------

QString formatDate(const QDateTime& dt, const QString& format) {
    // Only the named formats are compared trimmed; the loop below walks format itself, so outer
    // spaces reach the output.
    const QString f = format.trimmed();
    const QLocale locale;
    if (f.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0 || f.isEmpty())
        return dt.time() == QTime(0, 0) ? locale.toString(dt.date(), QLocale::ShortFormat)
                                        : locale.toString(dt, QLocale::ShortFormat);
    if (f.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        return locale.toString(dt.date(), QLocale::ShortFormat);
    if (f.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        return locale.toString(dt.date(), QLocale::LongFormat);
    if (f.compare(QLatin1String("Short Time"), Qt::CaseInsensitive) == 0)
        return dt.time().toString(QStringLiteral("HH:mm"));
    if (f.compare(QLatin1String("Long Time"), Qt::CaseInsensitive) == 0)
        return dt.time().toString(QStringLiteral("HH:mm:ss"));
    QString out;
    // Decides whether m or mm means minutes or the month. It survives separators, quoted text and
    // escapes but no other letter: in "hh:mm dd/mm" the first mm is minutes, the second the month.
    bool afterHour = false;
    const qsizetype n = format.size();
    // Length of the run of c from i, in either case. As c is format[i] lowered, it is at least 1
    // and the loop always advances.
    auto run = [&](qsizetype i, QChar c) {
        qsizetype j = i;
        while (j < n && format[j].toLower() == c)
            ++j;
        return j - i;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i].toLower();
        if (format[i] == u'"') {
            // An unclosed quote makes the rest of the format literal text.
            const qsizetype close = format.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (format[i] == u'\\' && i + 1 < n) {
            out += format[i + 1];
            i += 2;
            continue;
        }
        // Tried before the runs, where the M would be read as a month or minutes. The first
        // letter's case sets the output's.
        if (format.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool pm = dt.time().hour() >= 12;
            const QString s = pm ? QStringLiteral("PM") : QStringLiteral("AM");
            out += format[i].isUpper() ? s : s.toLower();
            i += 5;
            continue;
        }
        const qsizetype len = run(i, c);
        // On 1 Feb 2024, y gives 32 (the day of the year), yy gives 24, and yyy or longer gives
        // 2024.
        if (c == u'y') {
            if (len >= 3)
                out += QString::number(dt.date().year()).rightJustified(4, u'0');
            else if (len == 2)
                out += QString::number(dt.date().year() % 100).rightJustified(2, u'0');
            else
                out += QString::number(dt.date().dayOfYear());
        } else if (c == u'm' && afterHour && len <= 2) {
            out += QString::number(dt.time().minute()).rightJustified(int(len), u'0');
        } else if (c == u'm') {
            if (len >= 4)
                out += locale.monthName(dt.date().month(), QLocale::LongFormat);
            else if (len == 3)
                out += locale.monthName(dt.date().month(), QLocale::ShortFormat);
            else
                out += QString::number(dt.date().month()).rightJustified(int(len), u'0');
        } else if (c == u'd') {
            if (len >= 4)
                out += locale.dayName(dt.date().dayOfWeek(), QLocale::LongFormat);
            else if (len == 3)
                out += locale.dayName(dt.date().dayOfWeek(), QLocale::ShortFormat);
            else
                out += QString::number(dt.date().day()).rightJustified(int(len), u'0');
        } else if (c == u'h') {
            out += QString::number(dt.time().hour())
                       .rightJustified(int(qMin<qsizetype>(len, 2)), u'0');
        } else if (c == u'n') {
            out += QString::number(dt.time().minute())
                       .rightJustified(int(qMin<qsizetype>(len, 2)), u'0');
        } else if (c == u's') {
            out += QString::number(dt.time().second())
                       .rightJustified(int(qMin<qsizetype>(len, 2)), u'0');
        } else if (c == u'q') {
            // August gives (8 - 1) / 3 + 1 = 3.
            out += QString::number((dt.date().month() - 1) / 3 + 1);
        } else {
            out += format.mid(i, len);
        }
        afterHour = c == u'h' || (afterHour && !c.isLetter());
        i += len;
    }
    return out;
}

// Numbers: 0 stands for a digit always shown, # for one shown when there,
// "." for the decimal point, "," for thousands.
QString formatNumber(double v, const QString& format) {
    const QString f = format.trimmed();
    if (f.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return QString::number(v, 'f', 2);
    if (f.compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0)
        return QString::number(v * 100, 'f', 2) + u'%';
    if (f.isEmpty() || f.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return QString::number(v, 'g', 15);
    // "#,##0.00" splits into "#,##0" and "00": 2 decimals and at least 1 whole digit. 1234.5 is
    // printed as 1234.50 and leaves as 1,234.50.
    const qsizetype point = f.indexOf(u'.');
    const QString whole = point < 0 ? f : f.left(point);
    const QString fraction = point < 0 ? QString() : f.mid(point + 1);
    const int decimals = int(fraction.count(u'0') + fraction.count(u'#'));
    const int minWhole = int(whole.count(u'0'));
    QString s = QString::number(std::fabs(v), 'f', decimals);
    qsizetype dot = s.indexOf(u'.');
    QString intPart = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    // With no 0 before the point, a lone zero is left out: 0.5 under "#.##" gives .5.
    if (intPart == QLatin1String("0") && minWhole == 0)
        intPart.clear();
    // Padding precedes grouping so that added zeros are grouped too: 7 under "0,000" becomes 0007,
    // then 0,007.
    intPart = intPart.rightJustified(minWhole, u'0');
    if (whole.contains(u',')) {
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    }
    const int minFraction = int(fraction.count(u'0'));
    // Trailing zeros go only where # asked for the digit: 1.5 under "0.0##" is printed as 1.500
    // and cut to 1.5.
    while (frac.size() > minFraction && frac.endsWith(u'0'))
        frac.chop(1);
    QString out = intPart;
    if (!frac.isEmpty())
        out += u'.' + frac;
    // A value that rounds to zero gets no minus sign: -0.001 under "0.00" gives 0.00.
    if (v < 0 && out.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        out.prepend(u'-');
    return out;
}

void formatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const QString format =
        argc == 2 && sqlite3_value_type(argv[1]) != SQLITE_NULL
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])))
            : QString();
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        resultText(ctx, formatNumber(sqlite3_value_double(argv[0]), format));
        return;
    }
    const QDateTime dt = dateOf(argv[0]);
    if (dt.isValid()) {
        resultText(ctx, formatDate(dt, format));
        return;
    }
    // Text that is no date, and a blob, come back unchanged instead of raising an error.
    sqlite3_result_value(ctx, argv[0]);
}

int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// The stored forms "yyyy-mm-dd" and "yyyy-mm-dd hh:mm:ss" read without a
// regular expression: date functions run once per row.
QDateTime storedDate(const char* p, int n) {
    // The length is tested first, so the fixed positions read below lie inside the text.
    if ((n != 10 && n != 19) || p[4] != '-' || p[7] != '-')
        return {};
    const QDate date(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    if (!date.isValid())
        return {};
    if (n == 10)
        return QDateTime(date, QTime(0, 0));
    if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
        return {};
    const QTime time(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2));
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

// Midnight counts as no time of day, so a bare date and the same date at 00:00 share one text.
// Fixed-width fields, largest first, make four-digit years sort as text in date order.
QString isoText(const QDateTime& dt) {
    QString s = dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (dt.time() != QTime(0, 0))
        s += dt.time().toString(QStringLiteral(" HH:mm:ss"));
    return s;
}

QDateTime dateOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(value);
        // 1.75 is day 1 plus 64800 seconds, so 31 Dec 1899 18:00. A fraction that rounds up to
        // 86400 seconds carries into the next day through addSecs.
        const double whole = std::floor(days);
        const qint64 seconds = qint64(std::llround((days - whole) * 86400.0));
        return QDateTime(dayZero.addDays(qint64(whole)), QTime(0, 0)).addSecs(seconds);
    }
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int bytes = sqlite3_value_bytes(value);
        const QDateTime stored = storedDate(text, bytes);
        if (stored.isValid())
            return stored;
        // Reached by other shapes and by impossible dates such as 2024-02-30.
        return jetDateTime(QString::fromUtf8(text, bytes));
    }
    default:
        return {};
    }
}

void registerDateFunctions(sqlite3* db) {
    // Deterministic lets SQLite reuse a result for the same arguments, so the three functions that
    // read the clock must go without it.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct F {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        int flags;
    };
    // SQLite picks an entry by name and argument count, so a function with an optional argument is
    // listed twice.
    const F functions[] = {
        {"jet_year", 1, partFunction<Part::Year>, pure},
        {"jet_month", 1, partFunction<Part::Month>, pure},
        {"jet_day", 1, partFunction<Part::Day>, pure},
        {"jet_hour", 1, partFunction<Part::Hour>, pure},
        {"jet_minute", 1, partFunction<Part::Minute>, pure},
        {"jet_second", 1, partFunction<Part::Second>, pure},
        {"jet_weekday", 1, weekdayFunction, pure},
        {"jet_weekday", 2, weekdayFunction, pure},
        {"jet_datevalue", 1, datevalueFunction, pure},
        {"jet_dateserial", 3, dateserialFunction, pure},
        {"jet_format", 1, formatFunction, pure},
        {"jet_format", 2, formatFunction, pure},
        {"jet_now", 0, nowFunction, SQLITE_UTF8},
        {"jet_date", 0, dateFunction, SQLITE_UTF8},
        {"jet_time", 0, timeFunction, SQLITE_UTF8},
    };
    for (const F& f : functions)
        sqlite3_create_function_v2(db, f.name, f.args, f.flags, nullptr, f.fn, nullptr, nullptr,
                                   nullptr);
}

} // namespace jet::sql
