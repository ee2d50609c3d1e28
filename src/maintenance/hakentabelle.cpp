#include "maintenance/hakentabelle.h"

#include "jet/error.h"
#include "jet/rowbatch.h"
#include "jet/rowreader.h"

namespace maintenance {

HakenTabelle::HakenTabelle(jet::Database& db, const QString& tabelle, const QString& name,
                           const QString& merker)
    : m_db(db), m_tabelle(tabelle), m_name(name), m_merker(merker) {
    // Rows with Merker set are not counted: a table that holds one is
    // written anew, as one that holds the row of a file gone.
    m_vorhanden =
        jet::readTexts(db, QStringLiteral("SELECT ") + name + QStringLiteral(" FROM ") + tabelle +
                               QStringLiteral(" WHERE ") + merker + QStringLiteral(" = False"));
    const QStringList alle = jet::readTexts(db, QStringLiteral("SELECT Count(*) FROM ") + tabelle);
    m_alleOhneMerker = alle.value(0).toLongLong() == m_vorhanden.size();
}

void HakenTabelle::aufnehmen(const QString& gespeichert) {
    m_alle << gespeichert;
    // Names are compared as they are: a file renamed in its letter case is a
    // new name, and its old row is one of a file that is gone.
    if (m_naechster < m_vorhanden.size() && m_vorhanden[m_naechster] == gespeichert) {
        ++m_naechster;
        ++m_getroffen;
        return;
    }
    if (!m_sucheGemacht) {
        m_suche = QSet<QString>(m_vorhanden.cbegin(), m_vorhanden.cend());
        m_sucheGemacht = true;
    }
    // Each name comes once, so no row is met twice.
    if (m_suche.contains(gespeichert))
        ++m_getroffen;
    else
        m_neu << gespeichert;
}

QStringList HakenTabelle::schreiben() {
    QStringList abgewiesen;
    const bool neuSchreiben = !m_alleOhneMerker || m_getroffen != m_vorhanden.size();
    if (neuSchreiben)
        m_db.execute(QStringLiteral("DELETE ") + m_tabelle + QStringLiteral(".* ") +
                     QStringLiteral(" FROM ") + m_tabelle);
    // The rows go in by the hundred, in the order the names came: not one
    // recordset update each.
    const QStringList& namen = neuSchreiben ? m_alle : m_neu;
    // The names the batch did not take, in order: its row numbers count
    // the others.
    QList<qsizetype> ausgelassen;
    auto abweisen = [&](qsizetype zeile, const jet::JetError& e) {
        // The table's own word on what it cannot hold, should it tell names
        // apart otherwise than the caller does.
        if (e.number() != jet::Err::DuplicateKey && e.number() != jet::Err::FieldTooSmall)
            throw e;
        qsizetype name = zeile;
        for (const qsizetype nicht : std::as_const(ausgelassen)) {
            if (nicht <= name)
                ++name;
        }
        abgewiesen << namen.at(name);
    };
    jet::RowBatch zeilen(m_db, m_tabelle, {m_name, m_merker}, abweisen);
    for (qsizetype i = 0; i < namen.size(); ++i) {
        try {
            zeilen.add({namen[i], false});
        } catch (const jet::JetError& e) {
            // A name too long for the field is refused before it is taken;
            // a refused row of a full batch is told to abweisen.
            if (e.number() != jet::Err::FieldTooSmall)
                throw;
            ausgelassen << i;
            abgewiesen << namen[i];
        }
    }
    zeilen.write();
    m_vorhanden.clear();
    m_suche.clear();
    m_alle.clear();
    m_neu.clear();
    return abgewiesen;
}

} // namespace maintenance
