#pragma once

#include "jet/database.h"
#include "jet/rowbatch.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// Check 3's scratch table Temp_Haken: one row per album file below the
// program folder, Merker False, kept until the next run.
namespace maintenance {

// Brings the table to the names given, in one transaction of the caller's.
// Between two runs an album mostly keeps its files: the rows a file still
// has stay as they are and only new files are written, so a run over an
// unchanged album writes nothing. When a file with a row is gone (or a row
// has Merker set), the table is emptied and written anew, rows in the order
// the names came.
class HakenTabelle {
public:
    // Reads the names the table holds now. tabelle, name and merker are the
    // names of the table and its two columns in the album's language.
    HakenTabelle(jet::Database& db, const QString& tabelle, const QString& name,
                 const QString& merker);
    ~HakenTabelle();
    HakenTabelle(const HakenTabelle&) = delete;
    HakenTabelle& operator=(const HakenTabelle&) = delete;

    // A file that is to have a row, by its stored name; each name once.
    void aufnehmen(const QString& gespeichert);

    // Writes what aufnehmen asked for. Returns the names the table cannot
    // hold (a name too long for it, or one its comparison without case
    // takes for another that has a row), in the order they came.
    QStringList schreiben();

private:
    std::unique_ptr<jet::RowBatch> zeilen();
    void zeileSchreiben(jet::RowBatch& zeilen, const QString& gespeichert);
    QStringList abgewiesen();

    jet::Database& m_db;
    QString m_tabelle;
    QString m_name;
    QString m_merker;
    // The rows with Merker False, in the table's order: the names of the
    // last run come again in the same order, so most are found right there.
    QStringList m_vorhanden;
    qsizetype m_nächster = 0; // the row the next name is compared with first
    QSet<QString> m_suche;    // m_vorhanden, made at the first name out of order
    bool m_sucheGemacht = false;
    qsizetype m_getroffen = 0; // rows that a name given has met
    bool m_alleOhneMerker = true;
    QStringList m_alle; // every name given
    QStringList m_neu;  // the names without a row yet
    // The names the table did not take, each with its place among the names
    // the batch was given: a batch refuses its rows when it writes them, a
    // name too long at once.
    QList<std::pair<qsizetype, QString>> m_abgewiesen;
    QList<qsizetype> m_ausgelassen; // the places of the names the batch did not take
    qsizetype m_gegeben = 0;        // the names given to the batch
};

} // namespace maintenance
