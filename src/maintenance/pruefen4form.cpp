/*
 * Asks whether check 4 runs over all files or from the marked one, and leaves the answer in
 * Form1's state: Prüfen4FormAbgebrochen, and after a start Prüfen4Alle. The constructor builds the
 * controls without texts; Form_Load fills them in and then lays them out, because the layout
 * measures the texts. Every way out passes through one of the two button handlers, which set
 * m_entschieden before closing so that reject can tell a decided dialog from one that is merely
 * being closed.
 */
#include "maintenance/pruefen4form.h"

#include "dialogs/dialogs.h"
#include "files/storedname.h"
#include "maintenance/form1.h"
#include "settings/module1.h"
#include "window/named.h"
#include "window/twips.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

namespace maintenance {
namespace {

// The design in twips.
constexpr int kBreite = 3555, kHöhe = 4245;
constexpr int kFormLinks = 3945, kFormOben = 2460;

// A locked text box in the colour of the buttons, as the design has it.
void gesperrt(QPlainTextEdit* box) {
    box->setReadOnly(true);
    box->setFrameShape(QFrame::Box);
    box->setBackgroundRole(QPalette::Button);
    QPalette farben = box->palette();
    // A text box paints its background with the Base colour, so the background role alone would
    // not change what is seen.
    farben.setColor(QPalette::Base, farben.color(QPalette::Button));
    box->setPalette(farben);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The twips a text box needs for its text at its width, at least its design's.
int nötigeHöhe(QPlainTextEdit* box, int designHöhe, int umbruch) {
    // The document margin and the frame each count on both sides, so the same sum serves for width
    // and height.
    const int rand = 2 * int(box->document()->documentMargin()) + 2 * box->frameWidth();
    const int breite = box->width() - rand;
    const QRect text = box->fontMetrics().boundingRect(QRect(0, 0, qMax(1, breite), 100000),
                                                       umbruch, box->toPlainText());
    // The 30 twips are slack. With a design height of 855, a text needing 700 stays at 855, and
    // one needing 1000 gets 1030.
    return qMax(designHöhe, int(platform::pixelsToTwipsY(text.height() + rand)) + 30);
}

} // namespace

Prüfen4Form::Prüfen4Form(Form1& form1, QWidget* parent) : QDialog(parent), m_form1(form1) {
    using platform::named;
    setObjectName(QStringLiteral("Prüfen4Form"));
    // A tool window: a thin title bar with only a close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    move(platform::twipsToPixelsX(kFormLinks), platform::twipsToPixelsY(kFormOben));

    // In the order of the Tab key.
    Frame1 = named(new QGroupBox(this), "Frame1");
    // Both radio buttons have Frame1 as parent, which makes them exclude each other: checking one
    // clears the other.
    optAlleDateien = named(new QRadioButton(Frame1), "optAlleDateien");
    optAbMarkierte = named(new QRadioButton(Frame1), "optAbMarkierte");
    btnStart = named(new QPushButton(this), "btnStart");
    btnAbbrechen = named(new QPushButton(this), "btnAbbrechen");
    txtHinweis = named(new QPlainTextEdit(this), "txtHinweis");
    txtMarkierteDatei = named(new QPlainTextEdit(Frame1), "txtMarkierteDatei");
    gesperrt(txtHinweis);
    gesperrt(txtMarkierteDatei);
    txtHinweis->setFocusPolicy(Qt::NoFocus);
    // A path may have no spaces to break at, so it may also break inside a word.
    txtMarkierteDatei->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabOrder(optAlleDateien, optAbMarkierte);
    setTabOrder(optAbMarkierte, btnStart);
    setTabOrder(btnStart, btnAbbrechen);
    setTabOrder(btnAbbrechen, txtMarkierteDatei);
    btnStart->setDefault(true);

    connect(btnStart, &QPushButton::clicked, this,
            [this] { m_form1.ausführen([this] { btnStart_Click(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this,
            [this] { m_form1.ausführen([this] { btnAbbrechen_Click(); }); });
}

void Prüfen4Form::Form_Load() {
    using settings::text;
    setWindowTitle(text(1360));
    optAlleDateien->setText(text(1361));
    optAbMarkierte->setText(text(1362));
    btnStart->setText(text(1363));
    btnAbbrechen->setText(text(3013));
    txtMarkierteDatei->setToolTip(text(1435));
    // Exactly, as the check's name was set from the same catalogue.
    if (m_form1.bericht().PrüfenNummer == text(1360))
        txtHinweis->setPlainText(text(1364));
    // The hint depends on which check opened the dialog. If neither name matches, the box keeps
    // the text it had.
    if (m_form1.bericht().PrüfenNummer == text(1436))
        txtHinweis->setPlainText(text(1365));
    txtMarkierteDatei->setPlainText(m_form1.zustand().MarkierterDateiname);
    optAbMarkierte->setChecked(true);
    // Must follow the texts above: widths come from the buttons' size hints and heights from the
    // wrapped texts.
    anordnen();
    optAbMarkierte->setFocus();
}

void Prüfen4Form::anordnen() {
    using platform::twipsRect;
    // Positions of the design; a text box that needs more lines than its
    // design's pushes the controls below it down.
    int breiteFrame = 3255;
    // The frame grows with the longer label plus 240 twips. A label of 3400 gives a frame of 3640
    // and a window of 3880; short labels leave the design's 3255 and 3555.
    for (QRadioButton* option : {optAlleDateien, optAbMarkierte})
        breiteFrame =
            qMax(breiteFrame, int(platform::pixelsToTwipsX(option->sizeHint().width())) + 240);
    const int breite = qMax(kBreite, breiteFrame + 240);
    // Set twice on purpose: nötigeHöhe wraps the text at the box's current width, so the width
    // must be in place before the height can be measured.
    txtHinweis->setGeometry(twipsRect(120, 120, breiteFrame, 855));
    const int hinweisHöhe = nötigeHöhe(txtHinweis, 855, Qt::TextWordWrap);
    txtHinweis->setGeometry(twipsRect(120, 120, breiteFrame, hinweisHöhe));

    const int frameOben = 120 + hinweisHöhe + 105;
    optAlleDateien->setGeometry(twipsRect(120, 360, breiteFrame - 240, 255));
    optAbMarkierte->setGeometry(twipsRect(120, 720, breiteFrame - 240, 255));
    txtMarkierteDatei->setGeometry(twipsRect(360, 1080, breiteFrame - 480, 495));
    // Capped at 1500 twips so that a very long path cannot stretch the window further; the box's
    // scroll bar then reaches the rest.
    const int dateiHöhe = qMin(nötigeHöhe(txtMarkierteDatei, 495, Qt::TextWrapAnywhere), 1500);
    txtMarkierteDatei->setGeometry(twipsRect(360, 1080, breiteFrame - 480, dateiHöhe));
    const int frameHöhe = 1080 + dateiHöhe + 240;
    Frame1->setGeometry(twipsRect(120, frameOben, breiteFrame, frameHöhe));

    // Both buttons get the width of the wider one, so that they line up.
    const int knopfBreite =
        qMax(1695, int(platform::pixelsToTwipsX(
                       qMax(btnStart->sizeHint().width(), btnAbbrechen->sizeHint().width()))) +
                       120);
    const int knopfLinks = (breite - knopfBreite) / 2;
    const int startOben = frameOben + frameHöhe + 225;
    btnStart->setGeometry(twipsRect(knopfLinks, startOben, knopfBreite, 375));
    btnAbbrechen->setGeometry(twipsRect(knopfLinks, startOben + 600, knopfBreite, 375));
    // With both text boxes at design height the frame starts at 1080 and is 1815 high, the start
    // button sits at 3120, and the sum is 4245, exactly kHöhe. Each extra line above adds to it.
    const int höhe = qMax(kHöhe, startOben + 600 + 375 + 150);
    setFixedSize(platform::twipsToPixelsX(breite), platform::twipsToPixelsY(höhe));
}

void Prüfen4Form::btnStart_Click() {
    using settings::text;
    m_form1.zustand().Prüfen4FormAbgebrochen = false;
    if (optAbMarkierte->isChecked()) {
        // A name from a record: only a file inside the program folder counts.
        const platform::files::CheckedName datei = platform::files::checkOutsideName(
            m_form1.zustand().MarkierterDateiname, m_form1.zustand().AppPath);
        // A failed test returns with the dialog still open and m_entschieden unset, so the user
        // can choose all files or cancel.
        if (!datei.ok() || !QFileInfo(datei.path).isFile()) {
            // The checked path exists only when the check passed; otherwise the name is converted
            // just to be shown in the message.
            const QString pfad =
                datei.ok() ? datei.path
                           : platform::files::nativePath(m_form1.zustand().MarkierterDateiname,
                                                         m_form1.zustand().AppPath);
            platform::msgBox(text(1417) + pfad + platform::CrLf + text(1418) + platform::CrLf +
                                 text(1419),
                             platform::Buttons::Ok, platform::Icon::Information);
            return;
        }
        m_form1.zustand().Prüfen4Alle = false;
    } else {
        // A run over all files starts at the first record, whichever one was current.
        m_form1.ersterDatensatz();
        m_form1.zustand().Prüfen4Alle = true;
    }
    m_entschieden = true;
    accept();
}

void Prüfen4Form::btnAbbrechen_Click() {
    m_form1.zustand().Prüfen4FormAbgebrochen = true;
    m_entschieden = true;
    // Calls the base class directly: the decision is already noted, and the override below has
    // nothing left to add.
    QDialog::reject();
    m_form1.ButtonsEnabled();
}

void Prüfen4Form::reject() {
    // The close box and Escape: a cancel, or the check buttons would stay
    // disabled and the check would run on the choices of an earlier showing.
    if (!m_entschieden) {
        // The handler sets m_entschieden and closes the dialog itself, so nothing more may follow
        // here.
        btnAbbrechen_Click();
        return;
    }
    QDialog::reject();
}

} // namespace maintenance
