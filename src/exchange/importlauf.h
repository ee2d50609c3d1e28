#pragma once

#include "exchange/exportlauf.h"

#include <QString>

#include <functional>

class QMimeData;

// The import of another album's export: what a drop hands over, and the run
// that copies the exporter's files into this album and appends its records.
namespace exchange {

// What was dropped on the import field.
struct Abgelegt {
    bool hatDaten = false; // a text or a list of files
    QString text;          // the path the drop names, or the text that names none
    bool istPfad = false;  // text is a local path (a text, or the one local file of a list)
};

// Reads a drop: a list of files (text/uri-list) counts when it holds exactly
// one local file, whose path is taken from its URL; otherwise the plain text
// is taken as it stands (a line end after it is dropped).
Abgelegt abgelegt(const QMimeData* daten);

// Checks that a drop names the export database of another album: an
// existing regular file called $vadud.mdb (letter case included), given by
// its full path, that does not lie in appPath. Returns the message for the
// user when it does not ("" when it does).
QString abgelegteDatenbankPrüfen(const Abgelegt& drop, const QString& appPath);

// What an import takes.
struct ImportAuftrag {
    QString datenbank; // the dropped export database, checked
    QString appPath;   // this album's program folder
    int sprache = 0;   // names of this album's table and columns
};

struct ImportErgebnis {
    Ausgang ausgang = Ausgang::Fertig;
    bool gelesen = true;    // false: the export database could not be read; nothing happened
    long angefuegt = 0;     // records appended to this album
    long uebersprungen = 0; // records left out, by the user's choice or their name
};

// The running import's window: cancel flag, pending window events and the
// progress text (the window's label and the viewer's title).
struct ImportFortschritt {
    std::function<bool()> abgebrochen;
    std::function<void()> ereignisse;
    std::function<void(const QString&)> arbeitsfortschritt;
};

// Imports the records of the export database, in the order it gives them:
// each record's file is copied from the exporter's folder (the folder of the
// export database) to the same place below this album's folder, making the
// folders it needs, and the record's twelve standard columns (not the
// marker, not user-defined columns) are appended to this album.
//
// A stored name is outside input: it must begin with "+:\", hold no ".."
// and no drive, and lead to a file inside the exporter's folder and to a
// target inside this album's folder; a record whose name breaks this, or
// whose file cannot be copied, is reported by name and the user skips it or
// stops. A file that exists already is never replaced: the user skips the
// record (OK) or stops the import (Cancel). A record is appended only when
// its file was copied, and a file stays only with its record: when the
// record cannot be appended (or its batch cannot be committed), the copy
// made for it goes again, and the message names it.
//
// The records are appended in batches, each a transaction whose files reach
// the disk before it commits: a failure takes back only the records of the
// batch in progress, never half a record. Every failure and every stop is
// shown or asked here; the caller says how the import ended.
ImportErgebnis importieren(const ImportAuftrag& auftrag, const ImportFortschritt& fortschritt);

// The end message of an import: "Importier-Vorgang beendet" only when it
// ran to its end, else how it ended; with the number of records appended
// whenever not every record was.
QString importEndeText(const ImportErgebnis& ergebnis);

} // namespace exchange
