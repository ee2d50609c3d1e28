#pragma once

#include "albumdb/albumschema.h"

#include <QString>

#include <memory>

namespace jet {
class Database;
class Recordset;
} // namespace jet

// The statements of the maintenance program's grid and of the checks that
// show their result in it, with the album's names in its language.
namespace maintenance::abfragen {

// The standard record source of the grid: the album table sorted by stored
// file name.
QString standardDatensatzquelle(const albumdb::AlbumNames& namen);
// The grid's standard records, opened on db.
std::shared_ptr<jet::Recordset> standardSätze(jet::Database& db, const albumdb::AlbumNames& namen);
// Check 2: the records whose stored name lacks their year; the year-folder
// move after check 2 runs it again.
QString prüfen2(const albumdb::AlbumNames& namen);
// Check D: records that share a stored file name, one below the other.
QString prüfenD(const albumdb::AlbumNames& namen);
// Check H: records that hold a double quote in one of their text columns.
QString prüfenH(const albumdb::AlbumNames& namen);

} // namespace maintenance::abfragen
