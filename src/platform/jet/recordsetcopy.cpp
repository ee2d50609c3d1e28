#include "jet/recordsetcopy.h"

#include "jet/recordsetimpl.h"
#include "jet/recordsetvalues.h"
#include "jet/sqlitehandles.h"

#include <QDate>

#include <limits>

#include <sqlite3.h>

namespace jet {

namespace {

// The names the copier gives the source file and its keys on the target's
// connection; nothing else there uses them.
constexpr char SourceName[] = "jet_copy_source";
constexpr char KeysTable[] = "temp.jet_copy_keys";
constexpr char FunctionName[] = "jet_copy_value";

[[noreturn]] void failInvalid() {
    throw JetError(Err::InvalidOperation, QStringLiteral("Invalid operation."));
}

[[noreturn]] void failItem(const QString& name) {
    throw JetError(Err::ItemNotFound, QStringLiteral("Item not found in this collection: ") + name);
}

// The value as SQLite holds it, as a recordset reads it from a column.
QVariant rawValue(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(value)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        return QVariant(QByteArray(data, sqlite3_value_bytes(value)));
    }
    default:
        return QVariant();
    }
}

// A stored value as the function's result, stored as a bound parameter is.
void setResult(sqlite3_context* context, const QVariant& value) {
    struct Result {
        sqlite3_context* context;
        void null() { sqlite3_result_null(context); }
        void integer(qint64 n) { sqlite3_result_int64(context, n); }
        void real(double d) { sqlite3_result_double(context, d); }
        void blob(const QByteArray& b) {
            sqlite3_result_blob64(context, b.constData(), sqlite3_uint64(b.size()),
                                  SQLITE_TRANSIENT);
        }
        void text(const QByteArray& t) {
            sqlite3_result_text64(context, t.constData(), sqlite3_uint64(t.size()),
                                  SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    };
    storeValue(value, Result{context});
}

bool isText(int type) {
    return type == FieldType::Text || type == FieldType::Memo;
}

// The range of a whole-number type, as the engine's conversion checks it.
bool wholeRange(int type, qint64& low, qint64& high) {
    switch (type) {
    case FieldType::Byte:
        low = 0, high = 255;
        return true;
    case FieldType::Integer:
        low = -32768, high = 32767;
        return true;
    case FieldType::Long:
        low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
        return true;
    default:
        return false;
    }
}

// A date in the form the engine stores a date without time: written back
// unchanged.
bool plainDate(sqlite3_value* value) {
    if (sqlite3_value_type(value) != SQLITE_TEXT || sqlite3_value_bytes(value) != 10)
        return false;
    const auto* t = sqlite3_value_text(value);
    int parts[3] = {0, 0, 0};
    int part = 0;
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            if (t[i] != '-')
                return false;
            ++part;
        } else if (t[i] >= '0' && t[i] <= '9') {
            parts[part] = parts[part] * 10 + (t[i] - '0');
        } else {
            return false;
        }
    }
    return QDate(parts[0], parts[1], parts[2]).isValid();
}

} // namespace

bool RowCopy::possible(const Recordset& source) {
    return source.isOpen() && source.d->plan.keyed && !source.d->plan.table.isEmpty();
}

