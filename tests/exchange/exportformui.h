#pragma once

#include "exchange/exportform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace exchange {
class DragFeld;
}

// The export window's controls, found by their object names: the tests drive
// the window through these, never through its members.
struct ExportFormUi {
    QRadioButton* OptInsZielverzeichnis = nullptr;
    QRadioButton* OptInAndereAnwendung = nullptr;
    QCheckBox* CheckVadud = nullptr;
    QLineEdit* txtZielVerzeichnis = nullptr;
    QCheckBox* CheckDatenbank = nullptr;
    QLineEdit* txtDatenbank = nullptr;
    QGroupBox* Frame4 = nullptr;
    QRadioButton* OptAlleDateien = nullptr;
    QRadioButton* OptMerkerDateien = nullptr;
    QPushButton* btnExportVorbereiten = nullptr;
    QLabel* Label8 = nullptr;
    exchange::DragFeld* txtDragDropDatenbank = nullptr;
    QRadioButton* optDatumEinbeziehen = nullptr;
    QRadioButton* optDatumNichtEinbeziehen = nullptr;
    QLineEdit* txtDatumVon = nullptr;
    QLineEdit* txtDatumBis = nullptr;
    QPushButton* btnDatumVon = nullptr;
    QPushButton* btnDatumBis = nullptr;
    QLineEdit* txtDatenmenge = nullptr;
    QLabel* lblArbeitsfortschritt = nullptr;
    QPushButton* btnKopierealleVadud = nullptr;
    QPushButton* btnMerkerSpalte = nullptr;
    QPushButton* btnAbbrechen = nullptr;
};

// Every control is looked up afresh; a missing one ends the test run.
ExportFormUi ui(const exchange::ExportForm& form);
