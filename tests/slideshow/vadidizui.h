#pragma once

#include "slideshow/vadidizform.h"
#include "ticken.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

// The start window's controls, found by their object names: the tests drive
// the window through these, never through its members.
struct VadidizUi {
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optVorhanden = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List1Unsorted = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdHilfe = nullptr;
    QPushButton* cmdKeinNeustart = nullptr;
    QPushButton* cmdStartAfterDragDrop = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* lblDateinamen = nullptr;
};

// Every control is looked up afresh; a missing one ends the test run.
VadidizUi ui(const slideshow::VadidizForm& form);
