#include "bildgeometrie.h"

#include <cmath>

namespace display {

namespace {

bool istEineVon(const QString& endung, std::initializer_list<const char*> liste) {
    for (const char* e : liste)
        if (endung == QLatin1String(e))
            return true;
    return false;
}

// Whole pixels of the given size, as the image control takes a size; a half
// pixel goes up, so a halving never reaches nothing.
double aufPixel(double twips, double tpp) {
    if (tpp <= 0)
        return twips;
    return double(std::lround(twips / tpp)) * tpp;
}

// The place of a picture of the given size: centred on the screen, or at the
// top left corner in window mode.
TwipsRechteck platzieren(double breite, double hoehe, double bildschirmBreite,
                         double bildschirmHoehe, bool fenstermodus) {
    if (fenstermodus)
        return {0, 0, breite, hoehe};
    return {bildschirmBreite / 2 - breite / 2, bildschirmHoehe / 2 - hoehe / 2, breite, hoehe};
}

} // namespace

QString dateiEndung(const QString& pfad) {
    if (pfad.size() < 3)
        return {};
    return pfad.right(3).toUpper();
}

Dateiart dateiart(const QString& pfad) {
    const QString endung = dateiEndung(pfad);
    if (istEineVon(endung, {"AVI", "MPG", "PEG", "MOV", "MPE", "ASF", "ASX", "WMV"}))
        return Dateiart::Video;
    if (istEineVon(endung, {"BMP", "CUR", "DIB", "EMF", "GIF", "ICO", "JPG", "WMF"}))
        return Dateiart::Bild;
    return Dateiart::Andere;
}

double Raster::snapX(double twips) const {
    return aufPixel(twips, tppX);
}

double Raster::snapY(double twips) const {
    return aufPixel(twips, tppY);
}

TwipsRechteck einpassen(double bildBreite, double bildHoehe, double bildschirmBreite,
                        double bildschirmHoehe, bool fenstermodus) {
    TwipsRechteck r;
    const bool größer = bildBreite > bildschirmBreite || bildHoehe > bildschirmHoehe;
    if (!größer) {
        r = platzieren(bildBreite, bildHoehe, bildschirmBreite, bildschirmHoehe, false);
    } else {
        // The thresholds look at the picture alone, not at the screen's own
        // proportions: on a wide screen a wide picture may overhang at the top
        // and bottom.
        const double verhältnis = bildHoehe != 0 ? bildBreite / bildHoehe : 0;
        if (verhältnis < 1.33) {
            r.top = 0;
            r.height = bildschirmHoehe;
            r.width = bildschirmHoehe * verhältnis;
            r.left = bildschirmBreite / 2 - r.width / 2;
        } else if (verhältnis > 1.34) {
            r.left = 0;
            r.width = bildschirmBreite;
            r.height = bildschirmBreite / verhältnis;
            r.top = bildschirmHoehe / 2 - r.height / 2;
        } else {
            r = {0, 0, bildschirmBreite, bildschirmHoehe};
        }
    }
    if (fenstermodus) {
        r.left = 0;
        r.top = 0;
    }
    return r;
}

Verkleinerung verkleinern(const TwipsRechteck& aktuell, double vorigesSeitenverhaeltnis,
                          double bildschirmBreite, double bildschirmHoehe, bool fenstermodus,
                          const Raster& raster) {
    Verkleinerung v;
    const double breite = raster.snapX(aktuell.width / 2);
    const double hoehe = raster.snapY(aktuell.height / 2);
    // A side of no pixels has no proportions left to keep.
    if (breite <= 0 || hoehe <= 0) {
        v.abgelehnt = true;
        v.rechteck = aktuell;
        return v;
    }
    v.anzeigeSeitenverhaeltnis = breite / hoehe;
    if (vorigesSeitenverhaeltnis != 0 &&
        std::abs(vorigesSeitenverhaeltnis - v.anzeigeSeitenverhaeltnis) > 0.2) {
        v.abgelehnt = true;
        v.rechteck = aktuell;
        return v;
    }
    v.rechteck = platzieren(breite, hoehe, bildschirmBreite, bildschirmHoehe, fenstermodus);
    return v;
}

Vergrößerung vergrößern(const TwipsRechteck& aktuell, double bildschirmBreite,
                        double bildschirmHoehe, bool fenstermodus, double maxTwipsBreite,
                        double maxTwipsHöhe) {
    Vergrößerung v;
    const double breite = std::round(std::round(aktuell.width) * 2);
    const double hoehe = std::round(std::round(aktuell.height) * 2);
    if (breite > maxTwipsBreite || hoehe > maxTwipsHöhe) {
        v.abgelehnt = true;
        v.rechteck = aktuell;
        return v;
    }
    v.rechteck = platzieren(breite, hoehe, bildschirmBreite, bildschirmHoehe, fenstermodus);
    return v;
}

LupenSchritt lupeBewegen(long startX, long startY, long endeX, long endeY, long x, long y) {
    LupenSchritt s;
    // The rectangle grows only while the pointer moves right and down; its
    // height stays three quarters of its width, so a drag off the 4:3 line
    // takes the width from the vertical extent.
    if (x > endeX && y > endeY) {
        long rechts = x;
        if ((y - startY) * 3 != (x - startX) * 4)
            rechts = std::lround(startX + double(y - startY) * 4 / 3);
        if (rechts - startX < 0) {
            s.abbrechen = true;
            return s;
        }
        s.rechteckÄndern = true;
        s.breite = double(rechts - startX);
        s.hoehe = s.breite * 3 / 4;
    }
    return s;
}

LupenErgebnis lupeLoslassen(long startX, long startY, long endX, long endY, long mindestBreite,
                            long mindestHöhe) {
    if (endX == startX || endY == startY)
        return LupenErgebnis::NurKlick;
    if (endX - startX >= mindestBreite && endY - startY >= mindestHöhe)
        return LupenErgebnis::ZoomFenster;
    return LupenErgebnis::ZuKlein;
}

ZoomAnsicht zoomAnsicht(double bildBreite, double bildHoehe, long startX, long startY, long endX,
                        double bildschirmBreite, double bildschirmHoehe, double maxTwipsBreite,
                        double zielBreite) {
    ZoomAnsicht z;
    const long rechteckBreite = endX - startX;
    if (rechteckBreite <= 0) {
        z.abgelehnt = true;
        return z;
    }
    // The rectangle's width is magnified to the screen's width.
    z.faktor = (zielBreite > 0 ? zielBreite : bildschirmBreite) / double(rechteckBreite);
    const double breite = std::round(bildBreite * z.faktor);
    if (breite > maxTwipsBreite) {
        z.abgelehnt = true;
        return z;
    }
    const double hoehe = bildHoehe * z.faktor;
    z.rechteck.width = breite;
    z.rechteck.height = hoehe;
    z.rechteck.left =
        breite < bildschirmBreite ? (bildschirmBreite - breite) / 2 : -startX * z.faktor;
    z.rechteck.top = hoehe < bildschirmHoehe ? (bildschirmHoehe - hoehe) / 2 : -startY * z.faktor;
    return z;
}

} // namespace display
