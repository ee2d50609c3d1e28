#pragma once

#include "commands/vieweranbindung.h"
#include "viewer/datensatzwerte.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace jet {
class Recordset;
}

namespace viewer {

// The details of the current record: every column of the result set at once,
// read-only, under the album's column names, and up to five user-defined
// columns of the user's choice. Any key closes the window and goes on to the
// viewer, so the window has its own button for copying a selection. It never
// writes to the album; the only thing it leaves behind is the choice of
// user-defined columns, kept by the viewer for the rest of the run.
class F5MehrereZeilen final : public QWidget {
    Q_OBJECT

public:
    // The viewer's remembered names of the user-defined columns of rows 1 to
    // 5 (F5Feld1 to F5Feld5); an empty name is a row not set.
    using Felder = std::array<QString*, 5>;

    // What the window needs of the viewer.
    struct Viewer : commands::ViewerAnbindung {
        std::function<void()> Image1Refresh; // repaint the viewer's picture
    };

    // Creating the window is its load step, over the current record of
    // ergebnis. The window reads the record while it is open; the result set
    // must outlive it.
    F5MehrereZeilen(jet::Recordset* ergebnis, Felder felder, Viewer viewer);
    ~F5MehrereZeilen() override;

    // The viewer's Shift+F5: creates the window, shows the remembered
    // columns when any is set, shows it modally and destroys it when it is
    // closed.
    static void oeffnen(jet::Recordset* ergebnis, Felder felder, Viewer viewer);

    // Switches the user-defined area to the remembered columns: the name
    // boxes over the lists, each row with its column's name and value.
    void gemerkteFelderZeigen();
    bool hatGemerkteFelder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnNutzerdef_Click();
    // Row n (1 to 5) picked a column from its list.
    void cmbFeld_Click(int n);
    void btnMarkiertenText_Click();
    // Closes the window, hands the key to the viewer and repaints its picture.
    void Form_KeyDown(int& keyCode, int& shift);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr, *Label14 = nullptr;
    QLineEdit* txtJahr = nullptr;
    QPlainTextEdit* txtSituation = nullptr;
    QPlainTextEdit* txtOrt = nullptr;
    QPlainTextEdit* txtLand = nullptr;
    QPlainTextEdit* txtPersonen = nullptr;
    QPlainTextEdit* txtDateiname = nullptr;
    QLineEdit* txtSWF = nullptr;
    QLineEdit* txtBreitePixel = nullptr;
    QLineEdit* txtHoehePixel = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
    QLineEdit* txtDateinameKurz = nullptr;
    QLineEdit* txtDDatum = nullptr;
    QPushButton* btnMarkiertenText = nullptr;
    QPushButton* btnNutzerdef = nullptr;
    QGroupBox* FrameNutzer = nullptr;
    std::array<QLineEdit*, 5> txtFeldname{};
    std::array<QComboBox*, 5> cmbFeld{};
    std::array<QLineEdit*, 5> txtFeld{};

    void createControls();
    void Form_Load();
    // Captions in the album's language, fitted to their places.
    void beschriftungenSetzen();
    // Over the viewer in window mode, else at the top of the screen; tall
    // enough for the user-defined area when the album has such columns.
    void platzieren(bool nutzerFelder);
    void zeigeStandardwerte();
    // The current record's value of a column as text; empty for Null and for
    // a column the result set lacks.
    QString wert(const QString& spalte) const;
    // The first box in copy order whose selection is not empty.
    QString ersteMarkierung() const;

    Datensatzwerte m_werte;
    Felder m_felder;
    Viewer m_viewer;
    bool m_fülltListen = false;
};

} // namespace viewer
