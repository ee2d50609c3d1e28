// The further-filter dialog's commands: OK with its check of the persons,
// "Alle Filter aus", the date options and the two date buttons.
#include "mp.h"

#include "album/datumsfelder.h"
#include "album/query.h"
#include "album/weiterefilter.h"
#include "dialogs/dialogs.h"
#include "settings/module1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace album {

void MP::setIndicator(bool active) {
    m_query.CheckWeitereFilterAktiv->setChecked(active);
    m_query.CheckWeitereFilterAktiv->setVisible(active);
}

// weitereFilterOk decides everything from the entries; this method only carries out its result.
// Indicator, person text and count are written before the refusal is looked at, so a refused OK
// changes them too, but it leaves the window open and the connectors as they were.
void MP::btnOK_Click() {
    const WeitereFilterOk ok = weitereFilterOk(eingaben());
    setIndicator(ok.aktiv);
    m_query.TPersonen->setEditText(ok.weitereFilterText ? settings::text(1114)
                                                        : QStringLiteral("*"));
    AnzahlPersonen = ok.AnzahlPersonen;
    if (ok.verweigert) {
        platform::msgBox(*ok.verweigert);
        return;
    }
    // Without connectors in the result, Plus1 to Plus4 keep their earlier values.
    if (ok.Plus) {
        Plus1 = (*ok.Plus)[0];
        Plus2 = (*ok.Plus)[1];
        Plus3 = (*ok.Plus)[2];
        Plus4 = (*ok.Plus)[3];
    }
    hide();
}

// A box counts as filled as soon as it holds any character, even a blank. Only the And buttons are
// read for the connectors, so an And button that is off has to stand for Or.
WeitereFilterEingaben MP::eingaben() const {
    WeitereFilterEingaben e;
    const QList<QComboBox*> boxes = personBoxes();
    for (int i = 0; i < 5; ++i)
        e.personGefüllt[i] = !boxes[i]->currentText().isEmpty();
    e.und = {Und1->isChecked(), Und2->isChecked(), Und3->isChecked(), Und4->isChecked()};
    e.nachKomplettemDateinamen = OptNachKomplettemDateiename->isChecked();
    e.nurNachDateiname = OptNurNachDateiname->isChecked();
    e.datumEinbeziehen = optDatumEinbeziehen->isChecked();
    e.datumNichtEinbeziehen = optDatumNichtEinbeziehen->isChecked();
    return e;
}

// Changes only this dialog; the indicator and the search form's person text are left to the
// caller, as btnAbbrechen_Click shows.
void MP::zurücksetzen() {
    for (QComboBox* box : personBoxes())
        box->setEditText(QString());
    AnzahlPersonen = 0;
    optDatumEinbeziehen->setChecked(false);
    OptNachKomplettemDateiename->setChecked(true);
    OptNurNachDateiname->setChecked(false);
    // Switching this on fires its toggled handler, which resets the date boxes and disables their
    // buttons. If it was on already, no signal comes and the boxes stay as they are.
    optDatumNichtEinbeziehen->setChecked(true);
}

// Drops the filters altogether; it does not bring back the entries from before the window was
// opened.
void MP::btnAbbrechen_Click() {
    zurücksetzen();
    setIndicator(false);
    m_query.TPersonen->setEditText(QStringLiteral("*"));
    hide();
}

void MP::optDatumEinbeziehen_Click(bool checked) {
    // toggled also fires when an option goes off; only the one going on may write the boxes.
    if (checked)
        datumsFelder().einbeziehen();
}

void MP::optDatumNichtEinbeziehen_Click(bool checked) {
    if (checked)
        datumsFelder().nichtEinbeziehen();
}

void MP::btnDatumVon_Click() {
    datumsFelder().wählen(true, m_dateChooser);
}

void MP::btnDatumBis_Click() {
    datumsFelder().wählen(false, m_dateChooser);
}

DatumsFelder MP::datumsFelder() const {
    // The order must match the members of DatumsFelder: "von" and "bis" have the same types, so a
    // swap would still compile.
    return {txtDatumVon, txtDatumBis, btnDatumVon, btnDatumBis};
}

} // namespace album
