#pragma once

#include "album/mp.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The further-filter dialog's controls, found by their object names: the
// tests drive the dialog through these, never through its members.
struct MPUi {
    QComboBox* TPerson1 = nullptr;
    QComboBox* TPerson2 = nullptr;
    QComboBox* TPerson3 = nullptr;
    QComboBox* TPerson4 = nullptr;
    QComboBox* TPerson5 = nullptr;
    QRadioButton* Und1 = nullptr;
    QRadioButton* Und2 = nullptr;
    QRadioButton* Und3 = nullptr;
    QRadioButton* Und4 = nullptr;
    QRadioButton* SOder = nullptr;
    QRadioButton* OOder = nullptr;
    QRadioButton* LOder = nullptr;
    QRadioButton* SWFOder = nullptr;
    QRadioButton* OptNachKomplettemDateiename = nullptr;
    QRadioButton* OptNurNachDateiname = nullptr;
    QRadioButton* optDatumEinbeziehen = nullptr;
    QRadioButton* optDatumNichtEinbeziehen = nullptr;
    QLineEdit* txtDatumVon = nullptr;
    QLineEdit* txtDatumBis = nullptr;
    QPushButton* btnDatumVon = nullptr;
    QPushButton* btnDatumBis = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;
};

// Every control is looked up afresh; a missing one ends the test run.
MPUi ui(const album::MP& dialog);
