// The record generation window, behind the write test.
#include "maintenance/form1.h"
#include "maintenance/neuedatensaetzegenerieren.h"

#include "window/modal.h"

namespace maintenance {

void Form1::NeueDatensätzeGenerierenZeigen() {
    NeueDatensätzeGenerieren fenster(*this);
    if (!fenster.Form_Load())
        return;
    // What check 3's adoption handed over; a name that is in the list
    // already stays there once.
    for (const QString& name : std::as_const(lstZuGenerieren)) {
        if (!fenster.EnthältEintrag(name))
            fenster.EintragHinzufügen(name);
    }
    lstZuGenerieren.clear();
    platform::showModally(&fenster);
}

} // namespace maintenance
