#include "database.h"
#include "dbimpl.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace jet {

namespace {

std::mutex& injectorMutex() {
    static std::mutex m;
    return m;
}

std::function<bool(const QString&)>& injector() {
    static std::function<bool(const QString&)> f;
    return f;
}

// Runs one statement to its end; returns the rows it changed.
int runToEnd(sqlite3* db, const QString& sql) {
    return Statement(db, sql).run();
}

// DAO's Execute skips the rows that fail and runs the rest: SQLite's OR IGNORE
// does that for duplicate keys, sizes (CHECK) and required fields.
QString skippingFailedRows(const QString& sql) {
    const QString trimmed = sql.trimmed();
    for (const QLatin1String verb : {QLatin1String("INSERT"), QLatin1String("UPDATE")}) {
        if (!trimmed.startsWith(verb, Qt::CaseInsensitive) || trimmed.size() <= verb.size() ||
            !trimmed.at(verb.size()).isSpace())
            continue;
        const QString rest = trimmed.mid(verb.size()).trimmed();
        if (rest.startsWith(QLatin1String("OR "), Qt::CaseInsensitive))
            return trimmed; // the statement chose its own rule
        return verb + QLatin1String(" OR IGNORE ") + rest;
    }
    return trimmed;
}

// The declared type a make-table column gets when its source is an expression:
// chosen from the value's kind, text as Memo so that no value is too long.
QString typeOfValue(int sqliteType) {
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return QStringLiteral("LONG");
    case SQLITE_FLOAT:
        return QStringLiteral("DOUBLE");
    case SQLITE_BLOB:
        return QStringLiteral("LONGBINARY");
    default:
        // A type holding "TEXT": SQLite keeps digits-only texts as texts.
        return QStringLiteral("LONGTEXT");
    }
}

bool plainName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_' && c != u' ')
            return false;
    return true;
}

// One column of the new table, declared as the engine's CREATE TABLE declares
// it: texts compare without case and keep their size.
QString makeTableColumn(const QString& name, const QString& declared) {
    const QString quoted = sqliteQuoted(name);
    // The declared type comes from a CREATE TABLE SQLite has parsed already.
    QString def = quoted + u' ' + declared;
    const FieldDef field = fieldDefFromDeclaredType(name, declared);
    if (field.type == FieldType::Text || field.type == FieldType::Memo)
        def += QLatin1String(" COLLATE ") + QLatin1String(TextCollation);
    if (field.type == FieldType::Text && declared.contains(u'('))
        def += QStringLiteral(" CHECK(length(%1) <= %2)").arg(quoted).arg(field.size);
    if (field.type == FieldType::Boolean)
        def += u' ' + QLatin1String(YesNoRule);
    return def;
}

// INSERT INTO table (columns) rows, where a Null for a Yes/No column (yesNo[i])
// is written as No. DAO's INSERT OR IGNORE overrides the column's own rule
// that turns Null into No (ON CONFLICT REPLACE) and would skip the row.
// columns empty: every column of the table, in order.
QString insertStatement(const QString& table, const QStringList& columns, const QList<bool>& yesNo,
                        const QString& rows) {
    QString head = QStringLiteral("INSERT INTO ") + sqliteQuoted(table);
    if (!columns.isEmpty()) {
        QStringList quoted;
        for (const QString& c : columns)
            quoted.append(sqliteQuoted(c));
        head += QStringLiteral(" (") + quoted.join(QLatin1String(", ")) + u')';
    }
    if (!yesNo.contains(true))
        return head + u' ' + rows;
    // The rows' values by position, whatever names (or none) the rows give them.
    QStringList names, values;
    for (int i = 0; i < yesNo.size(); ++i) {
        const QString name = QStringLiteral("jet_v%1").arg(i + 1);
        names.append(name);
        values.append(yesNo[i] ? QStringLiteral("coalesce(%1, 0)").arg(name) : name);
    }
    return head + QStringLiteral(" WITH jet_rows(%1) AS (%2) SELECT %3 FROM jet_rows")
                      .arg(names.join(QLatin1String(", ")), rows, values.join(QLatin1String(", ")));
}

} // namespace

void setFailureInjector(std::function<bool(const QString& jetSql)> f) {
    std::lock_guard guard(injectorMutex());
    injector() = std::move(f);
}

void askFailureInjector(const QString& jetSql) {
    std::function<bool(const QString&)> f;
    {
        std::lock_guard guard(injectorMutex());
        f = injector();
    }
    if (f && f(jetSql))
        throw JetError(Err::InjectedFailure,
                       QStringLiteral("The statement failed (injected failure): %1").arg(jetSql));
}

