#include "searchdates.h"

#include <QLocale>
#include <QRegularExpression>

namespace album {

QString shortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString shortDateText(const QDate& date) {
    return QLocale().toString(date, shortDateFormat());
}

std::optional<QDate> readShortDate(const QString& text) {
    const QDate date = QLocale().toDate(text, shortDateFormat());
    // Read back only what writes back the same: this refuses the lenient
    // readings of the parser (a short year, a missing leading zero in another
    // order).
    if (!date.isValid() || shortDateText(date) != text)
        return std::nullopt;
    return date;
}

QString statementDate(const QDate& date) {
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

} // namespace album
