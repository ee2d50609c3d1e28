#pragma once

#include <QString>

// The viewer's geometry, free of windows: which files are pictures or videos,
// where a picture goes on the screen, the zoom steps, the magnifier rectangle
// and the zoom window's enlargement. Places and sizes are twips.
namespace display {

enum class Dateiart { Bild, Video, Andere };

// The kind by the last three characters of the path, upper-cased and compared
// exactly: "x.jpeg" is a video ("PEG"), "x.tiff" another file.
Dateiart dateiart(const QString& pfad);
// The three characters themselves, upper-cased ("" for a shorter path).
QString dateiEndung(const QString& pfad);

struct TwipsRechteck {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRechteck&) const = default;
};

// Twips per pixel of the screen; sizes of the image control snap to whole
// pixels, as the control takes them.
struct Raster {
    double tppX = 15, tppY = 15;
    // A width or height in twips as the control takes it: rounded to whole
    // pixels, back in twips.
    double snapX(double twips) const;
    double snapY(double twips) const;
};

// Where a picture of bildBreite x bildHoehe twips goes on a screen of
// bildschirmBreite x bildschirmHoehe twips: fitted when larger than the
// screen on either side (ratio below 1.33 full height, above 1.34 full width,
// in between the whole screen), else at its own size; centred, or at the top
// left corner in window mode.
TwipsRechteck einpassen(double bildBreite, double bildHoehe, double bildschirmBreite,
                        double bildschirmHoehe, bool fenstermodus);

// The halving step (F1). aktuell: the image control's place and size;
// vorigesSeitenverhaeltnis: width/height after the last accepted halving, 0
// after a display. The new size is halved and snapped by raster, centred on
// the screen (top left in window mode). Refused when vorigesSeitenverhaeltnis
// is not 0 and the new ratio differs from it by more than 0.2.
struct Verkleinerung {
    bool abgelehnt = false;
    TwipsRechteck rechteck;              // the new place and size (unused when refused)
    double anzeigeSeitenverhaeltnis = 0; // width / height of the new size
};
Verkleinerung verkleinern(const TwipsRechteck& aktuell, double vorigesSeitenverhaeltnis,
                          double bildschirmBreite, double bildschirmHoehe, bool fenstermodus,
                          const Raster& raster);

// The doubling step (F4): twice the size, rounded to whole twips, placed as
// verkleinern places it. maxTwipsBreite/Höhe: the largest size the image
// control takes; beyond it the step is refused.
struct Vergrößerung {
    bool abgelehnt = false;
    TwipsRechteck rechteck;
};
Vergrößerung vergrößern(const TwipsRechteck& aktuell, double bildschirmBreite,
                        double bildschirmHoehe, bool fenstermodus, double maxTwipsBreite,
                        double maxTwipsHöhe);

// The magnifier rectangle while the left button is held: the pointer moved to
// (x, y) (twips over the image control, already rounded); start: where the
// button went down; ende: the last pointer position. Only a move right and
// down since the last event changes the rectangle: its width then comes from
// the vertical extent (4:3), its height is three quarters of the width. A
// width that would be negative ends the move there (abbrechen), before the
// end point follows the pointer.
struct LupenSchritt {
    bool rechteckÄndern = false; // width/height below are to be applied
    double breite = 0, hoehe = 0;
    bool abbrechen = false; // the handler ends before the end point moves
};
LupenSchritt lupeBewegen(long startX, long startY, long endeX, long endeY, long x, long y);

// What the release of the left button over an armed magnifier does. A
// rectangle narrower than mindestBreite or lower than mindestHöhe (twips) is
// too small: the viewer's smallest is 150 x 112, the slide show's 100 x 75.
enum class LupenErgebnis { NurKlick, ZoomFenster, ZuKlein };
LupenErgebnis lupeLoslassen(long startX, long startY, long endX, long endY,
                            long mindestBreite = 150, long mindestHöhe = 112);

// The zoom window's enlargement: the rectangle's width fills the screen's
// width (or zielBreite, when one is given). bild: the image control's size;
// startX/endX, startY: the rectangle in twips over the image control. Refused
// (abgelehnt) when the enlarged width exceeds maxTwipsBreite or the rectangle
// has no width.
struct ZoomAnsicht {
    bool abgelehnt = false;
    double faktor = 0;
    TwipsRechteck rechteck; // place and size of the enlarged picture on the screen
};
ZoomAnsicht zoomAnsicht(double bildBreite, double bildHoehe, long startX, long startY, long endX,
                        double bildschirmBreite, double bildschirmHoehe, double maxTwipsBreite,
                        double zielBreite = 0);

} // namespace display
