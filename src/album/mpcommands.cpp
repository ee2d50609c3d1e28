// The further-filter dialog's commands: OK with its check of the persons,
// "Alle Filter aus", the date options and the two date buttons.
#include "mp.h"

#include "album/datumsfelder.h"
#include "album/query.h"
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

void MP::btnOK_Click() {
    const QList<QComboBox*> boxes = personBoxes();
    auto filled = [&boxes](int person) { return !boxes[person - 1]->currentText().isEmpty(); };
    const bool anyPerson = filled(1) || filled(2) || filled(3) || filled(4) || filled(5);

    setIndicator(anyPerson || OptNurNachDateiname->isChecked() || optDatumEinbeziehen->isChecked());
    m_query.TPersonen->setEditText(QStringLiteral("*"));
    AnzahlPersonen = 0;
    if (!optDatumNichtEinbeziehen->isChecked() || !OptNachKomplettemDateiename->isChecked())
        m_query.TPersonen->setEditText(settings::text(1114));
    if (!anyPerson) {
        hide();
        return;
    }

    // The number of persons is the last filled box; the boxes above it must
    // all be filled, the first two in any case.
    AnzahlPersonen = 2;
    if (!filled(1) || !filled(2)) {
        platform::msgBox(settings::text(2102));
        return;
    }
    if (filled(3) || filled(4) || filled(5)) {
        AnzahlPersonen = 3;
        if (!(filled(3) && !filled(4) && !filled(5))) {
            AnzahlPersonen = 4;
            bool done = false;
            if (filled(4)) {
                if (!filled(1) || !filled(2) || !filled(3)) {
                    platform::msgBox(settings::text(2103));
                    return;
                }
                done = !filled(5);
            }
            if (!done) {
                AnzahlPersonen = 5;
                if (!filled(1) || !filled(2) || !filled(3) || !filled(4)) {
                    platform::msgBox(settings::text(2103));
                    return;
                }
            }
        }
    }

    const QString und = QStringLiteral(" And ");
    const QString oder = QStringLiteral(" Or ");
    Plus1 = Und1->isChecked() ? und : oder;
    Plus2 = Und2->isChecked() ? und : oder;
    Plus3 = Und3->isChecked() ? und : oder;
    Plus4 = Und4->isChecked() ? und : oder;
    m_query.TPersonen->setEditText(settings::text(1114));
    hide();
}

void MP::zuruecksetzen() {
    for (QComboBox* box : personBoxes())
        box->setEditText(QString());
    AnzahlPersonen = 0;
    optDatumEinbeziehen->setChecked(false);
    OptNachKomplettemDateiename->setChecked(true);
    OptNurNachDateiname->setChecked(false);
    optDatumNichtEinbeziehen->setChecked(true);
}

void MP::btnAbbrechen_Click() {
    zuruecksetzen();
    setIndicator(false);
    m_query.TPersonen->setEditText(QStringLiteral("*"));
    hide();
}

void MP::optDatumEinbeziehen_Click(bool checked) {
    if (checked)
        datumsFelder().einbeziehen();
}

void MP::optDatumNichtEinbeziehen_Click(bool checked) {
    if (checked)
        datumsFelder().nichtEinbeziehen();
}

void MP::btnDatumVon_Click() {
    datumsFelder().waehlen(true, m_dateChooser);
}

void MP::btnDatumBis_Click() {
    datumsFelder().waehlen(false, m_dateChooser);
}

DatumsFelder MP::datumsFelder() const {
    return {txtDatumVon, txtDatumBis, btnDatumVon, btnDatumBis};
}

} // namespace album
