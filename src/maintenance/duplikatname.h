#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace maintenance {

// Asked by the year-folder move when its target folder holds a file of the
// name already: the user changes the file's name (only the part after the
// year folder). OK hands the new target path back (ziel), cancel says so;
// the close box gives neither answer.
class DuplikatName final : public QDialog {
    Q_OBJECT

public:
    // ziel: the target path that is taken.
    explicit DuplikatName(const QString& ziel, QWidget* parent = nullptr);

    // Texts; the target path split into its folder and its name.
    void Form_Load();
    void btnOK_Click();
    void btnAbbrechen_Click();

    // Whether a typed name may name a file: none of the nine characters a
    // Windows file name may not hold, and not a folder step.
    static bool nameZulässig(const QString& name);

    // How the dialog was left; Geschlossen: by its close box.
    enum class Antwort { Geschlossen, Ok, Abgebrochen };
    Antwort antwort() const { return m_antwort; }
    // The target path: the one given, or the one OK accepted.
    const QString& ziel() const { return m_ziel; }

    QLabel* Label1 = nullptr;
    QLabel* lblDuplikatName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtManuellerName = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    QString m_ziel;
    Antwort m_antwort = Antwort::Geschlossen;
    QString m_jahresordner; // the target's folder, ending in the year
};

} // namespace maintenance
