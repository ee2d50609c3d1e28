#pragma once

#include "maintenance/generierungsalbum.h"
#include "maintenance/generierungsvariablen.h"
#include "maintenance/laufwerte.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;
class QRadioButton;

namespace jet {
class Database;
}

namespace maintenance {

class Form1;

// The window in which the user prepares new album records: the files in the
// list List1 (dropped from a file manager or handed over by check 3's
// adoption), the default texts, the colour code, a comment and up to five
// user-defined columns with their values. It is shown modally by the main
// window (Form1::NeueDatensätzeGenerierenZeigen) and lives for one showing:
// every opening loads its lists anew from the album and starts with its
// flags reset. It holds a connection of its own to the album (dbNeu) and
// closes it when it closes, so that the exit's compaction finds the album
// free.
//
// What the record generation run may rely on:
// - Einträge(): the list's entries, in the list's order (sorted without
//   regard to case). Entries are stored names ("+:\2004\a.jpg") or, for a
//   file outside the album folder, that file's native path with "\" as
//   separator; the drop turns what it accepts into this form before it adds
//   an entry, check 3 hands stored names over as they are.
// - EintragHinzufügen() puts an entry at its sorted place; EnthältEintrag()
//   tells, without regard to case and without a scan, whether it is there.
// - laufWerte(): the default, colour, comment and user-defined values, read
//   when the run asks; a column chosen in two rows is there once, with the
//   later row's value.
// - NutzerPaareVollständig(): the two checks of incomplete user-defined
//   rows, with their messages and the focus set; false when one failed.
// - StartAktion: btnStart_Click runs it (inside the main window's error
//   frame); DropAktion: List1_OLEDragDrop hands it the dropped data and the
//   window, and nothing is accepted while it is not set. Both are set by
//   whoever shows the window, before it is shown.
// - LaufAktiv: the run sets it while it goes; drops are refused then, and
//   the cancel button and the close box only set AbbruchGewünscht, which the
//   run reads after each entry (it then stops and closes the window itself).
// - dbNeu(): the window's own connection (read it, never close it);
//   fortschrittZeigen() for the entry being processed.
// - The public variables below are the run's and its two dialogs' state for
//   this opening; loading resets the three flags.
// The controls are the window's own; tests find them by their object names.
class NeueDatensätzeGenerieren final : public QDialog {
public:
    explicit NeueDatensätzeGenerieren(Form1& form1);
    ~NeueDatensätzeGenerieren() override;

    // The load: captions, flags, the window's own connection, the
    // user-defined columns and the default lists. False when the album is
    // read-only: the message was shown and the window must not be shown.
    // Throws jet::JetError when the album cannot be opened otherwise.
    bool Form_Load();

    // ---- Entries ----------------------------------------------------------------------
    QStringList Einträge() const;
    void EintragHinzufügen(const QString& eintrag);
    bool EnthältEintrag(const QString& eintrag) const;

    // ---- Values ---------------------------------------------------------------------
    LaufWerte laufWerte() const;
    bool NutzerPaareVollständig();

    // ---- Handlers ---------------------------------------------------------------------
    void btnStart_Click();
    void btnAbbrechen_Click();
    // A drop on the list; true when the data was taken.
    bool List1_OLEDragDrop(const QMimeData& daten);
    // The rules of the user-defined rows 1 to 5 (cmbFeld1_KeyPress ...):
    // Backspace or "," empties the row; leaving a name box that names a
    // column offers that column's values in the row's value box, the first
    // one chosen.
    void cmbFeld_KeyPress(int zeile, int& keyAscii);
    void cmbFeld_LostFocus(int zeile);

    std::function<void()> StartAktion;
    std::function<bool(NeueDatensätzeGenerieren&, const QMimeData&)> DropAktion;

    // The entry the run is at, in the progress caption.
    void fortschrittZeigen(const QString& eintrag);

    // ---- Public variables ---------------------------------------------------------------
    // What the run and its two dialogs share, kept from one run to the next
    // while the window is open.
    GenerierungsVariablen Variablen;

    bool LaufAktiv = false;
    bool AbbruchGewünscht = false;

    jet::Database* dbNeu() const { return m_album.db(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape: the cancel button.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOutControls();
    void connectControls();
    void Texte();
    // The lists of the user-defined rows and the four defaults, from the album.
    void listenFüllen();
    // The fixed size and the place over the main window.
    void platzieren();
    // The key rule's effect: the row's name and value boxes show nothing.
    void zeileLeeren(int zeile);
    // The list's drag and drop events; true when taken.
    bool listenEreignis(QEvent* event);
    // Keys and the focus leaving on the name box of a user-defined row.
    void feldEreignis(int zeile, QEvent* event);

    Form1& m_form1;
    GenerierungsAlbum m_album;
    QSet<QString> m_einträge; // the entries, case-folded

    // ---- Controls (tests find them by their object names) ----------------------------
    QLabel* Label1 = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QGroupBox* FrameStandardWerte = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cmbSituation = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cmbOrt = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cmbLand = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* cmbPersonen = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtKommentar = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* OptF = nullptr;
    QRadioButton* OptSW = nullptr;
    QRadioButton* OptFV = nullptr;
    QRadioButton* OptSV = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* FrameNutzerDefiniert = nullptr;
    std::array<QLabel*, 5> lblFeldname{};
    std::array<QComboBox*, 5> cmbFeld{};
    std::array<QLabel*, 5> lblGleich{}; // Label8, Label9, Label11, Label13, Label15
    std::array<QComboBox*, 5> Combo{};
    QLabel* lblDateinamen = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* lblArbeitsfortschritt = nullptr;
};

} // namespace maintenance
