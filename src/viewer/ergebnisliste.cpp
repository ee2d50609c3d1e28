/*
 * Opens the list window's result set and sets the marker of all records, both on the connection
 * handed over at construction, which must outlive this object.
 */
#include "viewer/ergebnisliste.h"

#include "albumdb/albumschema.h"
#include "jet/database.h"

namespace viewer {

jet::RecordsetType Ergebnisliste::cursorArt(bool lesemodus) {
    return lesemodus ? jet::RecordsetType::Snapshot : jet::RecordsetType::Dynaset;
}

std::unique_ptr<jet::Recordset> Ergebnisliste::öffnen(const QString& anweisung,
                                                      bool lesemodus) const {
    return std::make_unique<jet::Recordset>(m_verbindung.database(), anweisung,
                                            cursorArt(lesemodus));
}

QString Ergebnisliste::merkerAnweisung(const albumdb::AlbumNames& namen, bool wert) {
    const QString tabelle = namen.table();
    // If table() gives T and marker() gives M, true yields "UPDATE T SET T.M = True;". Without a
    // WHERE clause the statement reaches the whole table.
    return QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET ") + tabelle +
           QLatin1Char('.') + namen.marker() +
           (wert ? QStringLiteral(" = True;") : QStringLiteral(" = False;"));
}

void Ergebnisliste::alleMerkerSetzen(const albumdb::AlbumNames& namen, bool wert) const {
    m_verbindung.execute(merkerAnweisung(namen, wert));
}

} // namespace viewer
