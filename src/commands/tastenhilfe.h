#pragma once

#include "commands/hilfeeintrag.h"
#include "commands/vieweranbindung.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTimer;

namespace commands {

// The key help of the viewer and of the slide show: one line per command key
// of the program's key table, in the current language. It is also a remote
// control: a line hands its key to the program's dispatcher, which carries
// the command out; the Alt+F4 line ends the program itself. A small fixed
// tool window.
class Tastenhilfe final : public QWidget {
    Q_OBJECT

public:
    // The window's look and manners, which differ between the programs.
    struct Gestalt {
        const char* objektname = ""; // the window's object name
        int titel = 0;               // catalogue row of the title
        QSize groesse;               // client area, pixels
        QPoint ort;                  // where it opens (unless at the viewer), pixels
        int links = 0, breite = 0;   // the lines' left edge and width, pixels
        int ersteZeileOben = 0;      // twips
        int zeilenAbstand = 0;       // twips
        int zeilenHöhe = 0;          // twips
        int hinweisOben = 0;         // the note, twips
        int hinweisHöhe = 0;         // twips
        Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
        int schriftRand = 0;           // the font fits the line's width less this, pixels
        bool tastenWeitergeben = true; // a key pressed in it goes to the dispatcher
    };

    // What the window needs of its program. In window mode it opens at the
    // viewer's top left.
    struct Anbindung : commands::ViewerAnbindung {
        // The Alt+F4 line.
        std::function<void()> programmEnde;
        // Repaints the picture, so that no trace of this window stays.
        std::function<void()> bildAuffrischen;
        // Puts the window away after a line or a key; unset: it hides and
        // the picture is repainted.
        std::function<void()> ausblenden;
        // The window closed (its close box, or closed by the program).
        std::function<void(Tastenhilfe*)> geschlossen;
        // The window that gets the keyboard back after zeigenOhneFokus.
        std::function<QWidget*()> tastaturZurück;
    };

    // Creating the window is its load: placement and captions.
    Tastenhilfe(const Gestalt& gestalt, std::vector<Hilfeeintrag> zeilen, Anbindung anbindung,
                QWidget* parent = nullptr);

    // A line's caption as it shows: "&&" stands for one "&", a single "&"
    // marks an access key and is not shown.
    static QString ohneZugriffstaste(const QString& caption);

    // Places the window on top without taking the keyboard; 100 ms later the
    // keyboard goes back (Anbindung::tastaturZurück), so that the user goes
    // on pressing keys there while the help stays in view.
    void zeigenOhneFokus();

protected:
    // Every key reaches the window first (no control of it takes the focus).
    bool event(QEvent* event) override;
    // A release of any button on the window's empty area only puts it away.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Timer100msek_Timer();
    // Hands the key to the dispatcher, then puts the window away.
    void tasteAbspielen(int keyCode, int shift);
    void HilfeAusblenden();

    Gestalt m_gestalt;
    std::vector<Hilfeeintrag> m_zeilen;
    std::vector<QLabel*> m_labels; // one per line, in the order of m_zeilen
    Anbindung m_anbindung;
    QTimer* m_timer = nullptr;
    // The key to replay, handed to the dispatcher by reference.
    int m_keyCode = 0;
    int m_shift = 0;
};

} // namespace commands
