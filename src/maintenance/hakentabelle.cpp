#include "maintenance/hakentabelle.h"

#include "jet/error.h"
#include "jet/rowreader.h"

#include <algorithm>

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

HakenTabelle::~HakenTabelle() = default;

std::unique_ptr<jet::RowBatch> HakenTabelle::zeilen() {
    // The rows go in by the hundred, in the order the names came: not one
    // recordset update each.
    return std::make_unique<jet::RowBatch>(
        m_db, m_tabelle, QStringList{m_name, m_merker},
        [this](qsizetype zeile, const QList<QVariant>& werte, const jet::JetError& e) {
            // The table's own word on what it cannot hold, should it tell
            // names apart otherwise than the caller does.
            if (e.number() != jet::Err::DuplicateKey && e.number() != jet::Err::FieldTooSmall)
                throw e;
            qsizetype platz = zeile;
            for (const qsizetype nicht : std::as_const(m_ausgelassen)) {
                if (nicht <= platz)
                    ++platz;
            }
            m_abgewiesen.append({platz, werte.value(0).toString()});
        });
}

void HakenTabelle::zeileSchreiben(jet::RowBatch& zeilen, const QString& gespeichert) {
    const qsizetype platz = m_gegeben++;
    try {
        zeilen.add({gespeichert, false});
    } catch (const jet::JetError& e) {
        // A name too long for the field is refused before it is taken; a
        // refused row of a full batch has gone to the batch's report.
        if (e.number() != jet::Err::FieldTooSmall)
            throw;
        m_ausgelassen << platz;
        m_abgewiesen.append({platz, gespeichert});
    }
}

QStringList HakenTabelle::abgewiesen() {
    std::stable_sort(m_abgewiesen.begin(), m_abgewiesen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList namen;
    for (const auto& [platz, name] : std::as_const(m_abgewiesen))
        namen << name;
    m_abgewiesen.clear();
    m_ausgelassen.clear();
    m_gegeben = 0;
    return namen;
}

void HakenTabelle::aufnehmen(const QString& gespeichert) {
    m_alle << gespeichert;
    // Names are compared as they are: a file renamed in its letter case is a
    // new name, and its old row is one of a file that is gone.
    if (m_nächster < m_vorhanden.size() && m_vorhanden[m_nächster] == gespeichert) {
        ++m_nächster;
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
    const bool neuSchreiben = !m_alleOhneMerker || m_getroffen != m_vorhanden.size();
    if (neuSchreiben)
        m_db.execute(QStringLiteral("DELETE ") + m_tabelle + QStringLiteral(".* ") +
                     QStringLiteral(" FROM ") + m_tabelle);
    const std::unique_ptr<jet::RowBatch> batch = zeilen();
    for (const QString& gespeichert : std::as_const(neuSchreiben ? m_alle : m_neu))
        zeileSchreiben(*batch, gespeichert);
    batch->write();
    m_vorhanden.clear();
    m_suche.clear();
    m_alle.clear();
    m_neu.clear();
    return abgewiesen();
}

} // namespace maintenance
