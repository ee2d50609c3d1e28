/*
 * Runs a SELECT on its own reader connection in another thread, so the caller can go on working
 * and collect the first row's first column later.
 */
#include "jet/backgroundrowcheck.h"

#include "jet/sqlitehandles.h"
#include "jet/sqltranslate.h"

#include <memory>

namespace jet {

BackgroundRowCheck::BackgroundRowCheck(const Database& db, const QString& jetSql) {
    const Translation translation = translate(jetSql, db.dialect());
    if (translation.kind != StatementKind::Select)
        throw JetError(Err::InvalidOperation, QStringLiteral("Invalid operation."));
    askFailureInjector(jetSql);
    // Opened before the thread starts, so the thread never touches db; the lambda's share keeps
    // the connection alive.
    auto connection = std::make_shared<SqliteConnection>(db.openReader());
    m_answer = std::async(std::launch::async, [connection, sql = translation.sql] {
        // The statement ends before its connection, and with it the read.
        Statement statement(connection->get(), sql);
        // A first row holding 0 still counts as a row; only an empty result gives nullopt.
        return statement.step() ? std::optional(statement.integer(0)) : std::nullopt;
    });
}

BackgroundRowCheck::~BackgroundRowCheck() {
    if (m_answer.valid())
        m_answer.wait();
}

bool BackgroundRowCheck::hasRow() {
    return firstRow().has_value();
}

// Blocks until the read ends, and rethrows here what the statement threw in its thread.
std::optional<qint64> BackgroundRowCheck::firstRow() {
    return m_answer.get();
}

} // namespace jet
