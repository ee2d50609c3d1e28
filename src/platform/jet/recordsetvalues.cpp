/*
 * Converts values between what a caller gives, what the database stores and what a recordset hands
 * out. storageValue picks a conversion by the field's type and leaves the parsing, rounding and
 * range checks to the local helpers, which throw a JetError for a value they refuse. fieldValue
 * goes the other way and does not throw for a text it cannot read as a date. assignedValue runs
 * both with checkLength between them, so an assigned value looks as if it had been stored and read
 * again. The functions share no state.
 */
#include "jet/recordsetvalues.h"

#include "jet/recordsetstmt.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace jet::rs {

namespace {

constexpr long Overflow = 3349;

[[noreturn]] void failConversion() {
    fail(RsErr::ConversionError, QStringLiteral("Data type conversion error."));
}

[[noreturn]] void failTooLong() {
    fail(Err::FieldTooSmall,
         QStringLiteral("The field is too small to accept the amount of data you attempted to "
                        "add. Try inserting or pasting less data."));
}

// Characters as the engine counts them: a surrogate pair is one.
qint64 characters(const QString& text) {
    qint64 pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        // Only a high surrogate directly followed by a low one is a pair; a lone surrogate counts
        // as a character. The letter a and one pair are 3 code units, so 3 - 1 = 2 characters.
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    }
    return text.size() - pairs;
}

[[noreturn]] void failOverflow() {
    fail(Overflow, QStringLiteral("Numeric field overflow."));
}

// The separators decide the order of day and month: "3.4.2024" is 3 April, "3/4/2024" is 4 March.
// The text has to match a format as a whole, so one with a time after the date gives an invalid
// date here.
QDate parseDate(const QString& text) {
    for (const char* format : {"yyyy-MM-dd", "d.M.yyyy", "M/d/yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return QDate();
}

char16_t unit(QChar c) {
    return c.unicode();
}
char16_t unit(char c) {
    // By way of unsigned char, as a plain char may be signed: the byte 0xC3 becomes 0x00C3 and is
    // not sign-extended.
    return char16_t(static_cast<unsigned char>(c));
}

// "yyyy-MM-dd" in ASCII digits, as dates are stored; an invalid date for
// any other text (a QString or UTF-8 bytes).
template <typename Text> QDate plainIsoDate(const Text& text, qsizetype size) {
    const auto digits = [&text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = unit(text[i]);
            // -1 marks a part that holds anything but digits; a part made of digits is 0 or more.
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    // The size is compared first, so no character is read from a shorter text or from a null
    // pointer with size 0.
    if (size != 10 || unit(text[4]) != u'-' || unit(text[7]) != u'-')
        return QDate();
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return QDate();
    // QDate checks the calendar: "2024-02-30" passes the digit tests and still gives an invalid
    // date.
    return QDate(year, month, day);
}

QDateTime parseDateTime(const QString& text) {
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                               "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm", "M/d/yyyy H:mm:ss"}) {
        const QDateTime dateTime = QDateTime::fromString(text, QLatin1String(format));
        if (dateTime.isValid())
            return dateTime;
    }
    return QDateTime();
}

QString isoText(const QDateTime& dateTime) {
    // A date without time is stored as the date alone, as a #date# literal is,
    // so that both compare equal.
    if (dateTime.time() == QTime(0, 0))
        return dateTime.date().toString(Qt::ISODate);
    // Whole seconds are stored; a fraction is cut off, not rounded.
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A true Bool counts as -1, as Yes/No fields store it. Blank text is a conversion error here,
// which is why storageValue turns it into null before it calls this.
double numberOf(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // The form with a decimal point goes first and the default locale's second. With a German
        // locale "1,5" fails here and is read as 1.5 below, while "1.234" is already taken here as
        // 1.234 and never as 1234.
        double number = text.toDouble(&ok);
        if (!ok)
            number = QLocale().toDouble(text, &ok);
        if (!ok)
            failConversion();
        return number;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        failConversion();
    return number;
}

// Integer types are compared as they are, without a detour through double, which could lose digits
// of a large value. Everything else goes through numberOf and is rounded before the range is
// checked, both limits included: for a Byte, 255.4 becomes 255 and is taken, 255.5 becomes 256 and
// overflows.
QVariant wholeNumber(const QVariant& value, qint64 low, qint64 high) {
    qint64 number = 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        number = value.toLongLong();
        break;
    default: {
        const double real = numberOf(value);
        // Tested before llround, whose result is unspecified for a value that does not fit; 9e18
        // lies just below the qint64 limit of about 9.22e18. Texts such as "inf" and "nan" can get
        // through numberOf and end here.
        if (!std::isfinite(real) || std::fabs(real) > 9e18)
            failOverflow();
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        number = std::llround(real);
    }
    }
    if (number < low || number > high)
        failOverflow();
    return QVariant(number);
}

// Words are compared trimmed and in lower case. Any other text has to be a number, so "2" gives
// -1, "0" gives 0 and an unknown word is a conversion error.
QVariant yesNo(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        for (const char* yes : {"true", "wahr", "yes", "ja", "on"}) {
            if (text == QLatin1String(yes))
                return QVariant(qint64(-1));
        }
        for (const char* no : {"false", "falsch", "no", "nein", "off"}) {
            if (text == QLatin1String(no))
                return QVariant(qint64(0));
        }
    }
    return QVariant(qint64(numberOf(value) != 0 ? -1 : 0));
}

