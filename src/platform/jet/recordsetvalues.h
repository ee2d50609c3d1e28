#pragma once

// Internal to the recordsets: values between the engine's storage (ISO date texts, -1/0) and the
// typed values a recordset hands out.

#include "jet/database.h"

#include <QString>
#include <QVariant>

namespace jet::rs {

// The DAO type that suits a value of an expression column.
int fieldTypeOfValue(const QVariant& raw);

// A stored value as the recordset hands it out for a field of the type:
// Yes/No as -1/0, dates as QDate or QDateTime.
QVariant fieldValue(const QVariant& raw, int fieldType);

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
