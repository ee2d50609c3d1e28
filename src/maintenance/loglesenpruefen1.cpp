// After check 1: delete the records whose file, year or name is missing.
#include "maintenance/form1.h"
#include "maintenance/loglesen.h"
#include "maintenance/nachpruefen1loeschen.h"
#include "window/modal.h"

namespace maintenance {

void LogLesen::btnPrüfen1ÜberflüssigeLöschen_Click() {
    NachPrüfen1Löschen dialog(form1, this);
    dialog.Form_Load();
    platform::showModally(&dialog);
    close();
}

} // namespace maintenance
