// The further-filter dialog's commands: OK with its check of the persons,
// "Alle Filter aus", the date options and the two date buttons.
#include "mp.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "region/region.h"
#include "settings/module1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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
    if (!checked)
        return;
    const QString today = platform::shortDateText(QDate::currentDate());
    txtDatumVon->setText(today);
    txtDatumBis->setText(today);
    btnDatumVon->setEnabled(true);
    btnDatumBis->setEnabled(true);
}

void MP::optDatumNichtEinbeziehen_Click(bool checked) {
    if (!checked)
        return;
    txtDatumVon->setText(settings::text(1110));
    txtDatumBis->setText(settings::text(1110));
    btnDatumVon->setEnabled(false);
    btnDatumBis->setEnabled(false);
}

void MP::btnDatumVon_Click() {
    chooseDate(txtDatumVon, true);
}

void MP::btnDatumBis_Click() {
    chooseDate(txtDatumBis, false);
}

void MP::chooseDate(QLineEdit* box, bool isStart) {
    const QString title = settings::text(2019);
    // Both boxes hold dates in the short date form, written here; any other
    // text is refused rather than read as some other date.
    for (QLineEdit* dateBox : {txtDatumVon, txtDatumBis}) {
        if (!platform::readShortDate(dateBox->text())) {
            platform::msgBox(settings::text(2228) + QStringLiteral("\r\n") + dateBox->text(),
                             platform::Buttons::Ok, platform::Icon::None, title);
            return;
        }
    }
    VadudState& state = vadud();
    state.GewaehltesDatum = QDateTime(*platform::readShortDate(box->text()), QTime(0, 0));
    m_dateChooser();
    const QDate chosen = state.GewaehltesDatum.date();
    const QDate other = *platform::readShortDate((isStart ? txtDatumBis : txtDatumVon)->text());
    if (isStart ? chosen <= other : chosen >= other)
        box->setText(platform::shortDateText(chosen));
    else
        platform::msgBox(settings::text(2018), platform::Buttons::Ok, platform::Icon::None, title);
}

} // namespace album
