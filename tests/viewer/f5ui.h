#pragma once

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
namespace viewer {
class F5MehrereZeilen;
}

// The details window's controls, found by their object names: the tests
// drive the window through these, never through its members.
struct F5Ui {
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr, *Label14 = nullptr;
    QLineEdit* txtJahr = nullptr;
    QPlainTextEdit* txtSituation = nullptr;
    QPlainTextEdit* txtOrt = nullptr;
    QPlainTextEdit* txtLand = nullptr;
    QPlainTextEdit* txtPersonen = nullptr;
    QPlainTextEdit* txtDateiname = nullptr;
    QLineEdit* txtSWF = nullptr;
    QLineEdit* txtBreitePixel = nullptr;
    QLineEdit* txtHoehePixel = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
    QLineEdit* txtDateinameKurz = nullptr;
    QLineEdit* txtDDatum = nullptr;
    QPushButton* btnMarkiertenText = nullptr;
    QPushButton* btnNutzerdef = nullptr;
    QGroupBox* FrameNutzer = nullptr;
    std::array<QLineEdit*, 5> txtFeldname{};
    std::array<QComboBox*, 5> cmbFeld{};
    std::array<QLineEdit*, 5> txtFeld{};
};

// Every control is looked up afresh; a missing one ends the test run.
F5Ui ui(const viewer::F5MehrereZeilen& fenster);
