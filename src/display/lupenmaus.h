#pragma once

#include <functional>

namespace platform {
class ImageControl;
}

namespace display {

class LupenRechteck;
class XYPos;

// A pointer coordinate in whole twips, halves rounded to even, as the mouse
// handlers' whole numbers take it.
long ganzeTwips(double twips);

// Where the magnifier's rectangle stands over the picture control, in twips
// over the control's top left corner: StartX/StartY where the left button
// went down, EndX/EndY where the pointer was last while it was held (after an
// accepted rectangle, its right and bottom edge). rechteckRechts: the right
// edge as last computed while dragging.
struct LupenPunkte {
    long& StartX;
    long& StartY;
    long& EndX;
    long& EndY;
    long& rechteckRechts;
};

// The picture control's mouse-move handler of the viewer and of the slide
// show. x, y: the pointer in pixels over the control. With the left button
// held the rectangle grows right and down in 4:3 (see lupeBewegen) and the
// end point follows the pointer; on every move not stopped there the position
// window, when there is one, shows the pointer in pixels of the picture file
// (bildFaktor: the file's width over the shown width).
void Image1_MouseMove(int button, double x, double y, const LupenPunkte& punkte,
                      LupenRechteck& Shape1, XYPos* xyPos, double bildFaktor);

// Where the programs' magnifiers differ.
struct LupenRegeln {
    // Less than this (twips) is no rectangle to zoom.
    long mindestBreite = 150;
    long mindestHöhe = 112;
    // A left drag right after a pick in the file list draws the rectangle
    // even while the magnifier is not armed (the slide show).
    bool rechteckNachListenwahl = false;
    // After a rectangle too small, its end is taken from the rectangle as it
    // shows, not from the pointer (the slide show).
    bool zuKleinMisstRechteck = false;
};

// The picture control's press and release handling of the viewer and of the
// slide show: without the magnifier a left drag moves the picture (at the
// release); with it a left drag draws the rectangle whose content the zoom
// window shows; a right click without a rectangle opens the key help.
struct LupenMaus {
    platform::ImageControl& Image1;
    LupenRechteck& Shape1;
    LupenPunkte punkte;
    bool lupeAktiv;
    // A pick in the file list just happened (its double click's release
    // reaches the picture); the release clears it.
    bool& nachListenwahl;
    LupenRegeln regeln;
    std::function<void()> hilfeZeigen;
    std::function<void()> hilfeSchließen;
    std::function<void()> zoomFensterZeigen;
};

// x, y in pixels over the control; button 1 left, 2 right, 4 middle.
void Image1_MouseDown(const LupenMaus& maus, int button, double x, double y);
void Image1_MouseUp(const LupenMaus& maus, int button, double x, double y);

} // namespace display
