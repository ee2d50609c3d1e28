#pragma once

#include "commands/vieweranbindung.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace viewer {

// The key help: one line per command key of the viewer, in the current
// language. It is also a remote control: a click on a line hands that line's
// key to the viewer's dispatcher, which carries the command out; only the
// Alt+F4 line ends the program itself. A small fixed tool window that hides
// itself after every use; it stays alive (loaded) for the rest of the run.
class Hilfebx final : public QWidget {
    Q_OBJECT

public:
    // What the window needs of the viewer, set by whoever creates it.
    // In window mode the key help opens at the viewer's top left.
    struct Anbindung : ViewerAnbindung {
        // The Alt+F4 line: unloads the list window, the key help, the comment
        // window and the search form, whose unload is the program's end.
        std::function<void()> programmEnde;
        // Repaints the viewer's picture, so that no trace of this window stays.
        std::function<void()> bildAuffrischen;
    };

    // Creating the window is its load: placement and captions.
    explicit Hilfebx(Anbindung anbindung, QWidget* parent = nullptr);

    // A line's caption as it shows: "&&" stands for one "&", a single "&"
    // marks an access key and is not shown.
    static QString ohneZugriffstaste(const QString& caption);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;

protected:
    // Every key reaches the window first (no control of it takes the focus):
    // it goes on to the dispatcher, then the window hides.
    bool event(QEvent* event) override;
    // A release of any button on the window's empty area only hides it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The close box: the viewer's picture is repainted.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void schriftEinpassen();
    // Hands the key to the dispatcher, then hides the window.
    void tasteAbspielen(int keyCode, int shift);
    void HilfeAusblenden();

    Anbindung m_anbindung;
    // The key to replay, handed to the dispatcher by reference.
    int m_keyCode = 0;
    int m_shift = 0;
};

} // namespace viewer
