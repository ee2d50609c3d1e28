/*
 * Tells an album's language by trial: a failed open of one table is an answer, a failed open of
 * the database is none.
 */
#include "viewer/albumsprache.h"

#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"

namespace viewer {

std::optional<bool> albumEnglisch(const QString& albumDatei) {
    try {
        auto workspace = jet::Workspace::create(QStringLiteral("Admin"));
        jet::Database* db = workspace->openDatabase(albumDatei, false, true);
        // Stays false when the probe below throws, whatever the error's number.
        bool englisch = false;
        try {
            jet::Recordset probe(*db, QStringLiteral("EVadud"), jet::RecordsetType::ForwardOnly);
            englisch = true;
        } catch (const jet::JetError&) {
        }
        workspace->close();
        return englisch;
    } catch (const jet::JetError&) {
        return std::nullopt;
    }
}

} // namespace viewer
