#pragma once

#include <QString>
#include <QStringList>

namespace jet {
class Database;
}

// Looks under the engine, at the SQLite connection it holds, to see what it
// made of the album: schema objects and the plans SQLite runs statements by.
namespace sqliteprobe {

// The first column of every row of an SQLite statement on the engine's
// connection; the statement's failure as a row "error: ...".
QStringList column(jet::Database& db, const QString& sql);
// How SQLite runs an SQLite statement: the details of its query plan, one
// string; a failure as "error: ...".
QString plan(jet::Database& db, const QString& sql);
// The same for a Jet statement, translated as the engine translates it.
QString jetPlan(jet::Database& db, const QString& jetSql);

} // namespace sqliteprobe
