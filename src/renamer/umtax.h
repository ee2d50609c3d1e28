#pragma once

#include "albumdb/albumcontext.h"
#include "window/keypreview.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DaoDataControl;
class DataGrid;
} // namespace platform

namespace renamer {

// The rename program's main window: every record of the album in a grid,
// sorted by year and stored file name. The user finds a record by
// scrolling, by a click on a column header (which sorts the whole album by
// that column alone, the direction alternating with every click), or by
// searching a text in the stored file names, and double-clicks its row to
// rename or delete the file and its record together (AendernForm). The
// window owns the album's connection (Data1) and the current record the
// dialog works on.
class Umtax final : public QWidget {
    Q_OBJECT

public:
    explicit Umtax(QWidget* parent = nullptr);
    ~Umtax() override;

    // The start-up, once the settings file has been read
    // (settings::startProgram): captions, the album opened in the start
    // order, the checks of the first record's stored name and file, the
    // column widths. False when the program was ended (platform::End).
    bool Form_Load();

    // The album the window works on: made by Form_Load, where the album is
    // opened.
    const albumdb::AlbumContext& album() const { return m_album; }

    // Public variables.
    QString GeklickterDateiName; // the stored name of the row last double-clicked
    // Another program changed or held a record the dialog wrote to: the set
    // is read again before the dialog works on a record next.
    bool SatzNeuLesen = false;

    // How a double-click opens the change-or-delete dialog (modally, after
    // GeklickterDateiName is set); tests put their own.
    void setAendernFormZeigen(std::function<void()> zeigen);

    // Handlers.
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int colIndex);

    // What the change-or-delete dialog works on and does to the window.
    // The album's set in the grid's order; its current record is the row.
    platform::DaoDataControl& daten() const { return *Data1; }
    // The grid's row follows the set's current record.
    void folgen();
    // A record left the set: its row goes, the rows close up.
    void zeileEntfernt();
    // The set read again in its order and with the noted widths, the record
    // of name current again (or the first), so that the next try writes to
    // the record as another program left it.
    void satzNeuLesen(const QString& name);
    // After a rename: the set in the start order, the noted widths, the
    // renamed record current.
    void zeigeUmbenanntenSatz(const QString& neuerName);
    // The widths noted last (in twips, as text), one per column.
    const QStringList& gemerkteSpaltenbreiten() const { return lstSpaltenbreite; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void beschriften();
    void Form_Resize();
    void placeControls();
    void Form_KeyDown(int& keyCode, int& shift);
    void btnWeitersuchen_Click();
    void btnHilfe_Click();

    // The widths of the 13 standard columns; further columns keep the
    // grid's default width.
    void SpaltenBreite();
    // Note the grid's widths in lstSpaltenbreite, and put them back.
    void SpaltenbreiteMerken();
    void SpaltenbreiteWiederherstellen();

    // Controls.
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtSuchen = nullptr;
    QPushButton* btnWeitersuchen = nullptr;
    QPushButton* btnHilfe = nullptr;
    QLabel* lblÜberschrift = nullptr;
    platform::DataGrid* DBGrid1 = nullptr;
    platform::DaoDataControl* Data1 = nullptr;
    QStringList lstSpaltenbreite; // hidden list: the widths noted last

    albumdb::AlbumContext m_album;
    std::function<void()> m_aendernFormZeigen;
    platform::KeyPreview m_keyPreview;
};

} // namespace renamer
