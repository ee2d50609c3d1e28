/*
 * Shows the name of the entry being skipped and records in the shared generation variables whether
 * such warnings go on. The name is read from those variables in Form_Load, so it has to be set
 * there before the load. Each button writes the flag NichtNochmalWarnen and closes the dialog; the
 * close box writes nothing.
 */
#include "maintenance/duplikatwarnung.h"

#include "maintenance/generierungsvariablen.h"
#include "settings/module1.h"
#include "window/named.h"
#include "window/twips.h"

#include <QLabel>
#include <QPushButton>

namespace maintenance {

// Keeps a reference to the variables, not a copy: they must outlive the dialog, and the answer is
// in them as soon as a button was clicked.
DuplikatWarnung::DuplikatWarnung(GenerierungsVariablen& variablen, QWidget* parent)
    : QDialog(parent), m_variablen(variablen) {
    using platform::named;
    using platform::twipsRect;
    setObjectName(QStringLiteral("DuplikatWarnung"));
    // A small tool window with its close box only, outside the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixelsX(7800), platform::twipsToPixelsY(2175));
    Label1 = named(new QLabel(this), "Label1");
    lblDN = named(new QLabel(this), "lblDN");
    Label3 = named(new QLabel(this), "Label3");
    btnWeitereWarnungen = named(new QPushButton(this), "btnWeitereWarnungen");
    btnKeineWeitereWarnungen = named(new QPushButton(this), "btnKeineWeitereWarnungen");

    Label1->setGeometry(twipsRect(120, 120, 7560, 255));
    lblDN->setGeometry(twipsRect(120, 420, 7560, 315));
    lblDN->setFrameShape(QFrame::Box);
    lblDN->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label3->setGeometry(twipsRect(120, 840, 7560, 255));
    btnWeitereWarnungen->setGeometry(twipsRect(120, 1440, 3720, 495));
    btnKeineWeitereWarnungen->setGeometry(twipsRect(3960, 1440, 3720, 495));
    btnWeitereWarnungen->setDefault(true);
    // Without this the button would become the default one as soon as it took the focus, and Enter
    // would then switch the warnings off.
    btnKeineWeitereWarnungen->setAutoDefault(false);

    connect(btnWeitereWarnungen, &QPushButton::clicked, this,
            &DuplikatWarnung::btnWeitereWarnungen_Click);
    connect(btnKeineWeitereWarnungen, &QPushButton::clicked, this,
            &DuplikatWarnung::btnKeineWeitereWarnungen_Click);
}

void DuplikatWarnung::Form_Load() {
    using settings::text;
    setWindowTitle(text(1306));
    Label1->setText(text(1307));
    Label3->setText(text(1308));
    btnWeitereWarnungen->setText(text(1309));
    btnKeineWeitereWarnungen->setText(text(1310));
    lblDN->setText(m_variablen.AktuellerDateiName);
    // The box has a fixed width and one short line; the tool tip shows a name too long for it in
    // full.
    lblDN->setToolTip(m_variablen.AktuellerDateiName);
    btnWeitereWarnungen->setFocus();
}

void DuplikatWarnung::btnWeitereWarnungen_Click() {
    m_variablen.NichtNochmalWarnen = false;
    // Both buttons accept, so the dialog's result only says that one of them was used; which one
    // is told by the flag alone.
    accept();
}

void DuplikatWarnung::btnKeineWeitereWarnungen_Click() {
    // Set before the dialog closes, so that the caller finds it when it goes on with the next
    // entry.
    m_variablen.NichtNochmalWarnen = true;
    accept();
}

} // namespace maintenance
