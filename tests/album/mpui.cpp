/*
 * Collects pointers to the further-filter dialog's controls by looking up each object name with
 * its expected widget type. ui fills an MPUi member by member through named, which fixes the
 * search scope and the wording that identifies the dialog. The dialog keeps ownership, so the
 * pointers must not be used after it is gone.
 */
#include "mpui.h"

#include "namedchild.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Controls::Any suits a search that starts at the dialog itself; the search form's lookup has to
// be narrower.
template <class T> T* named(const album::MP& dialog, const char* name) {
    return namedChild<T>(dialog, name, Controls::Any, "The further-filter dialog");
}

} // namespace

MPUi ui(const album::MP& dialog) {
    MPUi u;
    // The names are plain strings, so renaming a control shows up when a test runs, not when it is
    // built. A member added to MPUi stays null until it gets a line here.
    u.TPerson1 = named<QComboBox>(dialog, "TPerson1");
    u.TPerson2 = named<QComboBox>(dialog, "TPerson2");
    u.TPerson3 = named<QComboBox>(dialog, "TPerson3");
    u.TPerson4 = named<QComboBox>(dialog, "TPerson4");
    u.TPerson5 = named<QComboBox>(dialog, "TPerson5");
    u.Und1 = named<QRadioButton>(dialog, "Und1");
    u.Und2 = named<QRadioButton>(dialog, "Und2");
    u.Und3 = named<QRadioButton>(dialog, "Und3");
    u.Und4 = named<QRadioButton>(dialog, "Und4");
    // SOder, OOder, LOder, SWFOder and btnOK also exist in the search form; starting from the
    // dialog is what picks this dialog's own.
    u.SOder = named<QRadioButton>(dialog, "SOder");
    u.OOder = named<QRadioButton>(dialog, "OOder");
    u.LOder = named<QRadioButton>(dialog, "LOder");
    u.SWFOder = named<QRadioButton>(dialog, "SWFOder");
    u.OptNachKomplettemDateiename = named<QRadioButton>(dialog, "OptNachKomplettemDateiename");
    u.OptNurNachDateiname = named<QRadioButton>(dialog, "OptNurNachDateiname");
    u.optDatumEinbeziehen = named<QRadioButton>(dialog, "optDatumEinbeziehen");
    u.optDatumNichtEinbeziehen = named<QRadioButton>(dialog, "optDatumNichtEinbeziehen");
    u.txtDatumVon = named<QLineEdit>(dialog, "txtDatumVon");
    u.txtDatumBis = named<QLineEdit>(dialog, "txtDatumBis");
    u.btnDatumVon = named<QPushButton>(dialog, "btnDatumVon");
    u.btnDatumBis = named<QPushButton>(dialog, "btnDatumBis");
    u.btnOK = named<QPushButton>(dialog, "btnOK");
    u.btnAbbrechen = named<QPushButton>(dialog, "btnAbbrechen");
    return u;
}
