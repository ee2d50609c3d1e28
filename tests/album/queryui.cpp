/*
 * Gathers the search form's menus, actions, fields, buttons and focus timer into one QueryUi for
 * the tests. Each member comes from a lookup by object name and type that is limited to the form's
 * own window. The result is a set of plain pointers into the form: it owns nothing and is good
 * only as long as the form lives.
 */
#include "queryui.h"

#include "namedchild.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

namespace {

// The further-filter dialog is the form's child and names some controls as
// the form does: only what lies in the form itself counts.
template <class T> T* named(const album::Query& form, const char* name) {
    // With Controls::Any a name such as btnOK or SOder could yield the dialog's control instead,
    // and a test would then press the wrong button without noticing.
    return namedChild<T>(form, name, Controls::InWindow, "The search form");
}

} // namespace

// Overloaded with the function for the further-filter dialog; the argument's type decides which
// set of controls comes back.
QueryUi ui(const album::Query& form) {
    QueryUi u;
    u.menuBar = named<QMenuBar>(form, "menuBar");
    u.mnuTools = named<QMenu>(form, "mnuTools");
    // A QAction is no widget, so the lookup has to work for plain QObject types too, as it does
    // for the timer at the end.
    u.mnuPruvex = named<QAction>(form, "mnuPruvex");
    u.mnuUmtaxo = named<QAction>(form, "mnuUmtaxo");
    u.mnuSprache = named<QAction>(form, "mnuSprache");
    u.mnuReset = named<QAction>(form, "mnuReset");
    u.mnuHilfe = named<QAction>(form, "mnuHilfe");
    u.mnuBeenden = named<QAction>(form, "mnuBeenden");
    u.Frame2 = named<QGroupBox>(form, "Frame2");
    // The texts beginning with L here are labels, and the combo boxes beginning with T hold the
    // matching input: LJahr belongs to TJahr.
    u.LJahr = named<QLabel>(form, "LJahr");
    u.LSituation = named<QLabel>(form, "LSituation");
    u.LOrt = named<QLabel>(form, "LOrt");
    u.LLand = named<QLabel>(form, "LLand");
    u.LSWF = named<QLabel>(form, "LSWF");
    u.LPersonen = named<QLabel>(form, "LPersonen");
    u.TJahr = named<QComboBox>(form, "TJahr");
    u.TSituation = named<QComboBox>(form, "TSituation");
    u.TOrt = named<QComboBox>(form, "TOrt");
    u.TLand = named<QComboBox>(form, "TLand");
    u.TSWF = named<QComboBox>(form, "TSWF");
    u.TPersonen = named<QComboBox>(form, "TPersonen");
    u.JUnd = named<QRadioButton>(form, "JUnd");
    u.JOder = named<QRadioButton>(form, "JOder");
    u.SUnd = named<QRadioButton>(form, "SUnd");
    u.SOder = named<QRadioButton>(form, "SOder");
    u.OUnd = named<QRadioButton>(form, "OUnd");
    u.OOder = named<QRadioButton>(form, "OOder");
    // LUnd and LOder are radio buttons despite the L that the labels share, so the type given to
    // the lookup matters as much as the name.
    u.LUnd = named<QRadioButton>(form, "LUnd");
    u.LOder = named<QRadioButton>(form, "LOder");
    u.SWFUnd = named<QRadioButton>(form, "SWFUnd");
    u.SWFOder = named<QRadioButton>(form, "SWFOder");
    u.CheckVollesWort = named<QCheckBox>(form, "CheckVollesWort");
    u.CheckSucheJedesFeld = named<QCheckBox>(form, "CheckSucheJedesFeld");
    u.TBegriff = named<QComboBox>(form, "TBegriff");
    u.CheckSQL = named<QCheckBox>(form, "CheckSQL");
    u.SQLText = named<QPlainTextEdit>(form, "SQLText");
    u.CheckBorderstyle = named<QCheckBox>(form, "CheckBorderstyle");
    u.CheckDifferenzen = named<QCheckBox>(form, "CheckDifferenzen");
    u.CheckWeitereFilterAktiv = named<QCheckBox>(form, "CheckWeitereFilterAktiv");
    u.btnOK = named<QPushButton>(form, "btnOK");
    u.btnMehrerePersonen = named<QPushButton>(form, "btnMehrerePersonen");
    u.btnRefresh = named<QPushButton>(form, "btnRefresh");
    // The name holds a non-ASCII letter, so this file and the place that sets the object name must
    // encode it alike or the lookup fails.
    u.btnTürZu = named<QPushButton>(form, "btnTürZu");
    u.btnNutzerdefinierteFelder = named<QPushButton>(form, "btnNutzerdefinierteFelder");
    // Differs from the button above only in its prefix; the check box and the button are separate
    // controls.
    u.CheckNutzerdefinierteFelder = named<QCheckBox>(form, "CheckNutzerdefinierteFelder");
    u.FrameJahrErweiterung = named<QGroupBox>(form, "FrameJahrErweiterung");
    u.optAlleTreffer = named<QRadioButton>(form, "optAlleTreffer");
    u.optNurErstenTreffer = named<QRadioButton>(form, "optNurErstenTreffer");
    u.CheckGespeicherteAbfragen = named<QCheckBox>(form, "CheckGespeicherteAbfragen");
    // The frame shares its stem with the check box before it, so take care not to swap the two
    // when editing.
    u.FrameGespeicherteAbfragen = named<QGroupBox>(form, "FrameGespeicherteAbfragen");
    u.Label1 = named<QLabel>(form, "Label1");
    u.Label2 = named<QLabel>(form, "Label2");
    // Reached by name like the controls, which lets a test deal with the timer directly.
    u.TimerSetFocus = named<QTimer>(form, "TimerSetFocus");
    return u;
}
