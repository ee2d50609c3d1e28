// Files of earlier builds declared their text columns and the conditions of
// their indexes with SQLite's collation name NOCASE, which every engine
// connection replaced by its own comparison. Other SQLite programs read those
// indexes with SQLite's ASCII-only NOCASE: pragma integrity_check found rows
// missing, lookups through an index missed records, and a tool writing to the
// file filled the indexes in an order the engine's searches then missed.
// Such a file is converted once to the engine's own collation name.

#include "dbformat.h"

#include "database.h"
#include "dbimpl.h"
#include "sqlfunctions.h"
#include "sqlitehandles.h"
#include "sqlitetokens.h"
#include "sqltranslate.h"

#include <QList>
#include <QPair>

namespace jet {

namespace detail {

int fileFormat(sqlite3* db) {
    Statement version(db, QStringLiteral("PRAGMA user_version"));
    return version.step() ? int(version.integer(0)) : 0;
}

void matchFileFormat(sqlite3* db) {
    if (fileFormat(db) < FileFormat::OwnTextCollation)
        compareEarlierTextLikeJet(db, true);
}

QString renameCollation(const QString& sql, const QString& from, const QString& to) {
    QString out;
    qsizetype copied = 0;
    bool afterCollate = false;
    for (const sqlite::Tok& tok : sqlite::tokenize(sql)) {
        if (tok.kind == sqlite::TokKind::Space)
            continue;
        const bool names = tok.kind == sqlite::TokKind::Word || tok.kind == sqlite::TokKind::Quoted;
        if (afterCollate && names &&
            sqlite::unquoted(sql, tok).compare(from, Qt::CaseInsensitive) == 0) {
            out += QStringView(sql).mid(copied, tok.begin - copied);
            out += to;
            copied = tok.end;
        }
        afterCollate = sqlite::isWord(sql, tok, "COLLATE");
    }
    out += QStringView(sql).mid(copied);
    return out;
}

} // namespace detail

bool Database::upgradeFormat() {
    d->ensureOpen();
    sqlite3* db = d->db();
    if (detail::fileFormat(db) >= detail::FileFormat::Current)
        return false;
    if (d->readOnly)
        throw JetError(Err::ReadOnly,
                       QStringLiteral("Cannot update.  Database or object is read-only."));
    // All or nothing needs a transaction of its own.
    if (!sqlite3_get_autocommit(db))
        throw JetError(Err::InvalidOperation,
                       QStringLiteral("Invalid operation: the file cannot be converted inside a "
                                      "transaction."));
    const auto step = [&](const QString& sql) {
        askFailureInjector(sql);
        d->run(sql.toUtf8().constData());
    };
    // The schema is rewritten in place, as SQLite describes for changes it has
    // no ALTER TABLE for; a connection in defensive mode refuses that.
    int defensive = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    try {
        d->asWhole("jet_upgrade", [&] {
            qint64 schemaVersion = 0;
            {
                Statement version(db, QStringLiteral("PRAGMA schema_version"));
                version.step();
                schemaVersion = version.integer(0);
            }
            QList<QPair<qint64, QString>> rewritten;
            {
                Statement objects(
                    db, QStringLiteral("SELECT rowid, sql FROM sqlite_master WHERE sql NOT NULL"));
                while (objects.step()) {
                    const QString sql = objects.text(1);
                    const QString renamed = detail::renameCollation(
                        sql, QLatin1String(EarlierTextCollation), QLatin1String(TextCollation));
                    if (renamed != sql)
                        rewritten.append({objects.integer(0), renamed});
                }
            }
            step(QStringLiteral("PRAGMA writable_schema = ON"));
            {
                const QString sql =
                    QStringLiteral("UPDATE sqlite_master SET sql = ?1 WHERE rowid = ?2");
                askFailureInjector(sql);
                Statement update(db, sql);
                for (const auto& [rowid, text] : rewritten) {
                    update.bind(1, text);
                    update.bindKey(2, rowid);
                    update.run();
                    update.reset();
                }
            }
            // A new schema version makes SQLite read the schema again, with
            // the new names, before the next statement.
            step(QStringLiteral("PRAGMA schema_version = %1").arg(schemaVersion + 1));
            step(QStringLiteral("PRAGMA writable_schema = OFF"));
            // Every index afresh, in the order the collation now names.
            step(QStringLiteral("REINDEX"));
            step(QStringLiteral("PRAGMA user_version = %1").arg(detail::FileFormat::Current));
            {
                const QString sql = QStringLiteral("PRAGMA integrity_check");
                askFailureInjector(sql);
                Statement check(db, sql);
                if (!check.step() || check.text(0) != QLatin1String("ok"))
                    throw JetError(
                        Err::CorruptDatabase,
                        QStringLiteral("The database file is damaged (%1).").arg(check.text(0)));
            }
            askFailureInjector(QStringLiteral("COMMIT"));
        });
    } catch (...) {
        d->connection.tryRun("PRAGMA writable_schema = OFF");
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
        noteChange();
        throw;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
    // Nothing in the file names NOCASE for the engine's comparison any more.
    compareEarlierTextLikeJet(db, false);
    noteChange();
    return true;
}

} // namespace jet
