/*
 * Asks which pictures need their size computed and stores the answer as two flags in Form1's
 * state. The constructor builds the controls without texts, so Form_Load must run before the
 * dialog is shown: it fills in the texts and then has the layout measured from them. Each button
 * hands its own pair of flags to one helper, which stores them and closes the dialog.
 */
#include "maintenance/pixelausrechnen.h"

#include "maintenance/form1.h"
#include "region/region.h"
#include "settings/module1.h"
#include "window/named.h"
#include "window/twips.h"

#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

namespace maintenance {

// form1 is kept by reference and must outlive the dialog; the controls are its children and are
// deleted with it.
PixelAusrechnen::PixelAusrechnen(Form1& form1, QWidget* parent) : QDialog(parent), m_form1(form1) {
    using platform::named;
    using platform::twipsRect;
    setObjectName(QStringLiteral("PixelAusrechnen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // In the window's order, which is also the order of the Tab key.
    btnNichtKontrollieren = named(new QPushButton(this), "btnNichtKontrollieren");
    txtMsg = named(new QPlainTextEdit(this), "txtMsg");
    btnNurNeueAusrechnen = named(new QPushButton(this), "btnNurNeueAusrechnen");
    btnAlleAusrechnen = named(new QPushButton(this), "btnAlleAusrechnen");
    lblDatum = named(new QLabel(this), "lblDatum");
    Label1 = named(new QLabel(this), "Label1");

    txtMsg->setReadOnly(true);
    txtMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A push button with the focus takes Enter itself, so this default needs the matching setFocus
    // in showEvent.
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
    QString erklärung;
    for (int id = 1388; id <= 1394; ++id)
        erklärung += text(id) + QStringLiteral("\r\n");
    erklärung += QStringLiteral("\r\n") + text(2209) + QStringLiteral("\r\n");
    txtMsg->setPlainText(erklärung);
    btnNurNeueAusrechnen->setText(text(2215));
    btnAlleAusrechnen->setText(text(2216));
    btnNichtKontrollieren->setText(text(2217));
    Label1->setText(text(2218));
    // Button and label widths come from size hints, so their captions must be set before this
    // call; the date may follow, as its label has a fixed width.
    anordnen();

    // The day of the last computation; without one (no row yet, or an empty
    // date) the label stays empty.
    const QDate datum = m_form1.zustand().DatumBreiteHoehe;
    lblDatum->setText(datum.isValid() ? platform::shortDateText(datum) : QString());
}

void PixelAusrechnen::anordnen() {
    using platform::twipsRect;
    // The design's places, widened to what the texts of either language need.
    const int rand = 120, abstand = 120;
    int knopfBreite = 2355;
    for (const QPushButton* knopf :
         {btnNurNeueAusrechnen, btnAlleAusrechnen, btnNichtKontrollieren})
        knopfBreite =
            qMax(knopfBreite, int(platform::pixelsToTwipsX(knopf->sizeHint().width())) + 120);
    const QFontMetrics fm(txtMsg->font());
    int textBreite = 0;
    for (const QString& zeile : txtMsg->toPlainText().split(QLatin1Char('\n')))
        textBreite = qMax(textBreite, fm.horizontalAdvance(zeile));
    // In twips, 1440 to the inch. Three buttons of the least width and two gaps make 3 * 2355 +
    // 240 = 7305; a longer line of text widens the box beyond that.
    const int breite =
        qMax(3 * knopfBreite + 2 * abstand, int(platform::pixelsToTwipsX(textBreite)) + 480);
    // Counting lines this way relies on NoWrap. One spare line is added, so 10 lines of text get
    // the height of 11 plus 240 twips.
    const int textHöhe =
        int(platform::pixelsToTwipsY(fm.lineSpacing() * (txtMsg->document()->lineCount() + 1))) +
        240;
    txtMsg->setGeometry(twipsRect(rand, rand, breite, textHöhe));
    const int knopfOben = rand + textHöhe + 180;
    btnNurNeueAusrechnen->setGeometry(twipsRect(rand, knopfOben, knopfBreite, 375));
    btnAlleAusrechnen->setGeometry(
        twipsRect(rand + knopfBreite + abstand, knopfOben, knopfBreite, 375));
    // Set against the box's right edge: at the least width it starts at 5070, 120 past the second
    // button's end at 4950, and a wider text only widens that gap.
    btnNichtKontrollieren->setGeometry(
        twipsRect(rand + breite - knopfBreite, knopfOben, knopfBreite, 375));
    const int labelOben = knopfOben + 375 + 240;
    const int labelBreite = int(platform::pixelsToTwipsX(Label1->sizeHint().width())) + 120;
    Label1->setGeometry(twipsRect(rand, labelOben, labelBreite, 315));
    lblDatum->setGeometry(twipsRect(rand + labelBreite + abstand, labelOben, 2400, 315));
    setFixedSize(platform::twipsToPixelsX(breite + 2 * rand),
                 platform::twipsToPixelsY(labelOben + 315 + 180));
}

void PixelAusrechnen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Enter right after the dialog opens chooses new files only.
    btnNurNeueAusrechnen->setFocus();
}

void PixelAusrechnen::wählen(bool mitBH, bool nurNeue) {
    m_form1.zustand().blnMitBH = mitBH;
    m_form1.zustand().blnNurNeue = nurNeue;
    // close() rejects the dialog, so its result is the same for every button and for the close
    // box; only the flags stored above tell the answers apart.
    close();
}

void PixelAusrechnen::btnNurNeueAusrechnen_Click() {
    wählen(true, true);
}

void PixelAusrechnen::btnAlleAusrechnen_Click() {
    wählen(true, false);
}

void PixelAusrechnen::btnNichtKontrollieren_Click() {
    // Without sizes the second flag has no weight: Prüfen1Lauf looks at nurNeue only when mitBH is
    // set.
    wählen(false, false);
}

} // namespace maintenance
