#pragma once

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace maintenance {

class Form1;

// The start options of checks 4 and 5: what the check does, the marked
// record's stored name, and whether the check runs over all files or from the
// marked one to the end. Its outputs are Form1's Prüfen4FormAbgebrochen and
// Prüfen4Alle. Made anew for every showing, so that "from the marked file"
// is chosen each time.
//
// The close box and Escape work as the cancel button: the check does not
// run, and the check buttons it had disabled are enabled again.
// (No Q_OBJECT: the meta-object compiler cannot read its name.)
class Prüfen4Form final : public QDialog {
public:
    explicit Prüfen4Form(Form1& form1, QWidget* parent = nullptr);

    // Captions, the description of the check that Form1's PrüfenNummer
    // names, and the marked name.
    void Form_Load();

    void btnStart_Click();
    void btnAbbrechen_Click();

    QPlainTextEdit* txtHinweis = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optAlleDateien = nullptr;
    QRadioButton* optAbMarkierte = nullptr;
    QPlainTextEdit* txtMarkierteDatei = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    // The close box and Escape.
    void reject() override;

private:
    // The design's places, the text boxes as high as their texts need.
    void anordnen();

    Form1& m_form1;
    bool m_entschieden = false; // Start or cancel has run
};

} // namespace maintenance
