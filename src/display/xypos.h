#pragma once

#include "commands/vieweranbindung.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace display {

// The position window: the mouse pointer's place over the picture and the
// picture's size, both in pixels of the picture file. The viewer writes the
// three value labels; every key pressed here hides the window and goes on to
// the viewer's dispatcher.
class XYPos final : public QWidget {
    Q_OBJECT

public:
    // In window mode the window opens at the viewer's top left; without a
    // window-mode question it opens where the window system puts it.
    struct Anbindung : commands::ViewerAnbindung {
        // Catalogue rows of the caption and of Label2 ("Bildgröße in Pixel:").
        int titelText = 1100;
        int bildgrößeText = 1101;
    };

    // Creating the window is its load: placement and captions. Without window
    // mode it opens where the window system puts it.
    explicit XYPos(Anbindung anbindung, QWidget* parent = nullptr);

    // lblBildgröße: the picture file's width " x " height, in pixels.
    void zeigeBildgröße(const QSize& pixel);

    QLabel* lbl1 = nullptr;
    QLabel* lblXPos = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblYPos = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblBildgröße = nullptr;

protected:
    // No control of the window takes the focus, so every key arrives here.
    bool event(QEvent* event) override;

private:
    void Form_Load();

    Anbindung m_anbindung;
};

} // namespace display
