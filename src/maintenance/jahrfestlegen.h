#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace maintenance {

struct GenerierungsVariablen;

// Asked by the record generation for an entry whose folders name no year:
// a four-digit year, and whether it applies to all further such entries.
// The answer goes into the generation window's variables. Enter cancels
// (the cancel button is the default), and so does the close box: a run
// never goes on with a year nobody entered.
class JahrFestlegen final : public QDialog {
    Q_OBJECT

public:
    explicit JahrFestlegen(GenerierungsVariablen& variablen, QWidget* parent = nullptr);

    // Texts, the normal pointer, the entry named.
    void Form_Load();
    void btnOK_Click();
    void btnAbbrechen_Click();

    QLabel* Label1 = nullptr;
    QLabel* lblDN = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtJahr = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* OptGiltImmer = nullptr;
    QRadioButton* OptJedesmalNeu = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    // The close box and Escape.
    void reject() override;

private:
    GenerierungsVariablen& m_variablen;
};

} // namespace maintenance
