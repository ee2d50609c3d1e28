// The dialog ND that adds a user-defined column, behind the write test.
#include "maintenance/form1.h"
#include "maintenance/nd.h"

#include "maintenance/albumstart.h"
#include "window/modal.h"

namespace maintenance {

void Form1::NDZeigen() {
    // The dialog closes db and with it the grid's recordset; the reset after
    // it puts these widths back on the columns.
    SpaltenbreiteMerken();
    {
        ND dialog(*this);
        platform::showModally(&dialog);
    }
    // The grid is shown anew on db next: should the dialog have left it
    // closed, it is opened again here, and a failure is reported as the
    // handler's error instead of a reset on no database.
    if (!db)
        db = Albumstart::wiederÖffnen(*ws, m_album);
}

} // namespace maintenance
