#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace maintenance {

class Form1;

// Asked by the year-folder move when its target folder holds a file of the
// name already: the user changes the file's name (only the part after the
// year folder). OK hands the new target path back in Form1's gstrNeuerName,
// cancel sets Form1's DuplikatNameAbgebrochen; the close box changes neither.
class DuplikatName final : public QDialog {
    Q_OBJECT

public:
    explicit DuplikatName(Form1& form1, QWidget* parent = nullptr);

    // Texts; the target path split into its folder and its name.
    void Form_Load();
    void btnOK_Click();
    void btnAbbrechen_Click();

    // Whether a typed name may name a file: none of the nine characters a
    // Windows file name may not hold, and not a folder step.
    static bool nameZulaessig(const QString& name);

    QLabel* Label1 = nullptr;
    QLabel* lblDuplikatName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtManuellerName = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    Form1& m_form1;
    QString m_jahresordner; // the target's folder, ending in the year
};

} // namespace maintenance