namespace {

// SELECT ... INTO New: a table with the source columns' declared types, then
// the rows. Returns the rows written.
int makeTable(sqlite3* db, const Translation& t, bool skipFailedRows) {
    QStringList columns;
    QList<bool> yesNo;
    {
        Statement select(db, t.sql);
        const int count = select.columnCount();
        bool stepped = false;
        QSet<QString> seen;
        for (int i = 0; i < count; ++i) {
            QString name = QString::fromUtf8(sqlite3_column_name(select.get(), i));
            const char* origin = sqlite3_column_origin_name(select.get(), i);
            if (!origin && !plainName(name))
                name = QStringLiteral("Expr%1").arg(1000 + i);
            if (seen.contains(name.toCaseFolded())) {
                // Two tables give the same column name: Jet names the second
                // after its table.
                const char* table = sqlite3_column_table_name(select.get(), i);
                name = table ? QString::fromUtf8(table) + u'.' + name
                             : QStringLiteral("Expr%1").arg(1000 + i);
            }
            seen.insert(name.toCaseFolded());
            QString declared = QString::fromUtf8(sqlite3_column_decltype(select.get(), i));
            if (declared.isEmpty()) {
                if (!stepped) {
                    select.step();
                    stepped = true;
                }
                declared = typeOfValue(sqlite3_column_type(select.get(), i));
            }
            columns.append(makeTableColumn(name, declared));
            yesNo.append(fieldDefFromDeclaredType(name, declared).type == FieldType::Boolean);
        }
    }
    runToEnd(db, QStringLiteral("CREATE TABLE %1 (%2)")
                     .arg(sqliteQuoted(t.targetTable), columns.join(QLatin1String(", "))));
    const QString insert = insertStatement(t.targetTable, {}, yesNo, t.sql);
    return runToEnd(db, skipFailedRows ? skippingFailedRows(insert) : insert);
}

// DAO's form of an INSERT or UPDATE: rows that fail are skipped, and Null
// written to a Yes/No field is No (not a reason to skip the row).
QString daoStatement(const Database& db, const Translation& t) {
    if (t.columns.isEmpty() && t.kind == StatementKind::Update)
        return skippingFailedRows(t.sql);
    if (!db.hasTable(t.targetTable))
        return skippingFailedRows(t.sql); // SQLite names the missing table
    QHash<QString, bool> yesNoColumn;
    const TableDef def = db.tableDef(t.targetTable);
    for (const FieldDef& f : def.fields)
        yesNoColumn.insert(f.name.toCaseFolded(), f.type == FieldType::Boolean);
    QList<bool> yesNo;
    if (t.kind == StatementKind::Insert && t.columns.isEmpty()) {
        for (const FieldDef& f : def.fields)
            yesNo.append(f.type == FieldType::Boolean);
    } else {
        for (const QString& c : t.columns)
            yesNo.append(yesNoColumn.value(c.toCaseFolded()));
    }
    if (!yesNo.contains(true))
        return skippingFailedRows(t.sql);
    if (t.kind == StatementKind::Insert)
        return skippingFailedRows(insertStatement(t.targetTable, t.columns, yesNo, t.rows));
    QStringList assignments;
    for (int i = 0; i < t.columns.size(); ++i)
        assignments.append(
            sqliteQuoted(t.columns[i]) + QStringLiteral(" = ") +
            (yesNo[i] ? QStringLiteral("coalesce(%1, 0)").arg(t.values[i]) : t.values[i]));
    QString update = QStringLiteral("UPDATE ") + sqliteQuoted(t.targetTable) +
                     QStringLiteral(" SET ") + assignments.join(QLatin1String(", "));
    if (!t.condition.isEmpty())
        update += u' ' + t.condition;
    return skippingFailedRows(update);
}

} // namespace

int Database::execute(const QString& jetSql) {
    d->ensureOpen();
    askFailureInjector(jetSql);
    const Translation t = translate(jetSql, d->dialect);
    if (t.kind == StatementKind::Select)
        throw JetError(Err::CannotExecuteSelect, QStringLiteral("Cannot execute a select query."));
    if (d->readOnly)
        throw JetError(Err::ReadOnly,
                       QStringLiteral("Cannot update.  Database or object is read-only."));
    const bool dao = d->dialect == Dialect::Dao;
    int affected = 0;
    try {
        switch (t.kind) {
        case StatementKind::SelectInto:
            if (hasTable(t.targetTable))
                throw JetError(Err::TableExists,
                               QStringLiteral("Table '%1' already exists.").arg(t.targetTable));
            // Table and rows come as one: a failure leaves no half-made table.
            d->asWhole("jet_make_table", [&] { affected = makeTable(d->db(), t, dao); });
            break;
        case StatementKind::Insert:
        case StatementKind::Update:
            // A single SQLite statement is atomic: ADO's all or nothing.
            affected = runToEnd(d->db(), dao ? daoStatement(*this, t) : t.sql);
            break;
        case StatementKind::Delete:
            affected = runToEnd(d->db(), t.sql);
            break;
        default:
            runToEnd(d->db(), t.sql);
            affected = 0;
            break;
        }
    } catch (const JetError& e) {
        if (t.kind == StatementKind::DropTable && e.number() == Err::NoSuchTable)
            throw JetError(Err::TableDoesNotExist,
                           QStringLiteral("Table '%1' does not exist.").arg(t.targetTable));
        throw;
    }
    d->recordsAffected = affected;
    noteChange();
    return affected;
}

} // namespace jet
