#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace maintenance {

class Form1;

// The dialog that adds a user-defined text column to the album table: a
// name and a length. The main window's db is closed and opened again around
// the change (SpaltenAnlage), so its grid's recordset goes with it; the main
// window shows the album anew afterwards. A refused entry or a statement the engine
// refuses leaves the dialog open with the entries as they are.
class ND final : public QDialog {
public:
    explicit ND(Form1& form1);

    void Form_Load();
    void btnOK_Click();
    void btnAbbrechen_Click();

private:
    // The name and the length typed, when both are good; otherwise the
    // message was shown and the focus is on the box to mend.
    std::optional<std::pair<QString, int>> eingabe();

    Form1& m_form1;

    // ---- Controls (tests find them by their object names) ----------------------
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtFeldname = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtLänge = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;
};

} // namespace maintenance
