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

#include <algorithm>
#include <array>

namespace album {

void MP::setIndicator(bool active) {
    m_query.CheckWeitereFilterAktiv->setChecked(active);
    m_query.CheckWeitereFilterAktiv->setVisible(active);
}

void MP::btnOK_Click() {
    const QList<QComboBox*> boxes = personBoxes();
    std::array<bool, 5> filled{};
    for (int i = 0; i < 5; ++i)
        filled[i] = !boxes[i]->currentText().isEmpty();
    const bool anyPerson = std::find(filled.begin(), filled.end(), true) != filled.end();

    setIndicator(anyPerson || OptNurNachDateiname->isChecked() || optDatumEinbeziehen->isChecked());
    m_query.TPersonen->setEditText(QStringLiteral("*"));
    AnzahlPersonen = 0;
    if (!optDatumNichtEinbeziehen->isChecked() || !OptNachKomplettemDateiename->isChecked())
        m_query.TPersonen->setEditText(settings::text(1114));
    if (!anyPerson) {
        hide();
        return;
    }

    const PersonCount count = countPersons(filled);
    AnzahlPersonen = count.AnzahlPersonen;
    switch (count.refusal) {
    case PersonCount::Refusal::FirstTwo:
        platform::msgBox(settings::text(2102));
        return;
    case PersonCount::Refusal::Gap:
        platform::msgBox(settings::text(2103));
        return;
    case PersonCount::Refusal::None:
        break;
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
