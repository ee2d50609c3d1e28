#pragma once

// Internal to the recordsets: values between the engine's storage (ISO date texts, -1/0) and the
// typed values a recordset hands out.

#include "jet/database.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace jet::rs {

// The DAO type that suits a value of an expression column.
int fieldTypeOfValue(const QVariant& raw);

// A stored value as the recordset hands it out for a field of the type:
// Yes/No as -1/0, dates as QDate or QDateTime.
QVariant fieldValue(const QVariant& raw, int fieldType);

// A date in the form the engine stores a day ("yyyy-MM-dd", ASCII digits),
// from its UTF-8 bytes; an invalid date for any other text.
QDate storedDate(const char* utf8, int size);

// A value given for a field in the form the engine stores it. Throws JetError
// ConversionError when the value cannot be one of the field's type.
QVariant storageValue(const QVariant& value, const FieldDef& field);

// A value assigned to a field (setValue), as the record being edited then
// holds it: converted to the field's type and stored form, and handed out as
// the field's type again. Throws JetError ConversionError as storageValue,
// and FieldTooSmall for a text longer than the field (the engine refuses it
// when it is assigned, before Update).
QVariant assignedValue(const QVariant& value, const FieldDef& field);
// The length check of assignedValue on a value in stored form.
void checkLength(const QVariant& stored, const FieldDef& field);

// A value handed out by the recordset back in stored form (for comparing it
// in a criterion).
QVariant storedForm(const QVariant& value);

} // namespace jet::rs
