#pragma once

#include "exchange/exportform.h"
#include "exchange/importform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace exchange {
class DragFeld;
class DropFeld;
} // namespace exchange

// The export and import windows' controls, found by their object names: the
// tests drive the windows through these, never through their members.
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

// The import window's controls, likewise.
struct ImportFormUi {
    QPushButton* btnStart = nullptr;
    QLabel* Label7 = nullptr;
    exchange::DropFeld* txtDragDropDatenbank = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QLabel* lblArbeitsfortschritt = nullptr;
};

ImportFormUi ui(const exchange::ImportForm& form);
