/*
 * Sets and checks the two date boxes of a filter. The texts in the boxes are the only store of the
 * range, so wählen parses them again at each call. A date goes from its box into GewaehltesDatum,
 * through the chooser, and back into the box once it fits the other end.
 */
#include "datumsfelder.h"

#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "region/region.h"
#include "settings/module1.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace album {

void DatumsFelder::einbeziehen() const {
    const QString today = platform::shortDateText(QDate::currentDate());
    txtDatumVon->setText(today);
    txtDatumBis->setText(today);
    btnDatumVon->setEnabled(true);
    btnDatumBis->setEnabled(true);
}

void DatumsFelder::nichtEinbeziehen() const {
    txtDatumVon->setText(settings::text(1110));
    txtDatumBis->setText(settings::text(1110));
    btnDatumVon->setEnabled(false);
    btnDatumBis->setEnabled(false);
}

void DatumsFelder::wählen(bool von, const std::function<void()>& chooser) const {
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
    QLineEdit* box = von ? txtDatumVon : txtDatumBis;
    VadudState& state = vadud();
    // Both texts parsed in the loop above, so the optionals here and below hold a date. The state
    // must be set before chooser runs, because frmDateChoose preselects its day from it.
    state.GewaehltesDatum = QDateTime(*platform::readShortDate(box->text()), QTime(0, 0));
    chooser();
    const QDate chosen = state.GewaehltesDatum.date();
    // Equal ends are allowed: with "bis" on 10 May, "von" may become 10 May, but 11 May is
    // refused.
    const QDate other = *platform::readShortDate((von ? txtDatumBis : txtDatumVon)->text());
    if (von ? chosen <= other : chosen >= other)
        box->setText(platform::shortDateText(chosen));
    else
        platform::msgBox(settings::text(2018), platform::Buttons::Ok, platform::Icon::None, title);
}

} // namespace album
