#include "maintenance/pixelausrechnen.h"

#include "jet/recordset.h"
#include "maintenance/form1.h"
#include "region/region.h"
#include "settings/module1.h"
#include "window/named.h"
#include "window/twips.h"

#include <QDate>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace maintenance {

PixelAusrechnen::PixelAusrechnen(Form1& form1, QWidget* parent) : QDialog(parent), m_form1(form1) {
    using platform::named;
    using platform::twipsRect;
    setObjectName(QStringLiteral("PixelAusrechnen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixelsX(7455), platform::twipsToPixelsY(3900));

    // In the window's order, which is also the order of the Tab key.
    btnNichtKontrollieren = named(new QPushButton(this), "btnNichtKontrollieren");
    txtMsg = named(new QPlainTextEdit(this), "txtMsg");
    btnNurNeueAusrechnen = named(new QPushButton(this), "btnNurNeueAusrechnen");
    btnAlleAusrechnen = named(new QPushButton(this), "btnAlleAusrechnen");
    lblDatum = named(new QLabel(this), "lblDatum");
    Label1 = named(new QLabel(this), "Label1");

    txtMsg->setGeometry(twipsRect(120, 120, 7215, 2535));
    txtMsg->setReadOnly(true);
    btnNurNeueAusrechnen->setGeometry(twipsRect(120, 2820, 2355, 375));
    btnAlleAusrechnen->setGeometry(twipsRect(2550, 2820, 2355, 375));
    btnNichtKontrollieren->setGeometry(twipsRect(4980, 2820, 2355, 375));
    Label1->setGeometry(twipsRect(120, 3360, 3135, 315));
    lblDatum->setGeometry(twipsRect(3300, 3360, 2000, 315));
    btnNurNeueAusrechnen->setDefault(true);

    connect(btnNurNeueAusrechnen, &QPushButton::clicked, this,
            &PixelAusrechnen::btnNurNeueAusrechnen_Click);
    connect(btnAlleAusrechnen, &QPushButton::clicked, this,
            &PixelAusrechnen::btnAlleAusrechnen_Click);
    connect(btnNichtKontrollieren, &QPushButton::clicked, this,
            &PixelAusrechnen::btnNichtKontrollieren_Click);
}

void PixelAusrechnen::Form_Load() {
    using settings::text;
    setWindowTitle(text(2219));
    QString erklaerung;
    for (int id = 1388; id <= 1394; ++id)
        erklaerung += text(id) + QStringLiteral("\r\n");
    erklaerung += QStringLiteral("\r\n") + text(2209) + QStringLiteral("\r\n");
    txtMsg->setPlainText(erklaerung);
    btnNurNeueAusrechnen->setText(text(2215));
    btnAlleAusrechnen->setText(text(2216));
    btnNichtKontrollieren->setText(text(2217));
    Label1->setText(text(2218));

    // The day of the last computation; without one (no row yet, or an empty
    // date) the label stays empty.
    QDate datum;
    jet::Recordset* dbh = m_form1.rstDBH.get();
    if (dbh && !dbh->isBOF() && !dbh->isEOF())
        datum = dbh->value(0).toDate();
    lblDatum->setText(datum.isValid() ? platform::shortDateText(datum) : QString());
}

void PixelAusrechnen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Enter right after the dialog opens chooses new files only.
    btnNurNeueAusrechnen->setFocus();
}

void PixelAusrechnen::waehlen(bool mitBH, bool nurNeue) {
    m_form1.blnMitBH = mitBH;
    m_form1.blnNurNeue = nurNeue;
    close();
}

void PixelAusrechnen::btnNurNeueAusrechnen_Click() {
    waehlen(true, true);
}

void PixelAusrechnen::btnAlleAusrechnen_Click() {
    waehlen(true, false);
}

void PixelAusrechnen::btnNichtKontrollieren_Click() {
    waehlen(false, false);
}

} // namespace maintenance
