/*
 * Prepares what an insert into chosen columns needs: the field definitions, the statement text in
 * two parts, and the checks and value conversion applied to each row.
 */
#include "jet/recordsetinsertcolumns.h"
#include "jet/recordsetstmt.h"
#include "jet/recordsetvalues.h"

namespace jet::rs {

InsertColumns insertColumns(Database& db, const QString& table, const QStringList& columns) {
    checkOpen(db);
    if (db.isReadOnly())
        fail(Err::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    const TableDef def = db.tableDef(table);
    InsertColumns result;
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        const int at = def.fieldIndex(column);
        if (at < 0)
            fail(Err::ItemNotFound, QStringLiteral("Item not found in this collection."));
        const FieldDef& field = def.fields[at];
        result.fields.append(field);
        names.append(quotedName(field.name));
        marks.append(QStringLiteral("?"));
    }
    // Columns A and B give a head ending in "(A, B) VALUES ", with the names quoted, and the row
    // "(?, ?)"; joined, they make a one-row INSERT.
    result.head = QStringLiteral("INSERT INTO ") + quotedName(def.name) + QStringLiteral(" (") +
                  names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
    result.row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    return result;
}

void checkOpen(const Database& db) {
    if (!db.isOpen())
        fail(Err::ObjectNotSet, QStringLiteral("Object variable or With block variable not set."));
}

// Equal counts ensure that each placeholder gets a value from this row.
void checkRow(const Database& db, qsizetype values, qsizetype columns) {
    checkOpen(db);
    if (values != columns)
        fail(RsErr::InvalidArgument, QStringLiteral("Invalid argument."));
}

// The same two steps that setValue and Update apply to a new record, so both ways store a value
// alike.
QVariant storedValue(const QVariant& value, const FieldDef& field) {
    return storedForm(assignedValue(value, field));
}

} // namespace jet::rs
