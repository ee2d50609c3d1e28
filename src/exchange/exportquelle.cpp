/*
 * Gives an export one cursor over its records, whether they come from a recordset the caller lends
 * or from a query the object opens and owns. Both end up in m_rs, so a walk reads rs(), calls
 * weiter() and stops once amEnde() holds. The destructor releases the owned source and leaves a
 * lent recordset open.
 */
#include "exportquelle.h"

#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"

namespace exchange {

ExportQuelle::ExportQuelle(jet::Recordset* rs) : m_rs(rs && rs->isOpen() ? rs : nullptr) {
    // BOF and EOF together mean no rows, so there is no first record to move to.
    if (m_rs && !(m_rs->isBOF() && m_rs->isEOF()))
        m_rs->MoveFirst();
}

std::unique_ptr<ExportQuelle> ExportQuelle::markierte(const ExportAuftrag& auftrag) {
    std::unique_ptr<ExportQuelle> quelle(new ExportQuelle);
    quelle->m_workspace = jet::Workspace::create();
    jet::Database* db = quelle->m_workspace->openDatabase(albumPfad(auftrag.appPath), false, false);
    quelle->m_eigenes = std::make_unique<jet::Recordset>(*db, markierteAnweisung(auftrag.sprache),
                                                         jet::RecordsetType::Dynaset);
    quelle->m_rs = quelle->m_eigenes.get();
    return quelle;
}

ExportQuelle::~ExportQuelle() {
    // The recordset goes before its database, which the workspace closes.
    m_eigenes.reset();
    if (m_workspace)
        m_workspace->close();
}

bool ExportQuelle::amEnde() const {
    return !m_rs || m_rs->isEOF();
}

void ExportQuelle::weiter() {
    // Call only while amEnde() is false, because m_rs can be null.
    m_rs->MoveNext();
}

QString ExportQuelle::albumPfad(const QString& appPath) {
    return appPath + QStringLiteral("/vadud.mdb");
}

QString ExportQuelle::markierteAnweisung(int sprache) {
    const albumdb::AlbumNames names(sprache);
    return QStringLiteral(" SELECT *") + QStringLiteral(" FROM ") + names.table() +
           QStringLiteral(" WHERE ") + names.marker() + QStringLiteral("=-1;");
}

} // namespace exchange
