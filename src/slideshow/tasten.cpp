/*
 * Translates a key with its modifiers into a command of the slide show, and supplies the lines of
 * the key help from the same table. A lookup takes the first row that fits key, modifiers and
 * state, so the order of the rows is part of their meaning. Whether a command uses up its key and
 * which key and text its help line carries are also read from the rows, so a changed key needs
 * changing only there.
 */
#include "slideshow/tasten.h"

#include "commands/tastentabelle.h"
#include "window/keys.h"

#include <array>

namespace slideshow {

namespace {

namespace K = platform::Key;
using commands::andersAls;
using commands::genau;
using commands::jedeTaste;
using platform::Shift::AltMask;
using platform::Shift::CtrlMask;
using platform::Shift::ShiftMask;
using Zeile = commands::Tastenzeile<Befehl>;
using B = Befehl;

// The state bit of a lookup: the show list is empty.
constexpr unsigned kLeer = 1;

// The map, tried from the top. Alt+F4 acts in any state; with an empty show
// list only F1 acts. A key that no row names hides the file list, but the
// arrows, Z and O with other modifiers than theirs do nothing at all.
constexpr std::array kZeilen{
    Zeile{.taste = K::F4, .umschalt = genau(AltMask), .befehl = B::ProgrammEnde, .hilfe = 1217},
    Zeile{.taste = K::F1, .braucht = kLeer, .befehl = B::Hilfe},
    Zeile{.taste = jedeTaste, .braucht = kLeer, .befehl = B::Nichts},
    Zeile{.taste = K::PageUp, .befehl = B::Erstes, .verbraucht = true},
    Zeile{.taste = K::Home, .befehl = B::Erstes, .verbraucht = true},
    Zeile{.taste = K::PageDown, .befehl = B::Letztes, .verbraucht = true},
    Zeile{.taste = K::End, .befehl = B::Letztes, .verbraucht = true},
    Zeile{.taste = K::F1, .befehl = B::ZoomOut, .verbraucht = true, .hilfe = 1204},
    Zeile{.taste = K::F2, .befehl = B::Vorheriges, .verbraucht = true, .hilfe = 1205},
    Zeile{.taste = K::Left,
          .umschalt = genau(AltMask),
          .befehl = B::Vorheriges,
          .verbraucht = true,
          .hilfe = 1205},
    Zeile{.taste = K::Left, .umschalt = genau(ShiftMask), .befehl = B::LinksSchieben},
    Zeile{.taste = K::Left, .befehl = B::Nichts},
    Zeile{.taste = K::F3, .befehl = B::Naechstes, .verbraucht = true, .hilfe = 1206},
    Zeile{.taste = K::Right,
          .umschalt = genau(AltMask),
          .befehl = B::Naechstes,
          .verbraucht = true,
          .hilfe = 1206},
    Zeile{.taste = K::Right, .umschalt = genau(ShiftMask), .befehl = B::RechtsSchieben},
    Zeile{.taste = K::Right, .befehl = B::Nichts},
    Zeile{.taste = K::Up, .umschalt = genau(ShiftMask), .befehl = B::HochSchieben},
    Zeile{.taste = K::Up, .befehl = B::Nichts},
    Zeile{.taste = K::Down, .umschalt = genau(ShiftMask), .befehl = B::RunterSchieben},
    Zeile{.taste = K::Down, .befehl = B::Nichts},
    Zeile{.taste = K::F4,
          .umschalt = andersAls(AltMask),
          .befehl = B::ZoomIn,
          .verbraucht = true,
          .hilfe = 1207},
    Zeile{.taste = K::F5, .befehl = B::Liste, .hilfe = 1208},
    Zeile{.taste = K::F6, .befehl = B::AutomatikStarten, .hilfe = 1209},
    Zeile{.taste = K::F7, .befehl = B::AutomatikStoppen, .hilfe = 1210},
    Zeile{.taste = K::F8, .befehl = B::NeueShow, .verbraucht = true, .hilfe = 1211},
    Zeile{.taste = K::F9, .befehl = B::Mauszeiger, .verbraucht = true, .hilfe = 1212},
    Zeile{.taste = K::F10, .befehl = B::Werte, .hilfe = 1213},
    Zeile{.taste = K::F11, .befehl = B::Position, .hilfe = 1214},
    Zeile{.taste = K::letter('Z'),
          .umschalt = genau(CtrlMask),
          .befehl = B::LupeScharf,
          .hilfe = 1215},
    Zeile{.taste = K::letter('Z'), .befehl = B::Nichts},
    Zeile{
        .taste = K::letter('O'), .umschalt = genau(CtrlMask), .befehl = B::LupeAus, .hilfe = 1216},
    Zeile{.taste = K::letter('O'), .befehl = B::Nichts},
};

// A row for one modifier must stand above the general row of its key: Alt+Left finds Vorheriges,
// while Ctrl+Left falls through to the plain Left row and gives Nichts. ListeVerbergen is the
// result when no row fits, as for the letter A. With an empty show list it is not reached, because
// the jedeTaste row catches what is left.
constexpr commands::Tastentabelle<Befehl> kTabelle{kZeilen, B::ListeVerbergen};

} // namespace

// HilfeBoxForm takes the first row of each of its commands from here and dereferences it, so those
// commands must keep a row. For Vorheriges that is the F2 row, not Alt+Left, so its line sends F2.
const commands::Tastentabelle<Befehl>& tastentabelle() {
    return kTabelle;
}

// The empty list becomes the state bit that some rows require. F1 gives Hilfe with an empty list
// and ZoomOut otherwise; F2 gives Nichts with an empty list and Vorheriges otherwise.
Befehl befehlFür(int keyCode, int shift, bool listeLeer) {
    return kTabelle.befehlFür(keyCode, shift, listeLeer ? kLeer : 0u);
}

// Asked by command, not by key, so rows that share a command must agree on verbraucht, as both
// rows of Erstes do.
bool verbrauchtTaste(Befehl befehl) {
    return kTabelle.verbraucht(befehl);
}

// Names and order match the labels of HilfeBoxForm, from Label1 to lblAltF4.
std::vector<commands::Hilfeeintrag> hilfezeilen() {
    using commands::Auslöser;
    // Takes only a command, never a key or text, since those come from the table. A command added
    // below therefore needs a row with a hilfe number.
    const auto zeile = [](const char* name, Befehl befehl, Auslöser auslöser) {
        return commands::hilfeeintrag(kTabelle, name, befehl, auslöser);
    };
    // The first ten lines answer the release of any button, the others a
    // left click.
    return {
        zeile("Label1", B::ZoomOut, Auslöser::Loslassen),
        zeile("Label2", B::Vorheriges, Auslöser::Loslassen),
        zeile("Label3", B::Naechstes, Auslöser::Loslassen),
        zeile("Label4", B::ZoomIn, Auslöser::Loslassen),
        zeile("Label5", B::Liste, Auslöser::Loslassen),
        zeile("Label6", B::AutomatikStarten, Auslöser::Loslassen),
        zeile("Label7", B::AutomatikStoppen, Auslöser::Loslassen),
        zeile("Label8", B::NeueShow, Auslöser::Loslassen),
        zeile("Label9", B::Mauszeiger, Auslöser::Loslassen),
        zeile("Label10", B::Werte, Auslöser::Loslassen),
        zeile("Label11", B::Position, Auslöser::Klick),
        zeile("LabelStrgZ", B::LupeScharf, Auslöser::Klick),
        zeile("LabelStrgO", B::LupeAus, Auslöser::Klick),
        zeile("lblAltF4", B::ProgrammEnde, Auslöser::Ende),
    };
}

} // namespace slideshow
