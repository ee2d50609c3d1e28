/*
 * Turns a date into month/day/year text for a statement's date literal.
 */
#include "searchdates.h"

namespace album {

QString statementDate(const QDate& date) {
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

} // namespace album
