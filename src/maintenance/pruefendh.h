#pragma once

#include "albumdb/albumschema.h"

#include <QString>

#include <memory>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace maintenance {

// Checks D and H write no log: their result is the records the grid shows,
// and the note whether there are any.
struct GridBefund {
    std::shared_ptr<jet::Recordset> sätze;
    bool gefunden = false; // at least one record
};

// Check D: records that share a stored file name, one below the other; a
// double click on one deletes it after a question that names it.
class PrüfenDLauf {
public:
    PrüfenDLauf(jet::Database& db, albumdb::AlbumNames namen);
    GridBefund befunde() const;
    // The record under the cursor as the deletion question names it: its
    // stored name, then its year, situation and place, a line each.
    static QString satzText(const jet::Recordset& satz, const albumdb::AlbumNames& namen);

private:
    jet::Database& m_db;
    albumdb::AlbumNames m_namen;
};

// Check H: records that hold a double quote in one of their text columns,
// shown for editing.
class PrüfenHLauf {
public:
    PrüfenHLauf(jet::Database& db, albumdb::AlbumNames namen);
    GridBefund befunde() const;

private:
    jet::Database& m_db;
    albumdb::AlbumNames m_namen;
};

} // namespace maintenance
