#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// The regional and language settings of the programs.
//
// Dates are shown and read in the short date form of the default locale
// (QLocale()), which useLanguage settles once at start.
namespace platform {

// The locale whose forms the programs show: the system's, or, where the
// system names none (the C or POSIX locale), the one of the program's
// language: German (Germany) or English (United States).
QLocale displayLocale(const QLocale& system, QLocale::Language language);

// Makes language the language of Qt's own texts (the standard buttons of
// message boxes, the texts of the file dialogs) from Qt's translations, and
// displayLocale(system, language) the default locale. Called once the
// program knows its language; calling it again replaces both. Returns false
// when Qt has no translation for the language here (Qt's texts then stay
// English).
bool useLanguage(QLocale::Language language);

// The default locale's short date form with a four-digit year ("dd.MM.yyyy"
// in German, "M/d/yyyy" in US English), so that no year is ever guessed from
// two digits.
QString shortDateFormat();
QString shortDateText(const QDate& date);
// A point in time: its date in the short form, followed by the time
// ("hh:mm:ss") unless it is midnight.
QString shortDateText(const QDateTime& dateTime);
// A text read back as a date: only a text that is exactly a date in the short
// form; anything else (another form, another order, a two-digit year, a word)
// gives no date rather than a wrong one.
std::optional<QDate> readShortDate(const QString& text);

} // namespace platform
