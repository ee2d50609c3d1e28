/*
 * Shows the entries check 1 left for deletion and deletes the album records behind the selected
 * rows. The list is filled row for row from lstNachPrüfen1Löschen in the main window's report, so
 * a row's position is also its entry's position there. The delete handler passes these positions
 * to nachPrüfen1Löschen, which shortens that same list, and then fills the widget again from what
 * is left. Form_Load must run before the dialog is shown, since the constructor sets neither
 * captions nor entries.
 */
#include "maintenance/nachpruefen1loeschen.h"

#include "dialogs/dialogs.h"
#include "maintenance/form1.h"
#include "maintenance/nachpruefen1.h"
#include "settings/module1.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/twips.h"

#include <QListWidget>
#include <QPushButton>

namespace maintenance {

NachPrüfen1Löschen::NachPrüfen1Löschen(Form1& form1, QWidget* parent)
    : QDialog(parent), m_form1(form1) {
    using platform::named;
    setObjectName(QStringLiteral("NachPrüfen1Löschen"));
    lstZusätzlicheDateien = named(new QListWidget(this), "lstZusätzlicheDateien");
    lstZusätzlicheDateien->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnLöschen = named(new QPushButton(this), "btnLöschen");
    btnAbbrechen = named(new QPushButton(this), "btnAbbrechen");
    resize(platform::twipsToPixelsX(9600), platform::twipsToPixelsY(4800));
    setMinimumSize(platform::twipsToPixelsX(6000), platform::twipsToPixelsY(2400));
    connect(btnLöschen, &QPushButton::clicked, this,
            [this] { m_form1.ausführen([this] { btnLöschen_Click(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &NachPrüfen1Löschen::btnAbbrechen_Click);
}

void NachPrüfen1Löschen::Form_Load() {
    using settings::text;
    setWindowTitle(text(1462));
    btnLöschen->setText(text(1463));
    btnLöschen->setToolTip(text(1432));
    btnAbbrechen->setText(text(3013));
    listeFüllen();
    Form_Resize();
}

void NachPrüfen1Löschen::listeFüllen() {
    lstZusätzlicheDateien->clear();
    for (const PrüfBericht::NachPrüfen1Eintrag& eintrag :
         std::as_const(m_form1.bericht().lstNachPrüfen1Löschen))
        lstZusätzlicheDateien->addItem(eintrag.text);
}

// Works in twips, with the buttons hung from the bottom edge. At a height of 4800 the list runs
// from 60 to 3720 and the buttons from 3825 to 4200. The qMax calls keep the list's size from
// going negative.
void NachPrüfen1Löschen::Form_Resize() {
    const double breite = platform::pixelsToTwipsX(width());
    const double hoehe = platform::pixelsToTwipsY(height());
    lstZusätzlicheDateien->setGeometry(
        platform::twipsRect(100, 60, int(qMax(0.0, breite - 200)), int(qMax(0.0, hoehe - 1140))));
    const int oben = int(hoehe) - 975;
    const int knopfHöhe = 375;
    // A caption wider than 3600 twips widens the button and pushes the cancel button right; at
    // 3600 that one spans 3940 to 5740, inside the minimum width of 6000.
    const int löschenBreite =
        qMax(3600, int(platform::pixelsToTwipsX(btnLöschen->sizeHint().width())));
    btnLöschen->setGeometry(platform::twipsRect(100, oben, löschenBreite, knopfHöhe));
    btnAbbrechen->setGeometry(
        platform::twipsRect(100 + löschenBreite + 240, oben, 1800, knopfHöhe));
}

void NachPrüfen1Löschen::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void NachPrüfen1Löschen::btnLöschen_Click() {
    QList<int> markiert;
    // Positions, not texts, identify the entries, so two entries with the same text stay apart.
    // Their ascending order does no harm: nachPrüfen1Löschen sorts its own copy downwards, taking
    // row 3 before row 1.
    for (int i = 0; i < lstZusätzlicheDateien->count(); ++i)
        if (lstZusätzlicheDateien->item(i)->isSelected())
            markiert << i;
    if (!markiert.isEmpty()) {
        // Refused or answered No, nothing was done about the findings: the
        // result note still leads to the log.
        if (m_form1.SchreibschutzAbweisen() ||
            !platform::askYesNo(settings::text(1482) + QString::number(markiert.size())))
            return;
        platform::setMousePointer(platform::Pointer::Hourglass);
        lstZusätzlicheDateien->hide();
        nachPrüfen1Löschen(m_form1.album(), m_form1.bericht().lstNachPrüfen1Löschen, markiert);
        // The entries below a removed one have moved up, so the old rows no longer match the
        // report's positions; a second click needs the fresh list.
        listeFüllen();
        lstZusätzlicheDateien->show();
        platform::setMousePointer(platform::Pointer::Default);
        // The grid shows the album without the deleted records, in the
        // layout it had.
        m_form1.gridAuffrischen();
    }
    // An empty selection comes straight here, without a question.
    m_form1.befundErledigt();
}

void NachPrüfen1Löschen::btnAbbrechen_Click() {
    close();
}

} // namespace maintenance
