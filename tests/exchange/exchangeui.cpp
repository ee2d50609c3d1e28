/*
 * Fills the two structs of control pointers through which tests drive the export and import
 * windows. Each ui overload asks named for one control after another, giving the type and object
 * name it expects, and returns the struct by value. The pointers own nothing and hold only as long
 * as the window and its controls live.
 */
#include "exchangeui.h"

#include "namedchild.h"

#include "exchange/dragfeld.h"
#include "exchange/dropfeld.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The export window opens the folder dialog over itself, which names some
// controls as it does: only what lies in the window itself counts.
template <class T> T* named(const QWidget& form, const char* name) {
    // T has to be the control's own class, and the name has to match its object name letter for
    // letter. The last argument is the text that says which window was searched.
    return namedChild<T>(form, name, Controls::InWindow, "The exchange window");
}

} // namespace

// The form is const, yet the pointers are not: callers click and fill in the controls through
// them.
ExportFormUi ui(const exchange::ExportForm& form) {
    ExportFormUi u;
    u.OptInsZielverzeichnis = named<QRadioButton>(form, "OptInsZielverzeichnis");
    u.OptInAndereAnwendung = named<QRadioButton>(form, "OptInAndereAnwendung");
    u.CheckVadud = named<QCheckBox>(form, "CheckVadud");
    u.txtZielVerzeichnis = named<QLineEdit>(form, "txtZielVerzeichnis");
    u.CheckDatenbank = named<QCheckBox>(form, "CheckDatenbank");
    u.txtDatenbank = named<QLineEdit>(form, "txtDatenbank");
    u.Frame4 = named<QGroupBox>(form, "Frame4");
    u.OptAlleDateien = named<QRadioButton>(form, "OptAlleDateien");
    u.OptMerkerDateien = named<QRadioButton>(form, "OptMerkerDateien");
    u.btnExportVorbereiten = named<QPushButton>(form, "btnExportVorbereiten");
    u.Label8 = named<QLabel>(form, "Label8");
    // The export window has a DragFeld under this name, the import window a DropFeld, so the two
    // lookups cannot share a type.
    u.txtDragDropDatenbank = named<exchange::DragFeld>(form, "txtDragDropDatenbank");
    u.optDatumEinbeziehen = named<QRadioButton>(form, "optDatumEinbeziehen");
    u.optDatumNichtEinbeziehen = named<QRadioButton>(form, "optDatumNichtEinbeziehen");
    u.txtDatumVon = named<QLineEdit>(form, "txtDatumVon");
    u.txtDatumBis = named<QLineEdit>(form, "txtDatumBis");
    u.btnDatumVon = named<QPushButton>(form, "btnDatumVon");
    u.btnDatumBis = named<QPushButton>(form, "btnDatumBis");
    u.txtDatenmenge = named<QLineEdit>(form, "txtDatenmenge");
    u.lblArbeitsfortschritt = named<QLabel>(form, "lblArbeitsfortschritt");
    u.btnKopierealleVadud = named<QPushButton>(form, "btnKopierealleVadud");
    u.btnMerkerSpalte = named<QPushButton>(form, "btnMerkerSpalte");
    u.btnAbbrechen = named<QPushButton>(form, "btnAbbrechen");
    return u;
}

// Some names, such as btnAbbrechen, occur in both windows; the form passed in decides which
// control is found.
ImportFormUi ui(const exchange::ImportForm& form) {
    ImportFormUi u;
    u.btnStart = named<QPushButton>(form, "btnStart");
    u.Label7 = named<QLabel>(form, "Label7");
    u.txtDragDropDatenbank = named<exchange::DropFeld>(form, "txtDragDropDatenbank");
    u.btnAbbrechen = named<QPushButton>(form, "btnAbbrechen");
    u.lblArbeitsfortschritt = named<QLabel>(form, "lblArbeitsfortschritt");
    return u;
}
