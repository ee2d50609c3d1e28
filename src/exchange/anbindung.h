#pragma once

#include "albumdb/albumcontext.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace jet {
class Recordset;
}

namespace exchange {

// What the export and import windows need of the viewer and the program
// around them, wired by the viewer.
struct Anbindung {
    albumdb::AlbumContext album;                    // the album of this program
    QWidget* viewer = nullptr;                      // Form1: its place
    std::function<bool()> fenstermodus;             // the search form's "Fenstergröße änderbar"
    std::function<jet::Recordset*()> ergebnismenge; // the list window's result set
    std::function<void()> ergebnismengeBewegt;      // the result set's record has moved
    bool* blnUnloadExportForm = nullptr;            // Form1.blnUnloadExportForm
    std::function<void()> datumWählen;              // the date picker (frmDateChoose)
    // The titles of all top-level windows of the desktop session, hidden
    // ones included.
    std::function<QStringList()> fensterTitel;
    std::function<void(const QString&)> viewerTitel; // Form1.Caption
    // The viewer's own title again after an import showed its progress
    // there: the other copy finds this one by it.
    std::function<void()> viewerTitelZurück;
    // The program's normal end (the album compacted), after an import into
    // an album that was empty at start.
    std::function<void()> programmEnde;
};

} // namespace exchange
