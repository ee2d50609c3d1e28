/*
 * Appends records to one table by running a single prepared INSERT for each of them. The
 * constructor fixes the columns and their order; add converts a row's values and passes them to
 * addConverted, which binds and runs them.
 */
#include "jet/recordsetinsertcolumns.h"
#include "jet/recordsetstmt.h"
#include "jet/rowinserter.h"

namespace jet {

struct RowInserter::Impl {
    Database* db = nullptr;
    QList<FieldDef> fields; // the field of each value, in order
    QString sql;
    Statement insert;
};

RowInserter::RowInserter(Database& db, const QString& table, const QStringList& columns)
    : d(std::make_unique<Impl>()) {
    rs::InsertColumns target = rs::insertColumns(db, table, columns);
    d->fields = std::move(target.fields);
    d->db = &db;
    d->sql = target.head + target.row;
    d->insert = Statement(db.handle(), d->sql);
}

RowInserter::~RowInserter() = default;

void RowInserter::add(const QList<QVariant>& values) {
    rs::checkRow(*d->db, values.size(), d->fields.size());
    // Every value is converted before anything is bound: a refused value
    // leaves the statement as it was.
    QList<QVariant> stored;
    stored.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        stored.append(rs::storedValue(values[i], d->fields[i]));
    addConverted(stored);
}

QVariant RowInserter::converted(qsizetype column, const QVariant& value) const {
    if (column < 0 || column >= d->fields.size())
        rs::fail(rs::RsErr::InvalidArgument, QStringLiteral("Invalid argument."));
    return rs::storedValue(value, d->fields[column]);
}

// Converts nothing itself: the values must already be in stored form, as converted returns them,
// and in the constructor's column order.
void RowInserter::addConverted(const QList<QVariant>& converted) {
    rs::checkRow(*d->db, converted.size(), d->fields.size());
    askFailureInjector(d->sql);
    d->insert.reset();
    for (qsizetype i = 0; i < converted.size(); ++i)
        d->insert.bind(int(i) + 1, converted[i]);
    try {
        d->insert.step();
    } catch (...) {
        // Resets after a failed step too, so the next row finds the statement ready.
        d->insert.reset();
        throw;
    }
    d->insert.reset();
    // Reached only when the step succeeded, so a refused row is not noted as a change.
    d->db->noteChange();
}

} // namespace jet
