#pragma once

#include "exchange/exportlauf.h"

#include <QString>

#include <memory>

namespace jet {
class Database;
class Recordset;
class Workspace;
} // namespace jet

namespace exchange {

// The records an export walks: the current result of the search (the list
// window's result set, moved from its first record to where the walk ends)
// or every record of the album whose marker is set, read through a
// workspace of its own on vadud.mdb that closes with the source, so that
// nothing of the export holds the album open afterwards (the compaction at
// the end needs it alone).
class ExportQuelle {
public:
    // The current result: rs at its first record. rs may be null (no result).
    explicit ExportQuelle(jet::Recordset* rs);
    // The marked records of the album of auftrag. Throws jet::JetError when
    // the album or the statement cannot be opened.
    static std::unique_ptr<ExportQuelle> markierte(const ExportAuftrag& auftrag);
    ~ExportQuelle();
    ExportQuelle(const ExportQuelle&) = delete;
    ExportQuelle& operator=(const ExportQuelle&) = delete;

    // The recordset at its current record; null without a result.
    jet::Recordset* rs() const { return m_rs; }
    bool amEnde() const;
    void weiter();

    // The path of the album and the statement of the marked records.
    static QString albumPfad(const QString& appPath);
    static QString markierteAnweisung(int sprache);

private:
    ExportQuelle() = default;
    std::unique_ptr<jet::Workspace> m_workspace;
    std::unique_ptr<jet::Recordset> m_eigenes;
    jet::Recordset* m_rs = nullptr;
};

} // namespace exchange