// Takes dates and texts only; a number is a conversion error. "6.5.2024" is stored as
// "2024-05-06", and so is "6.5.2024 0:00", as isoText leaves midnight out.
QVariant dateStorage(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return isoText(value.toDateTime());
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        const QDate date = parseDate(text);
        if (date.isValid())
            return date.toString(Qt::ISODate);
        const QDateTime dateTime = parseDateTime(text);
        if (dateTime.isValid())
            return isoText(dateTime);
        failConversion();
    }
    default:
        failConversion();
    }
}

} // namespace

// A null value counts as Text, and so does a stored date, which is plain text in a raw value.
int fieldTypeOfValue(const QVariant& raw) {
    switch (raw.typeId()) {
    case QMetaType::LongLong:
        return FieldType::Long;
    case QMetaType::Double:
        return FieldType::Double;
    case QMetaType::QByteArray:
        return FieldType::LongBinary;
    default:
        return FieldType::Text;
    }
}

QVariant fieldValue(const QVariant& raw, int fieldType) {
    if (raw.isNull())
        return QVariant();
    // Any integer other than 0 is handed out as -1, so a stored 1 also reads as Yes.
    if (fieldType == FieldType::Boolean && raw.typeId() == QMetaType::LongLong)
        return QVariant(qint64(raw.toLongLong() != 0 ? -1 : 0));
    if (fieldType == FieldType::Date && raw.typeId() == QMetaType::QString) {
        const QString text = raw.toString();
        if (text.size() == 10) {
            // Every read of a date column comes here: the stored form is
            // taken apart by hand, other texts go through Qt's parser.
            if (const QDate date = plainIsoDate(text, text.size()); date.isValid())
                return date;
            const QDate date = QDate::fromString(text, Qt::ISODate);
            if (date.isValid())
                return date;
        } else {
            const QDateTime dateTime = parseDateTime(text);
            if (dateTime.isValid())
                return dateTime;
        }
    }
    // A date text that none of the parsers can read is handed out as the text it is, not as null
    // or an error.
    return raw;
}

QDate storedDate(const char* utf8, int size) {
    return plainIsoDate(utf8, size);
}

QVariant storageValue(const QVariant& value, const FieldDef& field) {
    if (value.isNull() || !value.isValid())
        return QVariant();
    // Blank text means null for the number, date and Yes/No types. Text fields keep it as given,
    // blanks included.
    const bool emptyText =
        value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    switch (field.type) {
    case FieldType::Boolean:
        return emptyText ? QVariant() : yesNo(value);
    case FieldType::Byte:
        return emptyText ? QVariant() : wholeNumber(value, 0, 255);
    case FieldType::Integer:
        return emptyText ? QVariant() : wholeNumber(value, -32768, 32767);
    case FieldType::Long:
        return emptyText ? QVariant()
                         : wholeNumber(value, std::numeric_limits<qint32>::min(),
                                       std::numeric_limits<qint32>::max());
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
        // Unlike the whole number types, these three get no range check and no rounding.
        return emptyText ? QVariant() : QVariant(numberOf(value));
    case FieldType::Date:
        return emptyText ? QVariant() : dateStorage(value);
    case FieldType::LongBinary:
        return value.toByteArray();
    // Text and the types not named above are stored as text, whose form depends on the type of the
    // value given.
    default:
        break;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return isoText(value.toDateTime());
    case QMetaType::Bool:
        return QString::number(value.toBool() ? -1 : 0);
    default:
        return value.toString();
    }
}

void checkLength(const QVariant& stored, const FieldDef& field) {
    // Never more characters than code units: only a long text is counted.
    if (field.type == FieldType::Text && field.size > 0 && stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        // With a size of 5, four letters and one surrogate pair are 6 code units but 5 characters,
        // and fit.
        if (text.size() > field.size && characters(text) > field.size)
            failTooLong();
    }
}

// The length is checked on the stored form, after the conversion. For a date field "6.5.2024"
// becomes "2024-05-06" and then a QDate; for a Byte 12.6 becomes 13.
QVariant assignedValue(const QVariant& value, const FieldDef& field) {
    const QVariant stored = storageValue(value, field);
    checkLength(stored, field);
    return fieldValue(stored, field.type);
}

// Needs no field, as only dates differ between the two forms. The ISO texts of four-digit years
// sort in the order of time, and a day alone sorts before the same day with a time.
QVariant storedForm(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return isoText(value.toDateTime());
    default:
        return value;
    }
}

} // namespace jet::rs
