/*
 * Runs the queries of checks D and H through one shared helper, which returns the open recordset
 * with a flag for whether it holds a record; the text of the deletion question is read from the
 * record itself.
 */
#include "maintenance/pruefendh.h"

#include "jet/recordset.h"
#include "maintenance/pruefabfragen.h"

#include <utility>

namespace maintenance {
namespace {

GridBefund befundAus(jet::Database& db, const QString& abfrage) {
    GridBefund befund;
    befund.sätze = std::make_shared<jet::Recordset>(db, abfrage);
    // A recordset without records stands at BOF and EOF at once, so a freshly opened one counts as
    // filled only when it is at neither.
    befund.gefunden = !befund.sätze->isBOF() && !befund.sätze->isEOF();
    return befund;
}

} // namespace

PrüfenDLauf::PrüfenDLauf(jet::Database& db, albumdb::AlbumNames namen)
    : m_db(db), m_namen(std::move(namen)) {}

GridBefund PrüfenDLauf::befunde() const {
    return befundAus(m_db, abfragen::prüfenD(m_namen));
}

QString PrüfenDLauf::satzText(const jet::Recordset& satz, const albumdb::AlbumNames& namen) {
    QString text = satz.value(namen.fileName()).toString();
    for (const QString& spalte : {namen.year(), namen.situation(), namen.place()})
        text +=
            QStringLiteral("\r\n") + spalte + QStringLiteral(": ") + satz.value(spalte).toString();
    return text;
}

PrüfenHLauf::PrüfenHLauf(jet::Database& db, albumdb::AlbumNames namen)
    : m_db(db), m_namen(std::move(namen)) {}

GridBefund PrüfenHLauf::befunde() const {
    return befundAus(m_db, abfragen::prüfenH(m_namen));
}

} // namespace maintenance
