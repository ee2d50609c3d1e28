/*
 * Adds a text column to the album table by running one statement between two reopenings of the
 * caller's connection, which is replaced in place through a pointer.
 */
#include "maintenance/spaltenanlage.h"

#include "jet/database.h"
#include "jet/error.h"
#include "maintenance/ndregeln.h"

namespace maintenance {

SpaltenAnlage::SpaltenAnlage(Umgebung umgebung) : m_umgebung(std::move(umgebung)) {}

void SpaltenAnlage::anlegen(const QString& name, int länge) {
    neuÖffnen();
    if (!*m_umgebung.db)
        throw jet::JetError(jet::Err::ObjectNotSet,
                            QStringLiteral("Object variable or With block variable not set"));
    (*m_umgebung.db)->execute(nd::anweisung(m_umgebung.album.names().table(), name, länge));
    // Not reached when the statement throws, so the connection opened before it stays. If this
    // reopening fails, nothing is thrown and *db is null.
    neuÖffnen();
}

void SpaltenAnlage::neuÖffnen() {
    m_umgebung.loslassen();
    try {
        *m_umgebung.db = m_umgebung.ws->openDatabase(m_umgebung.album.albumFile(), false, false);
    } catch (const jet::JetError&) {
        // The statement then fails on no database, and says so.
        *m_umgebung.db = nullptr;
    }
}

} // namespace maintenance
