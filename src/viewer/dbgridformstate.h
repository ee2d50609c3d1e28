#pragma once

#include <QString>

namespace viewer {

// The list window's module-wide values, read by the viewer.
struct ListenfensterModul {
    // The stored file name of the list grid's current row, taken at each row
    // change; the file the list window's open button opens.
    QString ZeilenDateiname;
    // Set by a double click on a row; the viewer's picture mouse handlers
    // read and clear it, so the double click's release does not pan.
    bool blnDBGridNeuDblClick = false;
};

// The one instance of this program.
ListenfensterModul& listenfensterModul();

} // namespace viewer
