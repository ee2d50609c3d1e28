#pragma once

#include "albumdb/albumcontext.h"
#include "maintenance/bildpruefunglauf.h"
#include "maintenance/generierungslauf.h"
#include "maintenance/laufzustand.h"
#include "maintenance/pruefbericht.h"
#include "maintenance/pruefen1lauf.h"
#include "maintenance/pruefen3lauf.h"
#include "maintenance/pruefrahmen.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jet {
class Database;
class Recordset;
class Workspace;
} // namespace jet

namespace platform {
class DataGrid;
}

namespace maintenance {

class Datensteuerung;
class NeueDatensätzeGenerieren;

// The main window of the maintenance program: the album in a read-only grid,
// the seven check buttons with their cancel buttons, the reset, the
// generation of new records, the user-defined columns, help and the exit,
// which compacts the album.
//
// The window owns the album for the whole run (db on the workspace ws) and
// the state that the checks, the check log viewer, the follow-up dialogs and
// the record generation share (Laufzustand); the dialogs reach it through
// zustand(). Each check
// lives in a source file of its own (form1pruefen<N>.cpp); the window wires
// its buttons to the handlers declared below.
//
// Every message goes through the dialog service and every end through
// platform::End(): a handler that ends the program returns at once.
class Form1 final : public QWidget, private Laufzustand {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // ---- Start-up (form1start.cpp) -------------------------------------------
    // The load step, once the program folder is in settings::module1()
    // (AppPath): language, captions, the album opened shared and writable (or,
    // after a question, read-only), the grid bound to it, the first record's
    // stored name and file checked. False when the program was ended; the
    // caller then shows nothing.
    bool Form_Load();

    // The album, the program folder and the flags the window shares with its
    // dialogs.
    Laufzustand& zustand() { return *this; }
    const Laufzustand& zustand() const { return *this; }

    // The album of the run: its folder and language, as the start-up found
    // them, and its database (db).
    albumdb::AlbumContext album() const;

    // ---- Commands (form1befehle.cpp) ------------------------------------------
    // Write test, then the record generation window.
    void btnGenerieren_Click();
    // The whole album again in the grid.
    void btnReset_Click();
    // The exit: closes the album, compacts it into its place and ends the
    // program. Runs once; nothing can stop it.
    void Form_Unload();

    // In read-only mode, the follow-ups that change records or files are
    // refused before they start: shows why and returns true.
    bool LesemodusAbweisen();
    // LesemodusAbweisen for a follow-up that changes records or files (the
    // deletion lists, the year-folder move, the adoption of surplus files):
    // refuses as well when the album has become write-protected or is held
    // by another program, with the same message, before any question is
    // asked or anything moves.
    bool SchreibschutzAbweisen();

    // Closes everything open on db (Data1's recordset, rst, check 3's
    // scratch recordset) and db itself; the grid is left empty. The column
    // dialog reopens db through ws afterwards, the exit compacts.
    void DatenbankSchließen();
    // A check's records in the grid, in the column widths noted last.
    void BefundeAnzeigen(std::shared_ptr<jet::Recordset> recordset);

    // ---- Check buttons (form1knoepfe.cpp) -------------------------------------
    // The Enabled state of the seven check buttons, around a check 1 to 5.
    void ButtonsDisabled();
    void ButtonsEnabled();

    // The log, the findings and the follow-up lists of the last check run.
    PrüfBericht& bericht() { return m_bericht; }
    const PrüfBericht& bericht() const { return m_bericht; }

    // ---- The checks, one source file each ---------------------------
    void btnPrüfen1_Click(); // form1pruefen1.cpp
    void btnPrüfen2_Click(); // form1pruefen2.cpp
    void btnprüfenD_Click(); // form1pruefend.cpp
    void DBGrid1_DblClick(); // form1pruefend.cpp
    void btnPrüfenH_Click(); // form1pruefenh.cpp

    // The follow-ups have dealt with the last check's findings: the result
    // note no longer leads to the log.
    void befundErledigt();
    // The grid reads its records anew (some were deleted), in the layout it
    // had; nothing when it shows none.
    void gridAuffrischen();
    // The grid's first record becomes the marked one.
    void ersterDatensatz();

    // Runs a handler as the platform runs event handlers: an error that
    // reaches it is shown with its number and text, and a check it broke
    // off leaves the window ready (log closed, buttons enabled, normal
    // pointer). Every control's handler runs through it.
    void ausführen(const std::function<void()>& handler);

private:
    // The handlers only the window's own controls and keys start.

    // Write test, then the dialog ND for a user-defined column, then a reset.
    void btnNutzerdefinierteFelderAnlegen_Click();
    void btnHilfe_Click();
    // F1: help by the help file's bare name.
    void Form_KeyDown(int& keyCode, int& shift);
    void btnBeenden_Click();
    // The write test of the generation and the column dialog: false (message
    // 1371 shown) when the album cannot be written, be it open read-only, write
    // protected or held by another program.
    bool schreibtestBestanden();
    // Columns 0 to 12 get the standard widths; throws jet::JetError (9) when
    // the grid has fewer columns.
    void StandardSpaltenbreiten();
    // A click on the result note: the log viewer, when the last check 1 to 5
    // found errors and the grid shows neither check D's nor check H's result.
    void lblFehler_Click();
    // The cancel buttons of checks 3, 4 and 5.
    void btnPrüfen3Abbrechen_Click();
    void btnPrüfen4Abbrechen_Click();
    void btnPrüfen5Abbrechen_Click();

