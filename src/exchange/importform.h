#pragma once

#include "exchange/anbindung.h"
#include "exchange/importlauf.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QMimeData;
class QPushButton;

namespace exchange {

class DropFeld;

// The import window: its start button checks that a second running copy of
// the program can hand over an export and reveals the drop field; a drop of
// the other copy's export database on the field imports its records and
// files into this album. Shown modeless by the viewer (Ctrl+I), hidden by
// its new search.
class ImportForm final : public QWidget {
    Q_OBJECT

public:
    explicit ImportForm(Anbindung anbindung, QWidget* parent = nullptr);
    ~ImportForm() override;

    // Window-level state.
    bool ImportAbgebrochen = false;

    // The viewer's Ctrl+I: loads the window when it is not loaded (after
    // its cancel) and shows it without waiting.
    void zeigen();
    void Form_Load();
    bool geladen() const { return m_geladen; }
    // An import is running (the window may be hidden by its cancel).
    bool laeuft() const { return m_läuft; }

    // The drop on txtDragDropDatenbank: the import runs once the drop has
    // been delivered, so that the other program's drag ends at once.
    void txtDragDropDatenbank_OLEDragDrop(const QMimeData* daten);
    // The import of what a drop handed over.
    void importieren(const Abgelegt& drop);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Handlers.
    void btnStart_Click();
    void btnHilfe_Click();
    void btnAbbrechen_Click();

    // Controls.
    QPushButton* btnStart = nullptr;
    QLabel* Label7 = nullptr;
    DropFeld* txtDragDropDatenbank = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblArbeitsfortschritt = nullptr;
    QListWidget* lstFensterTitel = nullptr;

    void createControls();
    // What the import shows while it runs, and what it does when it ended.
    ImportFortschritt fortschritt();
    void importEnde(const ImportErgebnis& ergebnis);

    Anbindung m_anbindung;
    bool m_geladen = false;
    bool m_läuft = false;
};

} // namespace exchange
