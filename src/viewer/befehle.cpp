/*
 * Turns a key code, a modifier sum and two state flags into a command through one constant table.
 * The same table then says whether that command consumes its key and which catalogue row describes
 * it, and the key help builds its lines from it, so keys and help cannot drift apart. Nothing here
 * carries a command out or remembers anything between calls: the caller passes the state in with
 * each lookup and acts on the command it gets back.
 */
#include "befehle.h"

#include "commands/tastentabelle.h"
#include "window/keys.h"

#include <array>

namespace viewer {

namespace {

namespace K = platform::Key;
using commands::andersAls;
using commands::beliebig;
using commands::bits;
using commands::genau;
using commands::jedeTaste;
using Zeile = commands::Tastenzeile<Befehl>;
using B = Befehl;

// Powers of two, so each sum stands for one combination: Ctrl+Alt is 2 + 4 = 6, with Shift 7. The
// V row accepts both, while a genau(kCtrl) row accepts 2 alone.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
// The state bits of a lookup.
constexpr unsigned kVideo = 1, kLeer = 2;

// The map, tried from the top. With an empty album only Ctrl+I acts; the
// commands that a loaded video switches off forbid kVideo. Alt+F4 ends the
// program even while a video plays.
constexpr std::array kZeilen{
    Zeile{.taste = 'I',
          .umschalt = genau(kCtrl),
          .befehl = B::Import,
          .verbraucht = true,
          .hilfe = 1068},
    Zeile{.taste = jedeTaste, .braucht = kLeer, .befehl = B::Nichts},
    Zeile{.taste = 'K',
          .umschalt = genau(kCtrl),
          .befehl = B::Export,
          .verbraucht = true,
          .hilfe = 1066},
    Zeile{.taste = K::Home, .befehl = B::ErsterDatensatz, .verbraucht = true},
    Zeile{.taste = K::End, .befehl = B::LetzterDatensatz, .verbraucht = true},
    Zeile{.taste = K::F1,
          .verbietet = kVideo,
          .befehl = B::ZoomOut,
          .verbraucht = true,
          .hilfe = 1052},
    Zeile{.taste = K::F2, .befehl = B::Vorheriges, .verbraucht = true, .hilfe = 1053},
    Zeile{.taste = K::Left,
          .umschalt = genau(kAlt),
          .befehl = B::Vorheriges,
          .verbraucht = true,
          .hilfe = 1053},
    Zeile{.taste = K::Left, .umschalt = genau(kShift), .befehl = B::LinksSchieben},
    Zeile{.taste = K::F3, .befehl = B::Naechstes, .verbraucht = true, .hilfe = 1054},
    Zeile{.taste = K::Right,
          .umschalt = genau(kAlt),
          .befehl = B::Naechstes,
          .verbraucht = true,
          .hilfe = 1054},
    Zeile{.taste = K::Right, .umschalt = genau(kShift), .befehl = B::RechtsSchieben},
    Zeile{.taste = K::Up, .umschalt = genau(kShift), .befehl = B::HochSchieben},
    Zeile{.taste = K::Down, .umschalt = genau(kShift), .befehl = B::RunterSchieben},
    Zeile{.taste = K::F4, .umschalt = genau(kAlt), .befehl = B::ProgrammEnde, .hilfe = 1061},
    Zeile{.taste = K::F4,
          .umschalt = andersAls(kAlt),
          .verbietet = kVideo,
          .befehl = B::ZoomIn,
          .verbraucht = true,
          .hilfe = 1055},
    Zeile{.taste = K::F5,
          .umschalt = andersAls(kShift),
          .befehl = B::Listenfenster,
          .verbraucht = true,
          .hilfe = 1056},
    Zeile{.taste = K::F5,
          .umschalt = genau(kShift),
          .befehl = B::Details,
          .verbraucht = true,
          .hilfe = 1075},
    Zeile{.taste = K::F6, .umschalt = genau(kCtrl), .befehl = B::AutomatikStarten, .hilfe = 1058},
    Zeile{.taste = K::F7, .befehl = B::AutomatikStoppen, .hilfe = 1059},
    Zeile{.taste = K::F8, .befehl = B::NeueSuche, .verbraucht = true, .hilfe = 1057},
    Zeile{.taste = K::F9, .befehl = B::Mauszeiger, .verbraucht = true, .hilfe = 1060},
    Zeile{.taste = K::F10, .befehl = B::KommentarEin, .hilfe = 1062},
    Zeile{.taste = K::F11, .befehl = B::KommentarAus, .hilfe = 1063},
    Zeile{.taste = K::F12, .befehl = B::Werte, .hilfe = 1064},
    Zeile{.taste = 'B',
          .umschalt = genau(kCtrl),
          .verbietet = kVideo,
          .befehl = B::Position,
          .hilfe = 1071},
    Zeile{.taste = 'Z', .umschalt = genau(kCtrl), .befehl = B::LupeScharf, .hilfe = 1069},
    Zeile{.taste = 'O', .umschalt = genau(kCtrl), .befehl = B::LupeAus, .hilfe = 1070},
    Zeile{.taste = 'S',
          .umschalt = genau(kCtrl),
          .verbietet = kVideo,
          .befehl = B::Scharf,
          .hilfe = 1072},
    Zeile{.taste = 'U',
          .umschalt = genau(kCtrl),
          .verbietet = kVideo,
          .befehl = B::Unscharf,
          .hilfe = 1073},
    // The one bit test of the map: Ctrl and Alt, whatever the Shift bit.
    Zeile{.taste = 'V', .umschalt = bits(kCtrl | kAlt), .befehl = B::Version, .hilfe = 1074},
};

// Vorheriges and Naechstes have two rows each; both rows of a pair must keep the same verbraucht
// and hilfe, because those are looked up by command and not by key.
constexpr commands::Tastentabelle<Befehl> kTabelle{kZeilen, B::Nichts};

} // namespace

// The table has static storage, so the reference stays valid for the whole run.
const commands::Tastentabelle<Befehl>& tastentabelle() {
    return kTabelle;
}

Befehl befehlFür(int keyCode, int shift, bool videoGeladen, bool datenbankLeer) {
    // The flags are independent bits, so both together make 1 | 2 = 3 and a row can test either
    // one. F1 with a video loaded looks up state 1, which its row forbids.
    return kTabelle.befehlFür(keyCode, shift,
                              (videoGeladen ? kVideo : 0u) | (datenbankLeer ? kLeer : 0u));
}

// Takes the result of befehlFür, not the key: F2 and Alt+Left both give Vorheriges and so share
// one answer.
bool verbrauchtTaste(Befehl befehl) {
    return kTabelle.verbraucht(befehl);
}

// F5 shows why the command is asked for: Listenfenster gives 1056 and Details 1075.
// ErsterDatensatz, whose row sets no hilfe, gives 0.
int hilfeZeile(Befehl befehl) {
    return kTabelle.hilfe(befehl);
}

// The order of this list is the order on screen; the label numbers do not follow it. Home, End and
// the Shift+arrow commands have no line, and a new command appears in the help only once it is
// added here.
std::vector<commands::Hilfeeintrag> hilfezeilen() {
    using commands::Auslöser;
    // Serves the lines that answer a plain click; Label1 and Label10 need another trigger and are
    // built in full.
    const auto zeile = [](const char* name, Befehl befehl) {
        return commands::hilfeeintrag(kTabelle, name, befehl, Auslöser::Klick);
    };
    // Scharf has two entries. Its table row holds a single hilfe number, 1072, so the note passes
    // its own, 1065.
    return {
        // The note on sharpening; a click on it sharpens.
        commands::hinweiseintrag(kTabelle, "Label14", B::Scharf, 1065),
        // Only the F1 line answers the release of any button.
        commands::hilfeeintrag(kTabelle, "Label1", B::ZoomOut, Auslöser::Loslassen),
        zeile("Label2", B::Vorheriges),
        zeile("Label3", B::Naechstes),
        zeile("Label4", B::ZoomIn),
        zeile("Label5", B::Listenfenster),
        zeile("Label24", B::Details),
        zeile("Label7", B::AutomatikStarten),
        zeile("Label8", B::AutomatikStoppen),
        zeile("Label6", B::NeueSuche),
        zeile("Label9", B::Mauszeiger),
        zeile("Label11", B::KommentarEin),
        zeile("Label12", B::KommentarAus),
        zeile("Label13", B::Werte),
        zeile("Label20", B::Position),
        zeile("Label15", B::Export),
        zeile("Label17", B::Import),
        zeile("Label18", B::LupeScharf),
        zeile("Label19", B::LupeAus),
        zeile("Label21", B::Scharf),
        zeile("Label22", B::Unscharf),
        zeile("Label23", B::Version),
        commands::hilfeeintrag(kTabelle, "Label10", B::ProgrammEnde, Auslöser::Ende),
    };
}

} // namespace viewer