    // Checks 3 to 5; their buttons start them.
    void btnPrüfen3_Click(); // form1pruefen3.cpp
    void btnPrüfen4_Click(); // form1pruefen4.cpp
    void btnPrüfen5_Click(); // form1pruefen5.cpp

    // The album file, as the grid's caption names it.
    QString datenbankName() const;
    // Data1's recordset := recordset, then Data1 refreshed: the grid binds
    // anew with the grid's default widths.
    void DatenAnzeigen(std::shared_ptr<jet::Recordset> recordset);
    // Note the grid's column widths in lstSpaltenbreite; put them back after
    // a new binding. Errors go to the caller.
    void SpaltenbreiteMerken();
    void SpaltenbreiteWiederherstellen();

    // The frame of a check run (PrüfRahmen), with the result note shown in
    // lblFehler. PrüfungBeginnen: the check's name, the note cleared, no
    // finding yet. LogÖffnen: false when the program was ended. LogBeenden:
    // the log ended, the note shown, endeText as the progress.
    PrüfRahmen prüfRahmen();
    void PrüfungBeginnen(const QString& prüfenNummer);
    bool LogÖffnen(bool bearbeitungsHinweis = false);
    void LogBeenden(const QString& endeText, const QString& abbruch = {});

    // The windows of the generation and the column dialog.
    void NeueDatensätzeGenerierenZeigen(); // form1generieren.cpp
    // The window's Start: the pair checks, the run over its list, then the
    // grid shows the album with the new records and the window closes.
    void GenerierungStarten(NeueDatensätzeGenerieren& fenster);
    // The run's inputs: the album, the window's new connection, its
    // dialogs, its progress and its cancel.
    GenerierungsLauf::Umgebung generierungsUmgebung(NeueDatensätzeGenerieren& fenster);
    void NDZeigen(); // form1nd.cpp

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Controls (tests find them by their object names) ----------------------
    QPushButton* btnGenerieren = nullptr;
    QPushButton* btnNutzerdefinierteFelderAnlegen = nullptr;
    platform::DataGrid* DBGrid1 = nullptr;
    Datensteuerung* Data1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* btnPrüfen1 = nullptr;
    QPushButton* btnPrüfen2 = nullptr;
    QPushButton* btnprüfenD = nullptr;
    QPushButton* btnPrüfenH = nullptr;
    QPushButton* btnPrüfen4 = nullptr;
    QPushButton* btnPrüfen5 = nullptr;
    QPushButton* btnPrüfen4Abbrechen = nullptr;
    QPushButton* btnPrüfen5Abbrechen = nullptr;
    QPushButton* btnReset = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton* btnPrüfen3 = nullptr;
    QPushButton* btnPrüfen3Abbrechen = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtVadudRootOrdner = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lblFehler = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lblArbeitsfortschritt = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnBeenden = nullptr;

    void createControls();
    void layOutControls();
    void connectControls();
    void Texte();
    // The start-up's first steps: the program folder, vadud.ini, the
    // language, and with them the album's context.
    void spracheFestlegen();
    // The grid's standard column widths, noted. An error ends the program,
    // except over an empty album, whose grid keeps what it has.
    bool standardLayoutMerken(bool leer);
    // Check 1: the options asked (the picture sizes), false when the album
    // cannot be written; the walk with its progress, true when it reached
    // the end.
    bool prüfen1Optionen();
    // Its inputs, the options asked among them.
    Prüfen1Lauf::Umgebung prüfen1Umgebung(const albumdb::AlbumNames& namen);
    bool prüfen1Laufen(Prüfen1Lauf::Umgebung umgebung);
    // Check 3's start: the buttons, the cancel flag, the root folder shown,
    // the deletion list cleared, the cancel button on.
    void prüfen3Beginnen();
    // Check 3's inputs: the album, the folder shown, and the window's
    // progress, events and cancel flag.
    Prüfen3Lauf::Umgebung prüfen3Umgebung();
    // The message of an error no step expects.
    void fehlerMelden(long nummer, const QString& text);
    // Checks 4 and 5 share their frame: the marked record, the reset, the
    // start options (false when cancelled), the log, the walk over the
    // album's records in the grid's order from the marked one (or from the
    // first), the end.
    void BildprüfungLaufen(BildprüfungLauf::Art art);
    bool bildprüfungVorbereiten(bool größe);
    qsizetype bildprüfungStart(const QStringList& namen);
    BildprüfungLauf::Umgebung bildprüfungUmgebung(bool größe);
    // A button not built yet; the check's own file replaces it.
    void nochNichtGebaut(const char* handler);

    const QString Zeilenumbruch = QStringLiteral("\r\n");
    PrüfBericht m_bericht;
    // The album's folder and language, set where the start-up opens it; its
    // database is db, which the column dialog closes and opens anew.
    albumdb::AlbumContext m_album;
    bool m_beendet = false; // the exit has run
    int m_handlerTiefe = 0; // handlers running, one inside another
};

} // namespace maintenance
