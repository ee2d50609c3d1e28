#include "jet/recordsetplan.h"
#include "jet/recordsetstmt.h"
#include "jet/recordsetvalues.h"
#include "jet/rowreader.h"
#include "jet/sqltranslate.h"

namespace jet {

namespace {

// What both readers refuse, as a recordset on the statement would: a closed
// database, a statement that is not a SELECT, and a failure the tests inject.
Translation translatedSelect(Database& db, const QString& jetSelect) {
    if (!db.isOpen())
        rs::fail(Err::ObjectNotSet,
                 QStringLiteral("Object variable or With block variable not set."));
    const Translation translation = translate(jetSelect, db.dialect());
    if (translation.kind != StatementKind::Select)
        rs::fail(Err::InvalidOperation, QStringLiteral("Invalid operation."));
    askFailureInjector(jetSelect);
    return translation;
}

} // namespace

QStringList readTexts(Database& db, const QString& jetSelect) {
    const Translation translation = translatedSelect(db, jetSelect);
    Statement select(db.handle(), translation.sql);
    QStringList texts;
    while (select.step())
        texts.append(select.text(0));
    return texts;
}

QStringList readValueTexts(Database& db, const QString& jetSelect,
                           const std::function<void()>& meanwhile) {
    const Translation translation = translatedSelect(db, jetSelect);
    const rs::Plan plan = rs::planSelect(db, translation.sql, false);
    const int type = plan.fields.value(0).type;
    const bool asStored = plan.typeByValue.value(0);
    // A text is a recordset's value as it is stored, unless the field is a
    // date or a yes/no field: only the other values need the recordset's
    // conversion.
    const bool textAsStored = asStored || (type != FieldType::Date && type != FieldType::Boolean);
    constexpr int kRowsBetweenCalls = 4096;
    Statement select(db.handle(), plan.dataSql);
    sqlite3_stmt* const s = select.get();
    QStringList texts;
    for (int rows = 1; select.step(); ++rows) {
        const int stored = sqlite3_column_type(s, 0);
        if (stored == SQLITE_TEXT && textAsStored) {
            texts.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                           sqlite3_column_bytes(s, 0)));
        } else if (stored != SQLITE_NULL) {
            const QVariant raw = rs::rawColumn(s, 0);
            const QVariant value = asStored ? raw : rs::fieldValue(raw, type);
            if (!value.isNull())
                texts.append(value.toString());
        }
        if (meanwhile && rows % kRowsBetweenCalls == 0)
            meanwhile();
    }
    return texts;
}

} // namespace jet
