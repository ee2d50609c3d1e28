/*
 * Reads fields of the current record and turns them into display text; wert absorbs missing data
 * as Null, which feldText then shows as empty.
 */
#include "viewer/datensatzwerte.h"

#include "jet/error.h"
#include "jet/recordset.h"
#include "region/region.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace viewer {

QString feldText(const QVariant& value) {
    if (value.isNull())
        return {};
    const QLocale locale;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        // QString::number ignores the locale, so 12345 gets no group separator.
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Gives the fewest digits that read back as the same double: 0.1 stays 0.1, or 0,1 in a
        // German locale.
        return locale.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return platform::shortDateText(value.toDate());
    case QMetaType::QDateTime:
        return platform::shortDateText(value.toDateTime());
    default:
        return value.toString();
    }
}

QVariant Datensatzwerte::wert(const QString& spalte) const {
    if (!m_ergebnis)
        return {};
    try {
        return m_ergebnis->value(spalte);
    } catch (const jet::JetError&) {
        // Catches every JetError, so a missing current record reads as Null too.
        return {};
    }
}

} // namespace viewer
