#include "viewer/hilfebx.h"

#include "viewer/befehle.h"
#include "window/twips.h"

namespace viewer {

namespace {

// The window's designed outer size; the client area lacks the frame and the
// title bar.
constexpr int FensterBreite = 6390, FensterHöhe = 6765;
constexpr int RahmenBreite = 90, RahmenHöhe = 210;
// Full-screen mode: the window's own place.
constexpr int EntwurfLinks = 2835, EntwurfOben = 2805;
constexpr int Rand = 120;

} // namespace

Hilfebx* neueHilfebx(Hilfebx::Anbindung anbindung, QWidget* parent) {
    using platform::twipsToPixelsX;
    using platform::twipsToPixelsY;
    const int breite = FensterBreite - RahmenBreite;
    Hilfebx::Gestalt g;
    g.objektname = "Hilfebx";
    g.titel = 1051;
    g.groesse = {twipsToPixelsX(breite), twipsToPixelsY(FensterHöhe - RahmenHöhe)};
    g.ort = {twipsToPixelsX(EntwurfLinks), twipsToPixelsY(EntwurfOben)};
    g.links = twipsToPixelsX(Rand);
    g.breite = twipsToPixelsX(breite - 2 * Rand);
    g.ersteZeileOben = 600;
    g.zeilenAbstand = 240;
    g.zeilenHöhe = 255;
    g.hinweisOben = 60;
    g.hinweisHöhe = 495;
    g.ausrichtung = Qt::AlignLeft | Qt::AlignTop;
    g.schriftRand = 2;
    g.tastenWeitergeben = true;
    return new Hilfebx(g, hilfezeilen(), std::move(anbindung), parent);
}

} // namespace viewer