RowCopy::RowCopy(Recordset& source, Database& target, const QString& table,
                 const QList<Column>& columns)
    : m_target(target) {
    if (!possible(source) || target.inTransaction())
        failInvalid();
    const rs::Plan& plan = source.d->plan;
    const TableDef into = target.tableDef(table);
    QStringList names, values;
    for (int i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        if (c.field < 0 || c.field >= plan.fields.size() || c.field >= plan.columns.size() ||
            plan.columns[c.field].isEmpty())
            failItem(c.field >= 0 && c.field < plan.fields.size() ? plan.fields[c.field].name
                                                                  : QString::number(c.field));
        const int at = into.fieldIndex(c.target);
        if (at < 0)
            failItem(c.target);
        m_conversions.push_back({plan.fields[c.field].type, into.fields[at], c.emptyTextAsNull});
        names.append(rs::quotedName(into.fields[at].name));
        values.append(QLatin1String(FunctionName) + QStringLiteral("(%1, s.").arg(i) +
                      rs::quotedName(plan.columns[c.field]) + QLatin1Char(')'));
    }
    // The keys' own table gives the order: its rows are read in the order of
    // their sequence, each source row found by its key.
    m_insert =
        QStringLiteral("INSERT INTO main.") + rs::quotedName(into.name) + QStringLiteral(" (") +
        names.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
        values.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + QLatin1String(KeysTable) +
        QStringLiteral(" AS k CROSS JOIN ") + QLatin1String(SourceName) + QLatin1Char('.') +
        rs::quotedName(plan.table) + QStringLiteral(" AS s ON s.rowid = k.key ORDER BY k.seq");

    sqlite3* h = target.handle();
    try {
        Statement attach(h, QStringLiteral("ATTACH DATABASE ?1 AS ") + QLatin1String(SourceName),
                         {source.d->db->path()});
        attach.run();
        m_attached = true;
        Statement(h, QStringLiteral("CREATE TEMP TABLE ") + QLatin1String(KeysTable).mid(5) +
                         QStringLiteral(" (seq INTEGER PRIMARY KEY, key INTEGER)"))
            .run();
        m_keysMade = true;
        const int rc =
            sqlite3_create_function_v2(h, FunctionName, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, this,
                                       &RowCopy::convert, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw errorFromSqlite(h, rc);
        m_functionMade = true;
    } catch (...) {
        release();
        throw;
    }
}

RowCopy::~RowCopy() {
    release();
}

void RowCopy::release() {
    sqlite3* h = m_target.isOpen() ? m_target.handle() : nullptr;
    if (!h)
        return;
    if (m_functionMade)
        sqlite3_create_function_v2(h, FunctionName, 2, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    if (m_keysMade)
        sqlite3_exec(h, QByteArray(QByteArray("DROP TABLE IF EXISTS ") + KeysTable).constData(),
                     nullptr, nullptr, nullptr);
    if (m_attached)
        sqlite3_exec(h, QByteArray(QByteArray("DETACH DATABASE ") + SourceName).constData(),
                     nullptr, nullptr, nullptr);
    m_functionMade = m_keysMade = m_attached = false;
}

void RowCopy::convert(sqlite3_context* context, int, sqlite3_value** values) {
    auto* self = static_cast<RowCopy*>(sqlite3_user_data(context));
    const int index = sqlite3_value_int(values[0]);
    const Conversion& c = self->m_conversions[size_t(index)];
    sqlite3_value* raw = values[1];
    // The values that the conversions below hand back as they are, seen
    // without them: Null; a text into a text column that holds it (not
    // more bytes than the column's characters) and is not the empty text
    // the rule turns into Null; a whole number within the target's range; a
    // stored date.
    const int kind = sqlite3_value_type(raw);
    if (kind == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (kind == SQLITE_TEXT && isText(c.sourceType) && isText(c.target.type)) {
        const int bytes = sqlite3_value_bytes(raw);
        if ((c.target.type != FieldType::Text || c.target.size <= 0 || bytes <= c.target.size) &&
            !(bytes == 0 && c.emptyTextAsNull)) {
            sqlite3_result_value(context, raw);
            return;
        }
    }
    qint64 low = 0, high = 0, ignored = 0;
    if (kind == SQLITE_INTEGER && wholeRange(c.sourceType, ignored, ignored) &&
        wholeRange(c.target.type, low, high)) {
        const qint64 number = sqlite3_value_int64(raw);
        if (number >= low && number <= high) {
            sqlite3_result_int64(context, number);
            return;
        }
    }
    if (c.sourceType == FieldType::Date && c.target.type == FieldType::Date && plainDate(raw)) {
        sqlite3_result_value(context, raw);
        return;
    }
    try {
        // What the source recordset hands out, then what setValue makes of
        // it for the target column.
        QVariant value =
            rs::assignedValue(rs::fieldValue(rawValue(values[1]), c.sourceType), c.target);
        if (c.emptyTextAsNull && value.typeId() == QMetaType::QString && value.toString().isEmpty())
            value = QVariant();
        setResult(context, rs::storedForm(value));
    } catch (const JetError& e) {
        self->m_failure = e;
        sqlite3_result_error(context, e.description().toUtf8().constData(), -1);
    }
}

void RowCopy::append(const QList<Bookmark>& keys) {
    if (keys.isEmpty())
        return;
    askFailureInjector(m_insert);
    sqlite3* h = m_target.handle();
    // A savepoint of its own: a record gone since its key was read leaves
    // fewer rows than keys, which is no copy either.
    sqlite3_exec(h, "SAVEPOINT jet_copy", nullptr, nullptr, nullptr);
    const auto giveUp = [h] {
        sqlite3_exec(h, "ROLLBACK TO jet_copy", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "RELEASE jet_copy", nullptr, nullptr, nullptr);
    };
    try {
        Statement(h, QStringLiteral("DELETE FROM ") + QLatin1String(KeysTable)).run();
        Statement put(h, QStringLiteral("INSERT INTO ") + QLatin1String(KeysTable) +
                             QStringLiteral(" (key) VALUES (?1)"));
        for (const Bookmark key : keys) {
            put.bindKey(1, key);
            put.step();
            put.reset();
        }
        m_failure.reset();
        Statement insert(h, m_insert);
        try {
            insert.run();
        } catch (const JetError&) {
            if (m_failure)
                throw *m_failure;
            throw;
        }
        if (sqlite3_changes(h) != keys.size())
            throw JetError(rs::RsErr::RecordIsDeleted, QStringLiteral("Record is deleted."));
    } catch (...) {
        giveUp();
        throw;
    }
    sqlite3_exec(h, "RELEASE jet_copy", nullptr, nullptr, nullptr);
    m_target.noteChange();
}

} // namespace jet
