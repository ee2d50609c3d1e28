#pragma once

#include "maintenance/laufwerte.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace maintenance {

struct GenerierungsVariablen;

// The record generation run: one new album record per entry of the list.
// For each entry: its year (from its folders, else from the year dialog),
// the duplicate test, the test that it lies below the program folder, and
// the record with the window's values, the file's date and its size in
// pixels. The records go to the album in batches, each one transaction: a
// run that ends early keeps every record written before, and no record is
// ever written in part.
class GenerierungsLauf {
public:
    struct Umgebung {
        jet::Database* db = nullptr;    // the album the records go to
        jet::Database* dbNeu = nullptr; // the window's own connection: the duplicate test
        QString appPath;                // the program folder
        // Shows the year dialog modally for variablen.AktuellerDateiName.
        std::function<void()> jahrFestlegen;
        // Shows the duplicate warning modally.
        std::function<void()> duplikatWarnung;
        // The entry being processed, for the window's progress caption.
        std::function<void(const QString&)> fortschritt;
        // Asked after each entry: true stops the run there (the window's
        // cancel button).
        std::function<bool()> abbrechen;
        // A transaction is committed once it holds this many records or has
        // been open this long, whichever comes first: each commit waits for
        // the disk, and an open one keeps the other programs from writing.
        int satzeJeTransaktion = 5000;
        int millisekundenJeTransaktion = 1000;
    };

    enum class Ende {
        Fertig,          // every entry was processed
        JahrAbgebrochen, // the year dialog was cancelled (message shown)
        Abgebrochen,     // stopped by abbrechen after an entry
    };
    struct Ergebnis {
        Ende ende = Ende::Fertig;
        int angelegt = 0;         // records written
        QStringList übersprungen; // entries without a record (duplicate, outside, error)
        std::shared_ptr<jet::Recordset> recordset; // the run's recordset over the album
    };

    // Runs over the entries as they are now (a later change of the list does
    // not reach the run). Errors of an entry (a missing file, a refused
    // value, an unknown column) are shown with the entry's name and the run
    // goes on. Failures before the first entry (the album's table cannot be
    // opened) throw jet::JetError.
    static Ergebnis ausführen(const QStringList& einträge, const LaufWerte& werte,
                              GenerierungsVariablen& variablen, const Umgebung& umgebung);

    // The message of an entry that got no record, and why.
    static QString fehlerText(const QString& eintrag, const QString& grund);
    // The message at the end of a finished run, with how many entries got
    // no record when there were any.
    static QString endeText(qsizetype übersprungen);
};

} // namespace maintenance
