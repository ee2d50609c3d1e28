#pragma once

#include "viewer/vieweranbindung.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace viewer {

// The values dialog: the interval of the automatic advance, the brightness
// step of every shown picture and the viewer's background colour. Each action
// applies at once and hides the dialog; only a refused interval keeps it open.
// The dialog is only hidden, never destroyed while the program runs, so its
// controls keep what the user typed and chose; closing it by its close box
// hides it too.
class WertxForm final : public QDialog {
    Q_OBJECT

public:
    // What the dialog needs of the viewer, set by whoever creates it.
    // In window mode the dialog opens at the viewer's top left; Ctrl+F6 to
    // the dispatcher starts the automatic advance, F7 stops it.
    struct Anbindung : ViewerAnbindung {
        // The step timer of the automatic advance; the dialog sets its interval.
        QTimer* Timer1 = nullptr;
        // The viewer's Helligkeit (0 to 175, 80 shows pictures unchanged).
        std::function<void(int)> setHelligkeit;
        std::function<void(const QColor&)> setHintergrund;
        // Shows the current record's file again.
        std::function<void()> BildAnzeigen;
    };

    // Creating the dialog is its load: placement and captions.
    explicit WertxForm(Anbindung anbindung, QWidget* parent = nullptr);

    // 1 when the text is no interval, 0 when it is: a number of one or two
    // characters from 1 to 60. What counts as a number is the system
    // locale's reading (QLocale::toDouble, blanks at either end ignored), as
    // the platform's number check reads it; "05" passes as 5, "1.5" fails by
    // its length whatever the locale makes of it.
    static int IntervallPruefen(const QString& value);

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtInterval = nullptr;
    QPushButton* btnStarten = nullptr;
    QPushButton* btnNichtStarten = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optGrau = nullptr;
    QRadioButton* optSchwarz = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtHelligkeit = nullptr; // hidden: the step as text
    QPushButton* btnZurücksetzen = nullptr;

    void btnStarten_Click();
    void btnNichtStarten_Click();
    void btnZurücksetzen_Click();
    void optGrau_Click();
    void optSchwarz_Click();
    void HScroll1_Change();

protected:
    // Esc: the dialog has no cancel button, so it does nothing.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void schriftEinpassen();
    // Checks the interval; a valid one goes to the timer, the key to the
    // dispatcher and the dialog hides. A refused one is reset to "3".
    void intervallUebernehmen(int keyCode, int shift);

    Anbindung m_anbindung;
};

} // namespace viewer
