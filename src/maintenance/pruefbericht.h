#pragma once

#include "maintenance/prueflog.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace maintenance {

// What a run of checks 1 to 5 reports: its log, whether it found anything,
// and the lists its findings offer to the follow-up dialogs. The checks write
// their findings through it; the main window opens and ends the log around a
// run and shows the result. It outlives the run, so that the log viewer and
// the follow-up dialogs work on what the last run found.
class PrüfBericht {
public:
    QString PrüfenNummer;        // the name of the check that ran last
    bool FehlerGefunden = false; // the last check 1 to 5 wrote a finding
    PrüfLog Log;                 // the log while a check runs

    QString PrüfDateiname;   // the file under test, set before a line writer runs
    QString PrüfGespeichert; // its name as the album stores it (check 1)
    long SatzNummer = 0;     // the record under test
    qint64 PrüfSatz = 0;     // its row in the album table (check 1)

    // One entry of check 1's deletion list: what the list shows (the file's
    // full path, or the record's number when it has no file name) and the
    // record's row, so that the entry deletes that very record.
    struct NachPrüfen1Eintrag {
        QString text;
        qint64 satz = 0;
        QString gespeichert; // the record's Dateiname as stored; empty when it has none
        bool operator==(const NachPrüfen1Eintrag&) const = default;
    };
    // The records check 1 offers for deletion, the surplus files of check 3
    // for deletion and for adoption (stored names).
    QList<NachPrüfen1Eintrag> lstNachPrüfen1Löschen;
    QStringList lstNachPrüfen3Löschen;
    QStringList lstNachPrüfen3Aufnehmen;

    // The line writers. Each writes one finding and sets FehlerGefunden; the
    // ones of checks 1 and 3 also offer PrüfDateiname to the follow-up
    // dialogs' lists.
    void LogKeinDateiname(long satzNummer);
    void LogKeinJahr(long satzNummer);
    void LogDateiFehlt(long satzNummer);
    void LogNameAußerhalb(long satzNummer);
    void LogSWFWiderspruch(long satzNummer);
    void LogJahrWiderspruch(const QString& jahr);
    // datenbankName: the album file as the log names it.
    void LogNichtInDatenbank(const QString& datenbankName);
    // A finding line of its own (checks 4 and 5, an error of check 1).
    void LogZeile(const QString& zeile);
};

} // namespace maintenance
