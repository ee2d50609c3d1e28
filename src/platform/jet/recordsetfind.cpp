/*
 * Searches a recordset for a row that meets a criterion, forwards or backwards. The four public
 * searches only choose the first row to look at and the direction; one shared search does the
 * rest, records the outcome for NoMatch and moves the position only on a hit. With a keyed plan
 * the database gives the set of matching keys and the rows are checked against it; otherwise each
 * row's values are bound to a small SELECT.
 */
#include "jet/recordsetimpl.h"
#include "jet/recordsetvalues.h"
#include "jet/sqltranslate.h"

namespace jet {

using rs::fail;

namespace {

// A criterion naming no field of the recordset is Jet's 3070, not the
// statement error SQLite's "no such column" maps to.
Statement prepareCriterion(sqlite3* db, const QString& sql, const QString& criteria) {
    try {
        return Statement(db, sql);
    } catch (const JetError& error) {
        if (error.number() != Err::TooFewParameters)
            throw;
        fail(rs::RsErr::UnknownField,
             QStringLiteral("The Microsoft Jet database engine does not recognize '%1' as a "
                            "valid field name or expression.")
                 .arg(criteria));
    }
}

} // namespace

bool Recordset::Impl::find(const QString& criteria, long from, int direction) {
    checkOpen();
    requireBackward(); // a forward-only recordset cannot search
    const QString where = translateCriteria(criteria, dialect);
    long found = -1;
    if (plan.keyed) {
        // The keys of the matching rows of the table, kept while nothing
        // changes, so FindNext over many rows asks the database once.
        const Stamp now = stamp();
        // The criterion text is cleared first and set again only after the last key is read, so a
        // statement that throws half-way leaves no partial key set to be taken for a finished one.
        if (!(now == matchStamp) || where != matchCriteria) {
            matchKeys.clear();
            matchCriteria.clear();
            Statement match =
                prepareCriterion(handle(), plan.matchSql + where + QLatin1Char(')'), criteria);
            while (match.step())
                matchKeys.insert(sqlite3_column_int64(match.get(), 0));
            matchCriteria = where;
            matchStamp = now;
        }
        // A start of -1, as from FindLast on an empty set, skips the loop and ends as no match.
        for (long row = from; row >= 0 && hasRow(row); row += direction) {
            if (matchKeys.contains(rows.key(row))) {
                found = row;
                break;
            }
        }
    } else {
        // A result without keys: each row's values are put to the criterion.
        QStringList columns;
        // The inner SELECT gives each bound value its field's name, so the criterion can refer to
        // it. A bound value has no collation of its own, hence the explicit one.
        for (int i = 0; i < plan.fields.size(); ++i) {
            columns.append(QStringLiteral("?%1 COLLATE %2 AS %3")
                               .arg(i + 1)
                               .arg(QLatin1String(TextCollation))
                               .arg(rs::quotedName(plan.fields[i].name)));
        }
        const QString sql = QStringLiteral("SELECT 1 FROM (SELECT ") +
                            columns.join(QStringLiteral(", ")) + QStringLiteral(") WHERE (") +
                            where + QLatin1Char(')');
        Statement test = prepareCriterion(handle(), sql, criteria);
        for (long row = from; row >= 0 && hasRow(row); row += direction) {
            const QList<QVariant>& values = rows.values(row);
            for (int i = 0; i < values.size(); ++i)
                test.bind(i + 1, values[i]);
            const bool match = test.step();
            // SQLite refuses to bind to a stepped statement until it is reset.
            test.reset();
            if (match) {
                found = row;
                break;
            }
        }
    }
    noMatch = found < 0;
    if (noMatch)
        return false; // the current record stays
    // Reached only on a hit, so a search without a match also leaves a pending edit alone.
    leaveRecord();
    settle(found);
    return true;
}

bool Recordset::FindFirst(const QString& criteria) {
    return d->find(criteria, 0, 1);
}

bool Recordset::FindLast(const QString& criteria) {
    d->checkOpen();
    return d->find(criteria, d->countAll() - 1, -1);
}

bool Recordset::FindNext(const QString& criteria) {
    d->checkOpen();
    if (d->eof) {
        d->noMatch = true;
        return false;
    }
    // After a Delete the row now at pos is the one that followed, so it must be looked at too:
    // from row 4 the search starts at 5, but at 4 once row 4 is deleted.
    return d->find(criteria, d->bof ? 0 : d->onDeleted ? d->pos : d->pos + 1, 1);
}

bool Recordset::FindPrevious(const QString& criteria) {
    d->checkOpen();
    if (d->bof) {
        d->noMatch = true;
        return false;
    }
    // Holds after a Delete too, as the rows before pos keep their numbers.
    return d->find(criteria, d->eof ? d->countAll() - 1 : d->pos - 1, -1);
}

bool Recordset::NoMatch() const {
    d->checkOpen();
    return d->noMatch;
}

} // namespace jet
