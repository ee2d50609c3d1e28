#pragma once

namespace viewer {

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

} // namespace viewer
