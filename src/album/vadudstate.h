#pragma once

#include "album/nd.h"
#include "jet/database.h"

#include <QDateTime>
#include <QString>

namespace jet {
class Workspace;
}

namespace album {

// The main program's run state: the values every window of Vadud reads, set
// once at start (and the two album flags by the database start-up).
struct VadudState {
    QString CommandLine;               // arguments, upper-cased
    jet::Workspace* daoWs = nullptr;   // the engine's default workspace
    bool Lesemodus = false;            // album open read-only, by the user's choice
    bool DatenbankLeer = false;        // album table empty, the user went on
    QString AufgeloesterDateiname;     // full path of the current record's file
    bool ProgrammEndeGelaufen = false; // the exit procedure has run (it runs once)
    bool SQLTextGeaendert = false;     // the search form's SQL box holds a statement to run as is
    QDateTime GewaehltesDatum;         // a date into the date picker, the clicked day back
    NDLists ND;                        // the album's user-defined columns
    // The album file as the program found it at start, before it opened it:
    // the end leaves a file alone that was not written since and has nothing
    // to compact.
    jet::WriteMark AlbumBeimStart;
};

// The one run state of this program.
VadudState& vadud();

} // namespace album
