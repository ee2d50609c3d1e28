/*
 * Keeps one connection to an album and reads column names and distinct column values through it.
 * öffnen takes over the album's names and fills workspace and database; the three list methods
 * depend on both and give an empty list while no database is open. The column names come from the
 * table definition, the values from a query whose first column is collected by a shared helper.
 * The destructor and a repeated öffnen both go through schliessen, so an object holds at most one
 * connection.
 */
#include "maintenance/generierungsalbum.h"

#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "jet/sqltranslate.h"

#include <QVariant>

#include <algorithm>

namespace maintenance {
namespace {

// The first column of a statement's rows, Null left out.
QStringList ersteSpalte(jet::Database& db, const QString& anweisung) {
    jet::Recordset werte(db, anweisung, jet::RecordsetType::Snapshot);
    QStringList liste;
    for (; !werte.isEOF(); werte.MoveNext()) {
        const QVariant wert = werte.value(0);
        // toString() would turn a Null into an empty text, no longer distinguishable from a stored
        // empty one.
        if (!wert.isNull())
            liste << wert.toString();
    }
    return liste;
}

} // namespace

GenerierungsAlbum::GenerierungsAlbum() = default;

GenerierungsAlbum::~GenerierungsAlbum() {
    schliessen();
}

GenerierungsAlbum::Öffnen GenerierungsAlbum::öffnen(const albumdb::AlbumContext& album) {
    schliessen();
    m_namen = album.names();
    m_ws = jet::Workspace::create(QStringLiteral("Admin"), QString());
    try {
        m_db = m_ws->openDatabase(album.albumFile(), false, false, QString());
    } catch (const jet::JetError& e) {
        // m_db is still null here, so dropping the workspace restores the closed state before the
        // error is passed on or turned into a result.
        m_ws.reset();
        if (e.number() != jet::Err::CannotOpenForWriting)
            throw;
        return Öffnen::Schreibgeschützt;
    }
    return Öffnen::Offen;
}

void GenerierungsAlbum::schliessen() {
    // The database belongs to the workspace, so it is closed while its owner still exists. A
    // second call finds both pointers null and does nothing.
    if (m_ws && m_db)
        m_ws->closeDatabase(m_db);
    m_db = nullptr;
    m_ws.reset();
}

QStringList GenerierungsAlbum::nutzerdefinierteSpalten() const {
    QStringList spalten;
    if (!m_db)
        return spalten;
    for (const jet::FieldDef& feld : m_db->tableDef(m_namen.table()).fields) {
        if (!m_namen.isStandardColumn(feld.name))
            spalten << feld.name;
    }
    // The order goes by character codes, not by the locale: "Ähnlich" comes after "Zeit".
    std::sort(spalten.begin(), spalten.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return spalten;
}

QStringList GenerierungsAlbum::standardWerte(const QString& spalte) const {
    if (!m_db)
        return {};
    const QString T = m_namen.table();
    const QString& C = spalte;
    // One condition drops both kinds of missing value: for a Null the comparison with '' yields
    // Null, Not leaves it Null, and WHERE takes only rows that are true.
    return ersteSpalte(*m_db, QStringLiteral("SELECT DISTINCT ") + T + QLatin1Char('.') + C +
                                  QStringLiteral(" From ") + T + QStringLiteral(" WHERE ((Not (") +
                                  T + QLatin1Char('.') + C + QStringLiteral(")='')) ORDER BY ") +
                                  C + QLatin1Char(';'));
}

QStringList GenerierungsAlbum::nutzerWerte(const QString& spalte) const {
    if (!m_db)
        return {};
    try {
        // The names go through the engine's brackets: a column of the album
        // may have been named elsewhere with anything in it.
        const QString T = jet::bracketed(m_namen.table());
        const QString S = T + QLatin1Char('.') + jet::bracketed(spalte);
        // Unlike in standardWerte, an empty text passes this condition and stays in the list.
        return ersteSpalte(*m_db,
                           QStringLiteral("SELECT DISTINCT ") + S + QStringLiteral(" From ") + T +
                               QStringLiteral(" Where ((Not (") + S +
                               QStringLiteral(") Is Null)) ORDER BY ") + S + QLatin1Char(';'));
    } catch (const jet::JetError& e) {
        qWarning("Pruvex: no values for column %s: %s", qPrintable(spalte),
                 qPrintable(e.description()));
        return {};
    }
}

} // namespace maintenance
