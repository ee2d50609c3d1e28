#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// What checks 4 and 5 find out about one album file: its size against the
// album's picture size, and white strips along its edges. Plain functions,
// safe to run on any thread; the main window walks the records and writes
// the log.
namespace maintenance::bildpruefung {

// The album file of a stored name, for reading: a name of the album's form
// ("+:\2004\a.jpg"), resolved below the program folder with its letter case
// looked up. Nothing for a name of another form, which names no album file.
std::optional<QString> dateiZumLesen(const QString& gespeichert, const QString& appPath);

// ---- Check 4 ------------------------------------------------------------------

// The largest picture in twips: 1024 × 768 pixels at the screen's twips per
// pixel, each rounded to the nearest whole number (12288 × 9216 at 120 dpi).
struct Grenzen {
    long maxBreiteTwips = 0;
    long maxHöheTwips = 0;
};
Grenzen grenzen(double twipsProPixelX, double twipsProPixelY);

// Whether a picture of so many pixels is larger than the limits allow, each
// side by itself (the limits do not turn with the picture). Decided in
// pixels, the limits taken back to pixels: at twips per pixel that are no
// whole number, a 1024-pixel picture would otherwise pass for larger.
bool zuGroß(const QSize& pixel, const Grenzen& g, double twipsProPixelX, double twipsProPixelY);

// A picture's size in pixels from its header, without decoding it; nothing
// for a file the picture loader cannot show: missing, a video, no picture,
// or a picture shorter than its own structure says (cut off).
std::optional<QSize> bildGröße(const QString& pfad);

// Check 4 on one record: its log line, or nothing when the picture is
// within the limits. gespeichert is the record's stored name as stored.
std::optional<QString> prüfen4Befund(const QString& gespeichert, const QString& appPath,
                                     const Grenzen& g, double twipsProPixelX,
                                     double twipsProPixelY);

// ---- Check 5 ------------------------------------------------------------------

// A pixel is white when red, green and blue are each above 250.
constexpr int kWeißSchwelle = 250;
bool pixelWeiß(QRgb farbe);
// A line is white when more than half of its pixels are (the half with the
// remainder dropped: 3 of 5, 3 of 4, 51 of 101).
bool linieWeiß(int weiße, int pixel);

// The edges of a picture whose outermost line is white while the line ten
// pixels in is not: a narrow white strip, not a picture white far into its
// area. The inner line lies at row and column 10 from the top and the left,
// at H - 10 and W - 10 from the bottom and the right; a picture not more than
// 10 pixels across an edge has no inner line and never reports that edge.
struct Kanten {
    bool oben = false;
    bool links = false;
    bool rechts = false;
    bool unten = false;
    bool operator==(const Kanten&) const = default;
};
Kanten weißeKanten(const QImage& bild);

// One file of check 5, decoded once: whether the picture loader could load
// it, and its white edges.
struct Prüfen5Ergebnis {
    bool geladen = false;
    Kanten kanten;
};
Prüfen5Ergebnis prüfen5Datei(const QString& gespeichert, const QString& appPath);

// Check 5's log lines for one record, in the order top, left, right, bottom;
// one line when the file cannot be loaded.
QStringList prüfen5Zeilen(const QString& gespeichert, const Prüfen5Ergebnis& ergebnis);

} // namespace maintenance::bildpruefung
