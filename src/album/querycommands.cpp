// The search form's commands: the wiring of its controls, the check boxes,
// the reset, the further filters and the ways out.
#include "query.h"

#include "album/mp.h"
#include "album/searchstatement.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "settings/module1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace album {

// The constructor calls this last, after the controls exist and have their initial state, so
// setting them up triggers none of these handlers.
void Query::wireCommands() {
    connect(btnOK, &QPushButton::clicked, this, &Query::btnOK_Click);
    connect(btnMehrerePersonen, &QPushButton::clicked, this, &Query::btnMehrerePersonen_Click);
    connect(btnRefresh, &QPushButton::clicked, this, &Query::ResetCriteria);
    connect(mnuReset, &QAction::triggered, this, &Query::ResetCriteria);
    connect(btnTürZu, &QPushButton::clicked, this, &Query::btnTürZu_Click);
    connect(mnuBeenden, &QAction::triggered, this, &Query::mnuBeenden_Click);
    connect(mnuPruvex, &QAction::triggered, this,
            [this] { mnuTool_Click(QStringLiteral("pruvex"), 2167, 2168); });
    connect(mnuUmtaxo, &QAction::triggered, this,
            [this] { mnuTool_Click(QStringLiteral("umtaxo"), 2169, 2170); });
    connect(mnuSprache, &QAction::triggered, this, &Query::mnuSprache_Click);
    connect(mnuHilfe, &QAction::triggered, this, &Query::mnuHilfe_Click);
    // A check box's click runs also when code changes its value.
    connect(CheckDifferenzen, &QCheckBox::toggled, this, &Query::CheckDifferenzen_Click);
    // The toggled signal comes only when the state really changes: clearing a box that is already
    // clear does not run its handler.
    connect(CheckSQL, &QCheckBox::toggled, this, &Query::CheckSQL_Click);
    connect(CheckSucheJedesFeld, &QCheckBox::toggled, this, &Query::CheckSucheJedesFeld_Click);
    connect(CheckVollesWort, &QCheckBox::toggled, this, &Query::CheckVollesWort_Click);
    // Only the user's click is undone: the dialog and the reset set and
    // clear the indicator.
    connect(CheckWeitereFilterAktiv, &QCheckBox::clicked, this,
            &Query::CheckWeitereFilterAktiv_Click);
    connect(SQLText, &QPlainTextEdit::textChanged, this, &Query::SQLText_Change);
}

// Depends on the album's language, which Form_Load or setAlbum has to have set before.
QString Query::defaultSqlText() const {
    return SearchStatement(m_album.sprache).defaultSqlText();
}

// Creates the dialog on the first call and returns the same one afterwards. Code that must not
// create it just to look tests m_mp instead.
MP* Query::mp() {
    if (!m_mp)
        m_mp = new MP(*this);
    return m_mp;
}

void Query::btnMehrerePersonen_Click() {
    // Whole-word search and several persons exclude each other. CheckVollesWort_Click guards the
    // other direction.
    CheckVollesWort->setChecked(false);
    mp()->zeigeModal();
}

// The secondary windows have to go first, because close() leads through closeEvent straight into
// the exit procedure.
void Query::btnTürZu_Click() {
    if (anbindung.secondaryWindowsUnload)
        anbindung.secondaryWindowsUnload();
    // Unloading the search form runs the exit procedure.
    close();
}

// Calls the exit handler directly, without a close event. With no handler wired, nothing happens.
void Query::mnuBeenden_Click() {
    if (anbindung.unloadHandler)
        anbindung.unloadHandler();
}

// Clearing the check box only hides the term box; the term typed there is kept.
void Query::CheckSucheJedesFeld_Click(bool checked) {
    TBegriff->setVisible(checked);
    if (checked)
        TBegriff->setFocus();
}

void Query::CheckSQL_Click(bool checked) {
    SQLText->setVisible(checked);
    if (!checked) {
        SQLText->setPlainText(QString());
        // Has to follow setPlainText, whose change signal runs SQLText_Change and sets the flag to
        // true.
        vadud().SQLTextGeaendert = false;
    }
}

void Query::CheckVollesWort_Click(bool checked) {
    // With two persons chosen in the dialog, for example, a tick brings the message and is taken
    // back. Clearing it runs this handler once more with false, which does nothing.
    if (checked && m_mp && m_mp->AnzahlPersonen > 0) {
        platform::msgBox(settings::text(2116));
        CheckVollesWort->setChecked(false);
    }
}

void Query::CheckWeitereFilterAktiv_Click() {
    // The click has already flipped the box, so it is set back to checked. setChecked does not
    // emit clicked, so this cannot call itself.
    CheckWeitereFilterAktiv->setChecked(true);
}

// Runs for changes made by code as well as by typing. Code that sets the text itself must
// therefore clear the flag afterwards, or its text counts as edited by the user.
void Query::SQLText_Change() {
    vadud().SQLTextGeaendert = true;
}

// Switches the form between the differences search, which needs no criteria, and the normal
// search.
void Query::CheckDifferenzen_Click(bool checked) {
    if (checked) {
        for (QWidget* w :
             {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(btnMehrerePersonen),
              static_cast<QWidget*>(CheckSQL), static_cast<QWidget*>(CheckSucheJedesFeld),
              static_cast<QWidget*>(CheckBorderstyle)})
            w->setVisible(false);
        btnOK->setText(settings::text(1005));
        btnOK->setEnabled(true);
        TBegriff->setVisible(false);
        SQLText->setVisible(false);
        // If it was ticked, this runs CheckSQL_Click, which empties the SQL box and clears its
        // changed flag.
        CheckSQL->setChecked(false);
        CheckSucheJedesFeld->setChecked(false);
        CheckWeitereFilterAktiv->setVisible(false);
        return;
    }
    SQLText->setPlainText(defaultSqlText());
    vadud().SQLTextGeaendert = false;
    // The term box and the SQL box are not shown again here: their check boxes were cleared on the
    // way in and show them when ticked.
    for (QWidget* w : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(btnMehrerePersonen),
                       static_cast<QWidget*>(CheckSQL), static_cast<QWidget*>(CheckSucheJedesFeld),
                       static_cast<QWidget*>(CheckBorderstyle)})
        w->setVisible(true);
    btnOK->setText(settings::text(1004));
}

// Serves both the refresh button and the menu entry.
void Query::ResetCriteria() {
    for (QComboBox* box : {TJahr, TSituation, TOrt, TLand})
        box->setEditText(QStringLiteral("*"));
    TSWF->setCurrentIndex(0);
    TPersonen->setEditText(QStringLiteral("*"));

    SQLText->setPlainText(defaultSqlText());
    vadud().SQLTextGeaendert = false;
    SQLTextAngezeigt = 0;

    // If ticked, clearing it also hides the term box through its handler.
    CheckSucheJedesFeld->setChecked(false);
    SQLText->setVisible(false);
    CheckVollesWort->setChecked(false);
    CheckSQL->setChecked(false);

    for (QRadioButton* und : {JUnd, SUnd, OUnd, LUnd, SWFUnd})
        und->setChecked(true);

    // A dialog that was never loaded holds nothing to reset.
    if (m_mp)
        m_mp->zurücksetzen();

    // The indicator's handler listens to clicked, not toggled, so it does not undo this.
    CheckWeitereFilterAktiv->setChecked(false);
    CheckWeitereFilterAktiv->setVisible(false);
    // Set again because the dialog works on this box too: it ends up as "*" whatever the dialog's
    // reset left in it.
    TPersonen->setEditText(QStringLiteral("*"));
}

} // namespace album
