// Check 5: pictures with a white strip along an edge (badly trimmed scans).
// Its frame in the main window is the one of check 4.
#include "maintenance/form1.h"

#include "dialogs/dialogs.h"
#include "settings/module1.h"

namespace maintenance {

void Form1::btnPrüfen5_Click() {
    BildprüfungLaufen(BildprüfungLauf::Art::Kanten);
}

void Form1::btnPrüfen5Abbrechen_Click() {
    using settings::text;
    platform::MessageBox frage;
    frage.text = text(1447);
    frage.title = text(1448);
    frage.buttons = platform::Buttons::YesNo;
    frage.defaultButton = 2;
    AbbruchPrüfen5 = platform::msgBox(frage) == platform::Answer::Yes;
}

} // namespace maintenance
