/*
 * Turns a field value into cell text in two forms: one that editing starts from, and one for
 * display that handles dates itself and passes every other value through the first before
 * flattening its line breaks.
 */
#include "datagridtext.h"

#include "region/region.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform {

QString gridText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime stamp = value.toDateTime();
        if (stamp.time() == QTime(0, 0))
            return stamp.date().toString(Qt::ISODate);
        return stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3, not
        // 0.30000000000000004. From 1e15 upwards the text takes exponent form.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

QString gridDisplayText(const QVariant& value) {
    if (!value.isNull()) {
        if (value.typeId() == QMetaType::QDate)
            return shortDateText(value.toDate());
        if (value.typeId() == QMetaType::QDateTime)
            return shortDateText(value.toDateTime());
    }
    QString text = gridText(value);
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        // The pair must go first: "a\r\nb" becomes "a b", whereas replacing the single characters
        // first would leave two blanks.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return text;
}

} // namespace platform
