/*
 * Reads and replaces the list of column widths kept in an album table whose name depends on the
 * language. Each call opens its own workspace and closes it again, so no connection outlives a
 * call. Results come back as Ergebnis values, and caught database errors leave their number and
 * text in the members. Saving first checks that the table has rows, then swaps all of them in one
 * transaction.
 */
#include "spaltenbreite.h"

#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "settings/module1.h"

#include <memory>

namespace viewer {
namespace {

QString selectStatement(const QString& tabelle) {
    return QStringLiteral("SELECT ") + tabelle + QStringLiteral(".* FROM ") + tabelle +
           QLatin1Char(';');
}

} // namespace

SpaltenBreite::SpaltenBreite(QString albumPfad, int sprache)
    : m_albumPfad(std::move(albumPfad)), m_sprache(sprache) {}

QString SpaltenBreite::fehltMeldung() {
    const QString crlf = QStringLiteral("\r\n");
    return settings::text(2014) + crlf + settings::text(2015) + crlf + settings::text(2016) + crlf +
           crlf + settings::text(2017);
}

SpaltenBreite::Ergebnis SpaltenBreite::lesen(QList<QVariant>& breiten) {
    breiten.clear();
    const QString tabelle = albumdb::AlbumNames(m_sprache).columnWidth();
    auto workspace = jet::Workspace::create(QStringLiteral("Admin"));
    try {
        // The last argument opens the album read-only; speichern passes nurLesen in the same
        // place.
        jet::Database* db = workspace->openDatabase(m_albumPfad, false, true);
        jet::Recordset rs(*db, selectStatement(tabelle), jet::RecordsetType::Snapshot);
        // A table without rows is reported like a missing one, but with no exception, so the error
        // number and text keep their earlier values.
        if (rs.isEOF()) {
            workspace->close();
            return Ergebnis::TabelleFehlt;
        }
        for (; !rs.isEOF(); rs.MoveNext())
            breiten << rs.value(0);
        rs.close();
        workspace->close();
        return Ergebnis::Gut;
    } catch (const jet::JetError& e) {
        workspace->close();
        m_fehlerNummer = e.number();
        m_fehlerText = e.description();
        // Any failure to open the table's rows counts as a missing table.
        return Ergebnis::TabelleFehlt;
    }
}

SpaltenBreite::Ergebnis SpaltenBreite::speichern(const QList<qint32>& breiten, bool nurLesen) {
    const QString tabelle = albumdb::AlbumNames(m_sprache).columnWidth();
    auto workspace = jet::Workspace::create(QStringLiteral("Admin"));
    // Stays null until the album is open, which lets the handler below tell a failed opening from
    // a failed query on the table.
    jet::Database* db = nullptr;
    try {
        db = workspace->openDatabase(m_albumPfad, false, nurLesen);
        {
            // The inner block ends the snapshot's life before the rows are deleted.
            jet::Recordset rs(*db, selectStatement(tabelle), jet::RecordsetType::Snapshot);
            if (rs.isEOF()) {
                rs.close();
                workspace->close();
                return Ergebnis::TabelleFehlt;
            }
        }
    } catch (const jet::JetError& e) {
        workspace->close();
        m_fehlerNummer = e.number();
        m_fehlerText = e.description();
        // The album itself cannot be opened for writing: that is a failure
        // to store, not a missing table.
        if (!db)
            return Ergebnis::Fehler;
        return Ergebnis::TabelleFehlt;
    }
    try {
        // Deleting and inserting belong together: if an insert fails, the rollback brings the old
        // widths back. For the widths 1200 and 900 this runs one DELETE and two INSERTs.
        db->beginTrans();
        db->execute(QStringLiteral("DELETE * FROM ") + tabelle + QLatin1Char(';'));
        for (const qint32 breite : breiten) {
            // The table and its column share one name, so %1 fills both places and %2 takes the
            // width.
            db->execute(
                QStringLiteral("INSERT INTO [%1] ([%1]) VALUES (%2);").arg(tabelle).arg(breite));
        }
        db->commitTrans();
    } catch (const jet::JetError& e) {
        m_fehlerNummer = e.number();
        m_fehlerText = e.description();
        // The error details are already stored, so a failing rollback changes neither them nor the
        // result. The transaction is tested first because beginTrans itself may have been what
        // failed.
        try {
            if (db->inTransaction())
                db->rollback();
        } catch (const jet::JetError&) {
        }
        workspace->close();
        return Ergebnis::Fehler;
    }
    workspace->close();
    return Ergebnis::Gut;
}

} // namespace viewer
