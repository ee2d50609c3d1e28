// A recordset's updates kept and written together (Recordset::collectUpdates).

#include "jet/recordsetimpl.h"
#include "jet/recordsetvalues.h"

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace jet {

using rs::fail;

namespace {

// The savepoint the kept updates are written in: apart from the
// transactions' own, so that it nests in whatever the caller holds open.
constexpr char kSavepoint[] = "jet_collected";

void runOn(sqlite3* h, const QByteArray& sql) {
    Statement(h, QString::fromLatin1(sql)).run();
}

} // namespace

void Recordset::Impl::collect(const QString& statement, QList<QVariant> values, long row) {
    const qint64 key = rows.key(row);
    if (collectedKeys.contains(key))
        fail(Err::InvalidOperation,
             QStringLiteral("The record was edited again before its kept update was written."));
    const qint64 identity = identityOf(row);
    // Asked as the write itself would ask: a failure the injector makes
    // comes at this record, in the order of the edits. A run of edits keeps
    // the same columns each time: the text is made once for them.
    if (statement != collectBase) {
        collectSql = checkedStatement(statement);
        collectBase = statement;
    }
    askFailureInjector(collectSql);
    collected.push_back(Collected{statement, std::move(values), key, identity, row});
    collectedKeys.insert(key);
}

void Recordset::Impl::writeCollected(long* failed) {
    if (failed)
        *failed = -1;
    if (collected.empty())
        return;
    // Nothing stays kept, however the writing ends.
    std::vector<Collected> kept;
    kept.swap(collected);
    collectedKeys.clear();
    // Every key is read before a write, so the statement that reads them
    // does not see the change half-way.
    countAll();
    sqlite3* h = handle();
    // One statement for each set of columns written (a walk writes one or
    // two), looked up by its text only when it differs from the last.
    std::unordered_map<QString, Statement> statements;
    const QString* lastBase = nullptr;
    Statement* last = nullptr;
    const auto statementFor = [&](const QString& base) -> Statement& {
        if (last && (base.constData() == lastBase->constData() || base == *lastBase))
            return *last;
        auto it = statements.find(base);
        if (it == statements.end())
            it = statements.emplace(base, Statement(h, checkedStatement(base))).first;
        lastBase = &it->first;
        last = &it->second;
        return *last;
    };
    std::vector<qint64> after(kept.size(), 0);
    const auto writeOne = [&](std::size_t i) {
        const Collected& c = kept[i];
        const WalkStamp walkBefore = walkStampNow();
        after[i] = runChecked(statementFor(c.statement), c.values, c.key, c.identity);
        db->noteChange();
        ownWrite(walkBefore, c.key, c.row);
    };
    const auto keep = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            identities.insert(kept[i].key, after[i]);
    };

    runOn(h, QByteArray("SAVEPOINT ") + kSavepoint);
    // In the table's order: each page of the table is read and rewritten
    // once instead of once for every record on it that the walk meets.
    std::vector<std::size_t> order(kept.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&kept](std::size_t a, std::size_t b) { return kept[a].key < kept[b].key; });
    std::size_t at = 0;
    try {
        for (; at < order.size(); ++at)
            writeOne(order[at]);
    } catch (const JetError&) {
        if (sqlite3_get_autocommit(h)) {
            // The failure ended the transaction: nothing of it stays.
            if (failed)
                *failed = long(order[at]);
            db->noteChange();
            throw;
        }
        // Back to before them all, then in the order they were kept up to
        // the one that fails: the ones before it stay, as if each had been
        // written when it was made.
        runOn(h, QByteArray("ROLLBACK TO ") + kSavepoint);
        db->noteChange();
        std::size_t i = 0;
        try {
            for (; i < kept.size(); ++i)
                writeOne(i);
        } catch (const JetError&) {
            if (failed)
                *failed = long(i);
            if (!sqlite3_get_autocommit(h)) {
                runOn(h, QByteArray("RELEASE ") + kSavepoint);
                keep(i);
            }
            throw;
        }
        // Written one by one where together they were not (a failure that
        // does not come again): all of them stay.
    }
    runOn(h, QByteArray("RELEASE ") + kSavepoint);
    keep(kept.size());
}

void Recordset::collectUpdates(bool on) {
    d->checkOpen();
    d->collecting = on;
    if (!on) {
        d->collected.clear();
        d->collectedKeys.clear();
    }
}

long Recordset::collectedUpdates() const {
    d->checkOpen();
    return long(d->collected.size());
}

void Recordset::writeCollected(long* failed) {
    d->checkOpen();
    d->requireUpdatable();
    d->writeCollected(failed);
}

} // namespace jet
