/*
 * Carries the search form's controls from a lookup to a test as plain pointers. A test calls ui on
 * a loaded form, takes a control from the returned struct, types, clicks or checks there, and then
 * reads the form's state back. The struct owns nothing, so its pointers are valid no longer than
 * the form they were taken from.
 */
#pragma once

#include "album/query.h"

// Forward declarations suffice for pointers; a test that uses a control includes that widget's
// header itself.
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// The search form's controls, found by their object names as a user or an
// accessibility tool finds them: the tests drive the form through these,
// never through its members.
struct QueryUi {
    QMenuBar* menuBar = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuPruvex = nullptr;
    QAction* mnuUmtaxo = nullptr;
    QAction* mnuSprache = nullptr;
    QAction* mnuReset = nullptr;
    QAction* mnuHilfe = nullptr;
    QAction* mnuBeenden = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* LJahr = nullptr;
    QLabel* LSituation = nullptr;
    QLabel* LOrt = nullptr;
    QLabel* LLand = nullptr;
    QLabel* LSWF = nullptr;
    QLabel* LPersonen = nullptr;
    QComboBox* TJahr = nullptr;
    QComboBox* TSituation = nullptr;
    QComboBox* TOrt = nullptr;
    QComboBox* TLand = nullptr;
    QComboBox* TSWF = nullptr;
    QComboBox* TPersonen = nullptr;
    // Paired connectors: choosing the Oder button replaces the And before a criterion by Or, and a
    // reset returns the pairs to Und.
    QRadioButton* JUnd = nullptr;
    QRadioButton* JOder = nullptr;
    QRadioButton* SUnd = nullptr;
    QRadioButton* SOder = nullptr;
    QRadioButton* OUnd = nullptr;
    QRadioButton* OOder = nullptr;
    QRadioButton* LUnd = nullptr;
    QRadioButton* LOder = nullptr;
    QRadioButton* SWFUnd = nullptr;
    QRadioButton* SWFOder = nullptr;
    QCheckBox* CheckVollesWort = nullptr;
    QCheckBox* CheckSucheJedesFeld = nullptr;
    // Visible while CheckSucheJedesFeld is checked; hiding it keeps the typed text.
    QComboBox* TBegriff = nullptr;
    QCheckBox* CheckSQL = nullptr;
    QPlainTextEdit* SQLText = nullptr;
    QCheckBox* CheckBorderstyle = nullptr;
    QCheckBox* CheckDifferenzen = nullptr;
    // An indicator: a user's click leaves it checked, a reset clears it.
    QCheckBox* CheckWeitereFilterAktiv = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnMehrerePersonen = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnTürZu = nullptr;
    QPushButton* btnNutzerdefinierteFelder = nullptr;
    QCheckBox* CheckNutzerdefinierteFelder = nullptr;
    QGroupBox* FrameJahrErweiterung = nullptr;
    QRadioButton* optAlleTreffer = nullptr;
    QRadioButton* optNurErstenTreffer = nullptr;
    QCheckBox* CheckGespeicherteAbfragen = nullptr;
    QGroupBox* FrameGespeicherteAbfragen = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    // Stays active until the start has moved the focus into TJahr.
    QTimer* TimerSetFocus = nullptr;
};

// Every control is looked up afresh; a missing one ends the test run.
QueryUi ui(const album::Query& form);
