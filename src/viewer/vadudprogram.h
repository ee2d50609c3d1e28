#pragma once

#include "album/query.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"

#include <QString>
#include <QStringList>

namespace viewer {

// The main program's windows wired together: the search form, the viewer
// and the list window, with the search's hand-over, the language dialog and
// the one exit procedure.
class VadudProgram {
public:
    VadudProgram();
    VadudProgram(const VadudProgram&) = delete;
    VadudProgram& operator=(const VadudProgram&) = delete;

    // Runs the viewer's load handler: returns once a search ran, or when the
    // program ended.
    void start(const QString& argv0, const QStringList& arguments);

    // Closes everything the program holds open on the album: the compaction
    // and the language conversion need it alone.
    void closeConnections();
    // The key help and the comment window go (the comment window switching
    // the comment display off), before the search form's exit procedure.
    void unloadSecondaryWindows();

    // Declared in this order so that the list window, whose result set lives
    // on the search form's connection, goes first.
    album::Query query;
    Form1 form1;
    DbGridForm dbGridForm;
};

} // namespace viewer
