#pragma once

#include "jet/database.h"
#include "maintenance/laufwerte.h"
#include "maintenance/pruefen1regeln.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <exception>
#include <memory>

namespace jet {
class RowInserter;
} // namespace jet

namespace maintenance {

// The new records of a generation run, written as the run's recordset would
// write them (each value converted and checked as an assignment to its
// field, only the columns given, the others left to the table's defaults),
// but through one prepared INSERT for all of them: the values every record
// of the run shares are converted once, not once per record, and no
// recordset keeps a place for each new row.
class NeueSätze {
public:
    // The columns of the album's table (in the album's language) and the
    // run's shared values. Throws jet::JetError when the table has no
    // columns of these names (the album's own are always there).
    NeueSätze(jet::Database& db, const LaufWerte& werte);
    ~NeueSätze();
    NeueSätze(const NeueSätze&) = delete;
    NeueSätze& operator=(const NeueSätze&) = delete;

    // The user-defined columns the table does not have.
    const QStringList& unbekannteSpalten() const { return m_unbekannt; }
    // How many characters the table's Dateiname column holds; 0 when its
    // declaration sets no bound.
    int dateinameLänge() const;

    // Writes one record; a refused value throws the engine's error (the
    // first in the order the values are assigned) and writes nothing.
    void schreiben(int jahr, const QString& gespeichert, const QString& kurz, const QDate& geändert,
                   const prüfen1::Pixel& pixel);

private:
    // What a column gets: a value of the record, or one of the run.
    enum class Quelle { Jahr, Dateiname, Kurz, Datum, Breite, Höhe, Fest };
    struct Zuweisung {
        Quelle quelle = Quelle::Fest;
        qsizetype spalte = 0;      // the INSERT's column
        QVariant wert;             // Fest: converted once
        std::exception_ptr fehler; // Fest: why it was refused
    };
    // One INSERT for records with sizes, one for those without: a record
    // without sizes leaves them to the table's defaults, as the recordset's
    // did.
    struct Einfügen {
        std::unique_ptr<jet::RowInserter> zeilen;
        QList<Zuweisung> zuweisungen; // in the order the values are assigned
        QList<QVariant> zeile;        // the values of the record being written
        // The file date converted last: the files of a run mostly share a
        // few days.
        QDate tag;
        QVariant tagWert;
    };
    Einfügen& einfügen(bool mitGröße);

    jet::Database& m_db;
    const jet::TableDef m_tabelle; // the album's table, read once
    const LaufWerte m_werte;
    const QString m_swf;
    QStringList m_unbekannt;
    std::array<std::unique_ptr<Einfügen>, 2> m_einfügen;
};

} // namespace maintenance
