#pragma once

#include "exchange/anbindung.h"
#include "exchange/exportausfuehrung.h"
#include "exchange/exportlauf.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace exchange {

class DragFeld;

// The export window: copies the files of the current result, or of every
// marked record of the album, into a target folder, and/or fills the export
// database $vadud.mdb with their records; or, in the hand-over mode, fills
// the export database only and offers its path to a second running copy of
// the program by drag and drop.
//
// The window object lives for the whole run: the target folder, the date
// bounds and the flags below keep their values between openings, while
// every opening (Form_Load) sets the controls back.
class ExportForm final : public QWidget {
    Q_OBJECT

public:
    explicit ExportForm(Anbindung anbindung, QWidget* parent = nullptr);
    ~ExportForm() override;

    // The export target folder; set by the folder dialog's OK.
    QString ZielVerzeichnis;

    // The load handler of each opening: place, texts, start state.
    void Form_Load();
    // A command is running (the window may be hidden by its cancel).
    bool laeuft() const { return m_läuft; }
    // The last command was cancelled (by the cancel button or the close box).
    bool abgebrochen() const { return Abgebrochen; }
    // The target folder dialog, shown modally (ZielVerzeichnisForm); tests
    // put their own.
    void setZielVerzeichnisDialog(std::function<void()> dialog) {
        m_zielVerzeichnisDialog = std::move(dialog);
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Handlers.
    void CheckVadud_Click(bool checked);
    void CheckDatenbank_Click(bool checked);
    void OptInsZielverzeichnis_Click(bool checked);
    void OptInAndereAnwendung_Click(bool checked);
    void optDatumEinbeziehen_Click(bool checked);
    void optDatumNichtEinbeziehen_Click(bool checked);
    void btnDatumVon_Click();
    void btnDatumBis_Click();
    void btnKopierealleVadud_Click();
    void btnMerkerSpalte_Click();
    void btnExportVorbereiten_Click();
    void btnAbbrechen_Click();
    void btnHilfe_Click();

    // Controls.
    QGroupBox* FrameModus = nullptr;
    QRadioButton* OptInsZielverzeichnis = nullptr;
    QRadioButton* OptInAndereAnwendung = nullptr;
    QCheckBox* CheckVadud = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtZielVerzeichnis = nullptr;
    QCheckBox* CheckDatenbank = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtDatenbank = nullptr;
    QGroupBox* Frame4 = nullptr;
    QRadioButton* OptAlleDateien = nullptr;
    QRadioButton* OptMerkerDateien = nullptr;
    QPushButton* btnExportVorbereiten = nullptr;
    QLabel* Label8 = nullptr;
    DragFeld* txtDragDropDatenbank = nullptr;
    QListWidget* lstFensterTitel = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optDatumEinbeziehen = nullptr;
    QRadioButton* optDatumNichtEinbeziehen = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtDatumVon = nullptr;
    QLineEdit* txtDatumBis = nullptr;
    QPushButton* btnDatumVon = nullptr;
    QPushButton* btnDatumBis = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtDatenmenge = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblArbeitsfortschritt = nullptr;
    QPushButton* btnKopierealleVadud = nullptr;
    QPushButton* btnMerkerSpalte = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QPushButton* btnHilfe = nullptr;

    // Window-level values.
    QDate DatumVon, DatumBis;
    bool Abgebrochen = false;

    void createControls();
    void setCaptions();
    void startZustand();
    // The two export commands; markiert: over the marked records.
    void befehl(bool markiert);
    void befehlSperren(bool gesperrt);
    void exportknöpfeAnpassen();
    void datumsgrenzenÜbernehmen();
    ExportAuftrag auftrag(bool markiert) const;
    Fortschritt fortschritt();
    // The export over the current result or the marked records.
    ExportAusführung ausführung(bool markiert);
    // Whether the export database can be opened for writing; false after the
    // message with the text of zeile.
    bool exportDatenbankSchreibbar(int zeile);
    void zielModusWählen();

    Anbindung m_anbindung;
    std::function<void()> m_zielVerzeichnisDialog;
    bool m_läuft = false;
};

} // namespace exchange
