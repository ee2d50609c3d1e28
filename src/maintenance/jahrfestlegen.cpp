/*
 * Asks the user for a year and hands the answer back through the shared GenerierungsVariablen. The
 * constructor only builds and places the controls; Form_Load fills in the captions and the entry's
 * name and resets the input, so it has to run before the dialog is shown. OK checks the year and
 * stores it, while the cancel button, Escape and the close box all end in btnAbbrechen_Click.
 */
#include "maintenance/jahrfestlegen.h"

#include "dialogs/dialogs.h"
#include "maintenance/generierungsregeln.h"
#include "maintenance/generierungsvariablen.h"
#include "settings/module1.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace maintenance {

JahrFestlegen::JahrFestlegen(GenerierungsVariablen& variablen, QWidget* parent)
    : QDialog(parent), m_variablen(variablen) {
    using platform::named;
    using platform::twipsRect;
    setObjectName(QStringLiteral("JahrFestlegen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // 1440 twips make an inch: at 96 dpi this is 480 by 304 pixels.
    setFixedSize(platform::twipsToPixelsX(7200), platform::twipsToPixelsY(4560));
    Label1 = named(new QLabel(this), "Label1");
    lblDN = named(new QLabel(this), "lblDN");
    Label2 = named(new QLabel(this), "Label2");
    Label3 = named(new QLabel(this), "Label3");
    txtJahr = named(new QLineEdit(this), "txtJahr");
    Frame1 = named(new QGroupBox(this), "Frame1");
    // The frame as parent makes the two options exclude each other, and their positions count from
    // the frame's corner, not the dialog's.
    OptGiltImmer = named(new QRadioButton(Frame1), "OptGiltImmer");
    OptJedesmalNeu = named(new QRadioButton(Frame1), "OptJedesmalNeu");
    btnOK = named(new QPushButton(this), "btnOK");
    btnAbbrechen = named(new QPushButton(this), "btnAbbrechen");

    Label1->setGeometry(twipsRect(120, 120, 6960, 255));
    lblDN->setGeometry(twipsRect(120, 420, 6960, 315));
    lblDN->setFrameShape(QFrame::Box);
    lblDN->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2->setGeometry(twipsRect(120, 840, 6960, 255));
    Label3->setGeometry(twipsRect(120, 1320, 4200, 255));
    txtJahr->setGeometry(twipsRect(4440, 1260, 1095, 315));
    txtJahr->setMaxLength(4);
    Frame1->setGeometry(twipsRect(120, 1800, 6960, 1935));
    OptGiltImmer->setGeometry(twipsRect(240, 480, 6600, 495));
    OptJedesmalNeu->setGeometry(twipsRect(240, 1080, 6600, 495));
    btnOK->setGeometry(twipsRect(120, 3960, 3360, 435));
    btnAbbrechen->setGeometry(twipsRect(3720, 3960, 3360, 435));
    // Enter cancels, as it always has in this dialog.
    btnAbbrechen->setDefault(true);
    // A push button in a dialog is auto-default: with the focus on it, Enter would press OK
    // instead of the default button.
    btnOK->setAutoDefault(false);
    setTabOrder(txtJahr, OptGiltImmer);
    setTabOrder(OptGiltImmer, btnOK);
    setTabOrder(btnOK, btnAbbrechen);

    connect(btnOK, &QPushButton::clicked, this, &JahrFestlegen::btnOK_Click);
    connect(btnAbbrechen, &QPushButton::clicked, this, &JahrFestlegen::btnAbbrechen_Click);
}

void JahrFestlegen::Form_Load() {
    using settings::text;
    setWindowTitle(text(1331));
    Label1->setText(text(1330));
    Label2->setText(text(1332));
    Label3->setText(text(1333));
    Frame1->setTitle(text(1334));
    OptGiltImmer->setText(text(1335));
    OptJedesmalNeu->setText(text(1336));
    btnOK->setText(text(3001));
    btnAbbrechen->setText(text(3013));
    OptGiltImmer->setChecked(true);
    txtJahr->clear();
    lblDN->setText(m_variablen.AktuellerDateiName);
    lblDN->setToolTip(m_variablen.AktuellerDateiName);
    // The normal pointer while the user answers; both ways out of the dialog set the hourglass
    // again.
    platform::setMousePointer(platform::Pointer::Default);
    txtJahr->setFocus();
}

void JahrFestlegen::btnOK_Click() {
    const QString jahr = txtJahr->text();
    // A refused year leaves the variables untouched and the dialog open. The field's limit of 4
    // characters is only an upper bound and would let 99 through.
    if (!generierung::vierstelligeJahreszahl(jahr)) {
        platform::msgBox(QStringLiteral("Die Jahreszahl muss 4-stellig sein"));
        txtJahr->clear();
        txtJahr->setFocus();
        return;
    }
    // The variables are set before accept, so the answer is complete when the dialog closes.
    m_variablen.GiltFürAlleFälle = OptGiltImmer->isChecked();
    m_variablen.JahrFestLegenAbgebrochen = false;
    m_variablen.NutzerJahresZahl = jahr;
    platform::setMousePointer(platform::Pointer::Hourglass);
    accept();
}

void JahrFestlegen::btnAbbrechen_Click() {
    m_variablen.JahrFestLegenAbgebrochen = true;
    platform::setMousePointer(platform::Pointer::Hourglass);
    // Named with its class: a plain reject() would call the override below, which calls this
    // handler again without end.
    QDialog::reject();
}

void JahrFestlegen::reject() {
    btnAbbrechen_Click();
}

} // namespace maintenance
