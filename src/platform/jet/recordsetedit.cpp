#include "jet/recordsetimpl.h"
#include "jet/recordsetvalues.h"

#include <QMap>

namespace jet {

using rs::fail;

namespace {

[[noreturn]] void failRecordDeleted() {
    fail(rs::RsErr::RecordIsDeleted, QStringLiteral("Record is deleted."));
}

} // namespace

qint64 Recordset::Impl::identityOf(long row) {
    const qint64 key = rows.key(row);
    if (const std::optional<qint64> known = knownIdentity(key, row))
        return *known;
    cache.remove(key);
    rawRow(row);
    const std::optional<qint64> known = knownIdentity(key, row);
    if (!known)
        failRecordDeleted();
    return *known;
}

QString Recordset::Impl::checkedStatement(const QString& statement) const {
    // The record at the key, only while it is the one this set read there;
    // an update hands back the record's identity after it, as its own
    // columns may be among those written.
    QString checked = statement + QStringLiteral(" WHERE rowid = ? AND ") + plan.identity +
                      QStringLiteral(" = ?");
    if (statement.startsWith(QLatin1String("UPDATE")))
        checked += QStringLiteral(" RETURNING ") + plan.identity;
    return checked;
}

qint64 Recordset::Impl::runChecked(Statement& write, const QList<QVariant>& values, qint64 key,
                                   qint64 identity) {
    sqlite3* h = handle();
    // Ready for the next write however this one ends.
    struct Reset {
        Statement& statement;
        ~Reset() { statement.reset(); }
    } reset{write};
    int index = 1;
    for (const QVariant& value : values)
        write.bind(index++, value);
    write.bindKey(index++, key);
    write.bindKey(index, identity);
    bool written = false;
    qint64 after = identity;
    while (write.step()) {
        written = true;
        after = write.integer(0);
    }
    if (write.columnCount() == 0)
        written = sqlite3_changes(h) > 0;
    if (written)
        return after;
    // Another program changed the record since this set read it, or gave its
    // place to a new record: the write goes nowhere, and the record shows as
    // it is now.
    cache.remove(key);
    Statement place(h, QStringLiteral("SELECT 1 FROM ") + rs::quotedName(plan.table) +
                           QStringLiteral(" WHERE rowid = ?1"));
    place.bindKey(1, key);
    if (!place.step())
        failRecordDeleted();
    fail(Err::DataChanged,
         QStringLiteral("The Microsoft Jet database engine stopped the process because you and "
                        "another user are attempting to change the same data at the same time."));
}

void Recordset::Impl::writeRecord(const QString& statement, const QList<QVariant>& values,
                                  long row) {
    const qint64 key = rows.key(row);
    const qint64 identity = identityOf(row);
    const WalkStamp walkBefore = walkStampNow();
    // A run of edits writes the same columns each time: the statement is
    // made once for them (making it costs more than the write itself), and
    // so is its text, which the failure injector is asked with.
    if (!writeStmt || statement != writeBase) {
        const QString checked = checkedStatement(statement);
        askFailureInjector(checked);
        writeStmt = Statement();
        writeSql.clear();
        writeBase.clear();
        writeStmt = Statement(handle(), checked);
        writeSql = checked;
        writeBase = statement;
    } else {
        askFailureInjector(writeSql);
    }
    const qint64 after = runChecked(writeStmt, values, key, identity);
    identities.insert(key, after);
    db->noteChange();
    ownWrite(walkBefore, key, row);
}

void Recordset::Impl::ownWrite(const WalkStamp& walkBefore, qint64 key, long row) {
    // Only this write moves the stamps on: a commit of another connection
    // that is seen only now must still drop what was read before it.
    if (walkBefore == walkStamp) {
        walkStamp.changes = db->changeCount();
        walk.drop(key, row);
    }
}

void Recordset::Impl::requireUpdatable() const {
    checkOpen();
    if (updatable)
        return;
    if (notUpdatableError == Err::ReadOnly)
        fail(Err::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    fail(Err::NotUpdatable, QStringLiteral("This Recordset is not updatable."));
}

void Recordset::Impl::startEdit(EditMode mode) {
    const int count = int(plan.fields.size());
    buffer = QList<QVariant>(count);
    changed = QList<bool>(count, false);
    if (mode == EditMode::Edit) {
        const RowRef raw = rawRow(pos);
        if (!raw)
            failRecordDeleted();
        for (int i = 0; i < count; ++i)
            buffer[i] = typedValue(raw, i);
    }
    editMode = mode;
}

void Recordset::Impl::setBufferValue(int field, const QVariant& value) {
    buffer[field] = rs::assignedValue(value, plan.fields[field]);
    changed[field] = true;
}

void Recordset::Impl::writeEdit() {
    requireUpdatable();
    // Every key is read before a write, so the statement that reads them does
    // not see the change half-way.
    countAll();
    sqlite3* h = handle();
    if (editMode == EditMode::Add) {
        // A run of new records sets the same fields each time: the statement
        // and the fields it takes are made once for them.
        if (!insertStmt || changed != insertChanged) {
            // The last value given for a column counts (a column may be two
            // fields).
            QMap<QString, int> columns;
            for (int i = 0; i < plan.fields.size(); ++i) {
                if (changed[i])
                    columns.insert(plan.columns[i], i);
            }
            const QString table = rs::quotedName(plan.table);
            QString sql;
            if (columns.isEmpty()) {
                sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
            } else {
                QStringList names;
                QStringList marks;
                for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
                    names.append(rs::quotedName(it.key()));
                    marks.append(QStringLiteral("?"));
                }
                sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                      names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            askFailureInjector(sql);
            insertStmt = Statement();
            insertStmt = Statement(h, sql);
            insertSql = sql;
            insertChanged = changed;
            insertFields = QList<int>(columns.cbegin(), columns.cend());
        } else {
            askFailureInjector(insertSql);
            insertStmt.reset();
        }
        int index = 1;
        for (const int field : std::as_const(insertFields))
            insertStmt.bind(index++, rs::storedForm(buffer[field]));
        const WalkStamp walkBefore = walkStampNow();
        try {
            insertStmt.step();
        } catch (...) {
            insertStmt.reset();
            throw;
        }
        insertStmt.reset();
        const qint64 key = sqlite3_last_insert_rowid(h);
        db->noteChange();
        ownWrite(walkBefore, key, -1);
        editMode = EditMode::None;
        // The new record joins the end of the set and becomes current.
        rows.appendKey(key);
        settle(rows.indexOfKey(key));
    } else {
        // A run of edits sets the same fields each time: the statement and
        // the fields it takes are made once for them.
        if (changed != updateChanged) {
            // The last value given for a column counts (a column may be two
            // fields).
            QMap<QString, int> columns;
            for (int i = 0; i < plan.fields.size(); ++i) {
                if (changed[i])
                    columns.insert(plan.columns[i], i);
            }
            QStringList sets;
            for (auto it = columns.cbegin(); it != columns.cend(); ++it)
                sets.append(rs::quotedName(it.key()) + QStringLiteral(" = ?"));
            updateSql = columns.isEmpty()
                            ? QString()
                            : QStringLiteral("UPDATE ") + rs::quotedName(plan.table) +
                                  QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
            updateChanged = changed;
            updateFields = QList<int>(columns.cbegin(), columns.cend());
        }
        if (!updateFields.isEmpty()) {
            QList<QVariant> values;
            values.reserve(updateFields.size());
            for (const int field : std::as_const(updateFields))
                values.append(rs::storedForm(buffer[field]));
            if (collecting)
                collect(updateSql, std::move(values), pos);
            else
                writeRecord(updateSql, values, pos);
        }
        editMode = EditMode::None;
    }
    buffer.clear();
    changed.clear();
}

void Recordset::Impl::writeField(long row, int field, const QVariant& value) {
    const FieldDef& def = plan.fields[field];
    const QVariant stored = rs::storageValue(value, def);
    rs::checkLength(stored, def);
    countAll();
    writeRecord(QStringLiteral("UPDATE ") + rs::quotedName(plan.table) + QStringLiteral(" SET ") +
                    rs::quotedName(plan.columns[field]) + QStringLiteral(" = ?"),
                {stored}, row);
}

void Recordset::Impl::deleteCurrent() {
    countAll();
    const qint64 key = rows.key(pos);
    writeRecord(QStringLiteral("DELETE FROM ") + rs::quotedName(plan.table), {}, pos);
    // Its identity goes from the walk too, even from one that is out of date.
    walk.drop(key, pos);
    rows.removeAt(pos);
    cache.remove(key);
    identities.remove(key);
    if (visited > pos)
        --visited;
    // The position stays on the deleted record until the next move.
    onDeleted = true;
}

void Recordset::AddNew() {
    d->requireUpdatable();
    d->leaveRecord();
    d->startEdit(Impl::EditMode::Add);
}

void Recordset::Edit() {
    d->requireUpdatable();
    d->requireCurrent();
    if (d->editMode == Impl::EditMode::Add)
        d->leaveRecord();
    d->startEdit(Impl::EditMode::Edit);
}

void Recordset::setValue(int index, const QVariant& value) {
    d->checkOpen();
    d->checkField(index);
    if (d->editMode == Impl::EditMode::None) {
        // ADO edits the current record as soon as a field is set.
        if (d->dialect != Dialect::Ado) {
            fail(Err::UpdateWithoutEdit,
                 QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
        }
        d->requireUpdatable();
        d->requireCurrent();
        d->startEdit(Impl::EditMode::Edit);
    }
    d->setBufferValue(index, value);
}

void Recordset::setValue(const QString& name, const QVariant& value) {
    d->checkOpen();
    setValue(d->fieldOrThrow(name), value);
}

void Recordset::Update() {
    d->checkOpen();
    if (d->editMode == Impl::EditMode::None) {
        fail(Err::UpdateWithoutEdit,
             QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    }
    d->writeEdit();
}

void Recordset::CancelUpdate() {
    d->checkOpen();
    if (d->editMode == Impl::EditMode::None) {
        // ADO has nothing to cancel; DAO calls it a mistake.
        if (d->dialect == Dialect::Ado)
            return;
        fail(Err::UpdateWithoutEdit,
             QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    }
    d->editMode = Impl::EditMode::None;
    d->buffer.clear();
    d->changed.clear();
}

bool Recordset::editing() const {
    d->checkOpen();
    return d->editMode != Impl::EditMode::None;
}

void Recordset::Delete() {
    d->requireUpdatable();
    if (d->editMode == Impl::EditMode::Add)
        CancelUpdate();
    d->requireCurrent();
    d->editMode = Impl::EditMode::None;
    d->deleteCurrent();
}

} // namespace jet
