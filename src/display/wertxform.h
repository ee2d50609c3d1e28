#pragma once

#include "commands/vieweranbindung.h"

#include <QDialog>
#include <QPoint>
#include <QSize>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace display {

// The values dialog: the interval of the automatic advance, the brightness
// step of every shown picture and the viewer's background colour. Each action
// applies at once and hides the dialog; only a refused interval keeps it open.
// The dialog is only hidden, never destroyed while the program runs, so its
// controls keep what the user typed and chose; closing it by its close box
// hides it too. The slide show's settings dialog is this dialog with a frame
// of its own.
class WertxForm : public QDialog {
    Q_OBJECT

public:
    // What the dialog needs of the viewer, set by whoever creates it.
    // In window mode the dialog opens at the viewer's top left; Ctrl+F6 to
    // the dispatcher starts the automatic advance, F7 stops it.
    struct Anbindung : commands::ViewerAnbindung {
        // The step timer of the automatic advance; the dialog sets its interval.
        QTimer* Timer1 = nullptr;
        // The viewer's Helligkeit (0 to 175, 80 shows pictures unchanged).
        std::function<void(int)> setHelligkeit;
        std::function<void(const QColor&)> setHintergrund;
        // Shows the current record's file again.
        std::function<void()> BildAnzeigen;
        // Told whether the automatic advance is to run, before the start or
        // stop key goes to the dispatcher (a program whose dispatcher ignores
        // the key at times keeps the wish all the same).
        std::function<void(bool)> setAutomatik;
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
    // Where another program's build of the dialog differs from the viewer's.
    struct Gestalt {
        int titelText = 1096;
        QSize groesse{5235, 6030};       // twips, with the frame
        QPoint entwurfPlatz{3270, 3900}; // twips, unless the window mode places it
        int zusatzHöhe = 0;              // twips left free below Frame1 for a frame of its own
        int startShift = 2;              // the start key to the dispatcher: Ctrl+F6
        bool abgelehntesIntervallZurücksetzen = true; // a refused interval becomes "3"
    };
    WertxForm(Anbindung anbindung, const Gestalt& gestalt, QWidget* parent);

    // Makes the font smaller until every caption fits its control: the
    // dialog's own and the given ones (group boxes, buttons, labels).
    void schriftEinpassen(const QList<QWidget*>& weitere = {});

    // Esc: the dialog has no cancel button, so it does nothing.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // Checks the interval; a valid one goes to the timer, the key to the
    // dispatcher and the dialog hides. A refused one is reset to "3" (in the
    // viewer's build).
    void intervallÜbernehmen(int keyCode, int shift);

    Anbindung m_anbindung;
    Gestalt m_gestalt;
};

} // namespace display
