/*
 * Holds a database and a dynaset read from it, and announces each swap or close through
 * recordsetChanged while the previous recordset is still alive.
 */
#include "daodatacontrol.h"

#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"

#include <utility>

namespace platform {

DaoDataControl::DaoDataControl(QObject* parent) : QObject(parent) {}

DaoDataControl::~DaoDataControl() {
    // The recordset goes before the database it reads.
    m_rs.reset();
    m_db.reset();
}

void DaoDataControl::Refresh() {
    std::unique_ptr<jet::Database> opened;
    jet::Database* db = m_db.get();
    // An open database with the same path is reused, so only the recordset is built anew.
    if (!db || !db->isOpen() || db->path() != DatabaseName) {
        jet::OpenOptions options;
        options.exclusive = Exclusive;
        options.readOnly = ReadOnly;
        options.dialect = jet::Dialect::Dao;
        opened = jet::Database::open(DatabaseName, options);
        db = opened.get();
    }
    // Built before any member changes: an exception up to here leaves m_rs and m_db as they were.
    auto rs = std::make_unique<jet::Recordset>(*db, RecordSource, jet::RecordsetType::Dynaset);
    // The old recordset and database stay open until the grids have the new.
    std::unique_ptr<jet::Recordset> oldRs = std::exchange(m_rs, std::move(rs));
    std::unique_ptr<jet::Database> oldDb;
    if (opened)
        oldDb = std::exchange(m_db, std::move(opened));
    Q_EMIT recordsetChanged();
    oldRs.reset();
    oldDb.reset();
}

void DaoDataControl::close() {
    std::unique_ptr<jet::Recordset> oldRs = std::move(m_rs);
    // m_rs is already null here, so directly connected slots see no recordset while the old one
    // still exists.
    Q_EMIT recordsetChanged();
    oldRs.reset();
    m_db.reset();
}

} // namespace platform
