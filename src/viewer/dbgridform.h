#pragma once

#include "commands/weitergabe.h"
#include "jet/recordset.h"
#include "window/keypreview.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QTimer;

namespace album {
class Query;
}

namespace platform {
class AdoDataControl;
class DataGrid;
} // namespace platform

namespace jet {
class JetError;
}

namespace openwith {
class DateiÖffner;
} // namespace openwith

namespace viewer {

// The list window: the result set of the current search as a grid of all its
// columns, over the viewer. A double click on a row shows that record in the
// viewer; its buttons store the column widths, set or clear the marker of
// every record, and open the current row's file with its application. Every
// key typed in it goes first to the viewer's command dispatcher (key
// preview); a key the dispatcher consumes goes no further, and Esc then
// hides the window and gives the keyboard back to the viewer. Closing it only
// hides it: it lives until the program ends.
//
// The result set rsDataGrid is at once the recordset of the data control
// Adodc1 and the source of the grid DBGridNeu; the grid's current row is the
// result set's current record.
class DbGridForm final : public QWidget {
    Q_OBJECT

public:
    // What the window needs of the viewer, wired by the viewer: its command
    // dispatcher, its display of the current record and its key help.
    struct Viewer {
        commands::Tastenziel Form_KeyDown;
        std::function<void()> BildAnzeigen;
        std::function<void()> Hilfebox;         // show the key help
        std::function<void()> HilfebxVerbergen; // hide the key help
    };

    // Creating the window is its load step. form1: the viewer window, whose
    // place and width the window takes in window mode (may be null).
    explicit DbGridForm(album::Query& query, QWidget* form1 = nullptr);
    ~DbGridForm() override;

    void setViewer(Viewer viewer) { m_viewer = std::move(viewer); }
    // Where files are opened; tests put their own.
    void setDateiÖffner(openwith::DateiÖffner* öffner);

    // The result set.
    std::unique_ptr<jet::Recordset> rsDataGrid;

    // Opens the current row's file with the application of its type.
    void WeiterAnShellExecute();
    // Applies the widths stored in the album to the grid's columns.
    void SetSpaltenBreite();
    // Stores the grid's widths in the album.
    void SpeichernSpaltenBreite();

    // Binds a new result set opened with the statement on the search's
    // connection (static cursor when the album is read-only, else dynamic),
    // as the data control's recordset and the grid's source; its first
    // record is current. A row still in editing is finished first. Throws
    // jet::JetError when the statement cannot be opened; the bound result
    // set then stays as it was.
    void bindeErgebnismenge(const QString& anweisung);
    // Closes the result set and unbinds it (a row in editing is written
    // first): before the search's connection is closed, which the result
    // set must not outlive.
    void ErgebnismengeSchließen();
    // The grid's editing rules for the run: only the marker column without
    // "/WRITE" on the command line, every column with it, nothing in a
    // read-only album.
    void wendeBearbeitungsregelnAn();
    // The viewer's F5: placed over the viewer (window mode) or at the top of
    // the screen with its width, shown without waiting at the front with the
    // keyboard, grid to the front with the focus and the current record,
    // stored widths applied.
    void zeigeVomViewer();
    // Esc: hidden, the keyboard back to the viewer.
    void zurückZumViewer();
    // Caption of btnÖffneAnwendung for a file extension.
    void setzeAnwendungsKnopf(const QString& endung);

    // A large result is counted after its first record shows: on a thread
    // of its own where the result has keys, else in steps between events,
    // each reading about as many rows again as are read.
    // Once every key is read, query.RecordCount takes the count (it is -1
    // until then) and the hidden grid its rows. Whatever needs the count
    // before (the caption) reads to the end at once.
    void anzahlZählen();
    // The number of records found, counted to the end first when the count
    // is not yet there.
    qint32 bildanzahl();

    // The value the next press of the marker button writes.
    bool NaechsterMerkerWert() const { return m_naechsterMerkerWert; }

    // The paint step: caption with the record count, then the stored widths
    // 1 ms later. Runs whenever the window is exposed.
    void Form_Paint();
    void Form_KeyDown(int& keyCode, int& shift);

    // Controls.
    QPushButton* btnSpaltenbreitenSpeichern = nullptr;
    QPushButton* btnMerkerspalteEinschalten = nullptr;
    QPushButton* btnÖffneAnwendung = nullptr;
    QWidget* Picture1 = nullptr;
    platform::AdoDataControl* Adodc1 = nullptr;
    platform::DataGrid* DBGridNeu = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* ZaehlTimer = nullptr; // the steps of anzahlZählen

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void Form_Load();
    void Form_Resize();
    void Timer1_Timer();
    void zählSchritt();
    void platzieren();
    void placeButtons();
    void placeGrid(int widthMarginTwips);
    bool windowMode() const;
    QString albumPfad() const;

    // Marker button and the checks of edited rows (dbgridformmerker.cpp).
    void btnMerkerspalteEinschalten_Click();
    void DBGridNeu_BeforeUpdate(int& cancel);
    void DBGridNeu_Change();
    void DBGridNeu_Error(int dataError, int& response);

    void DBGridNeu_HeadClick(int colIndex);
    void DBGridNeu_DblClick();
    void DBGridNeu_MouseDown(int button, int shift, double x, double y);
    void DBGridNeu_RowColChange(int lastRow, int lastCol);

    // The message of an engine failure the window reports itself.
    static QString fehlerMeldung(const jet::JetError& error);

    album::Query& m_query;
    QWidget* m_form1 = nullptr;
    Viewer m_viewer;
    openwith::DateiÖffner* m_öffner = nullptr;
    bool m_naechsterMerkerWert = false;
    bool m_breitenFehlenGemeldet = false; // the missing-table message, once per run
    bool m_inResize = false;
    bool m_exposeWatched = false;
    platform::KeyPreview m_keyPreview;
};

} // namespace viewer
