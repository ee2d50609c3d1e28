/*
 * Turns each picture file of a generation run into one row of the album's table, through at most
 * two prepared inserts. The constructor copies the run's values and the table's definition;
 * einfügen builds an insert when it is first needed and converts the shared values there.
 * schreiben then walks the assignments in their order, fills the insert's reusable row and hands
 * it over once every value has been accepted.
 */
#include "maintenance/generierungssaetze.h"

#include "jet/database.h"
#include "jet/rowinserter.h"
#include "settings/module1.h"

#include <utility>

namespace maintenance {

using settings::text;

NeueSätze::NeueSätze(jet::Database& db, const LaufWerte& werte)
    : m_db(db), m_tabelle(db.tableDef(text(2529))), m_werte(werte),
      m_swf(generierung::swfWert(werte.farbe)) {
    for (const auto& [feld, wert] : m_werte.nutzerFelder) {
        if (!feld.isEmpty() && m_tabelle.fieldIndex(feld) < 0)
            m_unbekannt << feld;
    }
}

NeueSätze::~NeueSätze() = default;

int NeueSätze::dateinameLänge() const {
    const int feld = m_tabelle.fieldIndex(text(1028));
    // 0 also stands for a table without this column.
    return feld < 0 ? 0 : m_tabelle.fields[feld].size;
}

NeueSätze::Einfügen& NeueSätze::einfügen(bool mitGröße) {
    std::unique_ptr<Einfügen>& gemacht = m_einfügen[mitGröße ? 1 : 0];
    if (gemacht)
        return *gemacht;

    // The columns in the order the run's recordset assigned them; a column
    // assigned twice (a user-defined pair naming a column of the album)
    // keeps the later value.
    QList<std::pair<QString, std::pair<Quelle, QVariant>>> folge{
        {text(1023), {Quelle::Jahr, {}}},
        {text(1024), {Quelle::Fest, m_werte.situation}},
        {text(1025), {Quelle::Fest, m_werte.ort}},
        {text(1026), {Quelle::Fest, m_werte.land}},
        {text(1027), {Quelle::Fest, m_werte.personen}},
        {text(1028), {Quelle::Dateiname, {}}}};
    if (!m_swf.isEmpty())
        folge.append({text(1029), {Quelle::Fest, m_swf}});
    if (!m_werte.kommentar.isEmpty())
        folge.append({text(1030), {Quelle::Fest, m_werte.kommentar}});
    folge.append({text(1031), {Quelle::Kurz, {}}});
    folge.append({text(1032), {Quelle::Datum, {}}});
    if (mitGröße) {
        folge.append({text(1106), {Quelle::Breite, {}}});
        folge.append({text(1107), {Quelle::Höhe, {}}});
    }
    for (const auto& [feld, wert] : m_werte.nutzerFelder) {
        if (!feld.isEmpty())
            folge.append({feld, {Quelle::Fest, wert}});
    }

    QStringList spalten;
    QList<int> felder; // the table's field of each INSERT column
    auto neu = std::make_unique<Einfügen>();
    for (const auto& [name, quelleWert] : std::as_const(folge)) {
        // Columns are matched by the table's field, not by spelling. A user pair naming the column
        // of text(1025) finds that field at position 2, so both assignments point to column 2 and
        // the later one overwrites the earlier in schreiben. Names the table lacks all give -1 and
        // must not be merged, so each gets a column of its own.
        const int feld = m_tabelle.fieldIndex(name);
        qsizetype spalte = felder.indexOf(feld);
        if (spalte < 0 || feld < 0) {
            spalte = spalten.size();
            spalten << name;
            felder << feld;
        }
        neu->zuweisungen.append({quelleWert.first, spalte, quelleWert.second, {}});
    }
    // gemacht is set only at the end: if this constructor throws, the slot stays empty and the
    // next call builds anew.
    neu->zeilen = std::make_unique<jet::RowInserter>(m_db, text(2529), spalten);
    for (Zuweisung& zuweisung : neu->zuweisungen) {
        if (zuweisung.quelle != Quelle::Fest)
            continue;
        try {
            zuweisung.wert = neu->zeilen->converted(zuweisung.spalte, zuweisung.wert);
        } catch (...) {
            // Refused for every record, each of which reports it.
            zuweisung.fehler = std::current_exception();
        }
    }
    // Each column has at least one assignment, so no value of the previous record survives in the
    // reused row.
    neu->zeile.resize(spalten.size());
    gemacht = std::move(neu);
    return *gemacht;
}

void NeueSätze::schreiben(int jahr, const QString& gespeichert, const QString& kurz,
                          const QDate& geändert, const prüfen1::Pixel& pixel) {
    Einfügen& e = einfügen(!pixel.breite.isNull());
    jet::RowInserter& zeilen = *e.zeilen;
    for (const Zuweisung& z : std::as_const(e.zuweisungen)) {
        QVariant& wert = e.zeile[z.spalte];
        switch (z.quelle) {
        case Quelle::Fest:
            // Thrown only when its turn comes, so a refused value assigned earlier is reported
            // first.
            if (z.fehler)
                std::rethrow_exception(z.fehler);
            wert = z.wert;
            break;
        case Quelle::Jahr:
            wert = zeilen.converted(z.spalte, jahr);
            break;
        case Quelle::Dateiname:
            wert = zeilen.converted(z.spalte, gespeichert);
            break;
        case Quelle::Kurz:
            wert = zeilen.converted(z.spalte, kurz);
            break;
        case Quelle::Datum:
            // tag is set after the conversion, so a refused date is not taken for a converted one.
            // Files dated 3 May, 3 May and 4 May cost two conversions; an invalid date is
            // converted each time, since tag starts out invalid too.
            if (geändert != e.tag || !e.tag.isValid()) {
                e.tagWert = zeilen.converted(z.spalte, geändert);
                e.tag = geändert;
            }
            wert = e.tagWert;
            break;
        case Quelle::Breite:
            wert = zeilen.converted(z.spalte, pixel.breite);
            break;
        case Quelle::Höhe:
            wert = zeilen.converted(z.spalte, pixel.hoehe);
            break;
        }
    }
    zeilen.addConverted(e.zeile);
}

} // namespace maintenance
