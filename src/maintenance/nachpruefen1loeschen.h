#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace maintenance {

class Form1;

// The follow-up of check 1: the records it found without a file name, a
// year or a file, by their file's full path (or their number), in the order
// of its walk. The records of the selected entries are deleted from the
// album after one question; files are never touched. The entries live in
// Form1 (lstNachPrüfen1Löschen), so that those not deleted are offered again
// until the next check 1.
// (No Q_OBJECT: moc reads no umlauts in a class name, and the dialog needs
// no signals of its own.)
class NachPrüfen1Löschen final : public QDialog {
public:
    explicit NachPrüfen1Löschen(Form1& form1, QWidget* parent = nullptr);

    // Captions, the tool tip, and the list filled from Form1.
    void Form_Load();
    void Form_Resize();

    // Deletes the records of the selected entries, each by the row kept with
    // its entry, after one Yes/No question naming their number; the dialog
    // stays open. Clears the main window's result either way.
    void btnLöschen_Click();
    void btnAbbrechen_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void listeFüllen();

    Form1& m_form1;
    // The controls; tests find them by their object names.
    QListWidget* lstZusätzlicheDateien = nullptr;
    QPushButton* btnLöschen = nullptr;
    QPushButton* btnAbbrechen = nullptr;
};

} // namespace maintenance
