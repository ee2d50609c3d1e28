#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class ImageControl;
}

namespace renamer {

class Umtax;

// The change-or-delete dialog over the record the main window's user
// double-clicked: it renames (or moves into another existing folder) the
// file and changes the record's stored name and short name with it, or puts
// the file into the desktop's trash and deletes the record. File and record
// change together: the record in a transaction, the file moved back when the
// record cannot be saved. It never makes folders, never touches another
// record or another column. A picture gets a preview.
class AendernForm final : public QDialog {
    Q_OBJECT

public:
    explicit AendernForm(Umtax& umtax, QWidget* parent = nullptr);
    ~AendernForm() override;

    // The load: captions, the record of Umtax::GeklickterDateiName made
    // current, both names, the preview of a picture. False when that record
    // is not there any more (the user was told; the dialog is not shown).
    bool Form_Load();

    // The preview of a picture by its stored name.
    void BildAnzeigen(const QString& EchterStandort);

    // Handlers.
    void btnÄndernDateiname_Click();
    void btnLöschen_Click();
    void btnHilfe_Click();
    void btnAbbrechen_Click();

    // The line break of the dialog's messages: LF, then CR.
    static const QString Zeilenwechsel;

protected:
    // Escape is the cancel button.
    void reject() override;

private:
    // Controls.
    QLabel* Label1 = nullptr;
    QLineEdit* txtAlterName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtNeuerName = nullptr;
    QPushButton* btnÄndernDateiname = nullptr;
    QPushButton* btnLöschen = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QWidget* Picture1 = nullptr; // hidden: marks the preview's corner
    platform::ImageControl* Image1 = nullptr;

    void createControls();
    void beschriften(); // the captions in the album's language
    void placeNames();
    void BildNichtLadbar(const QString& pfad);
    void schliessen();

    Umtax& m_umtax;
};

} // namespace renamer
