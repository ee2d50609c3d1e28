#pragma once

#include "commands/hilfeeintrag.h"
#include "commands/tastentabelle.h"

#include <vector>

// The slide show's key map: which command a key code with a modifier state
// reaches. Free of windows, so that the whole map can be checked on its own;
// VadidizForm::Form_KeyDown carries the commands out.
namespace slideshow {

enum class Befehl {
    Nichts,           // nothing at all (arrows, Z and O with other modifiers; an empty show)
    ListeVerbergen,   // any other key: the file list hides
    Hilfe,            // F1 while the show list is empty: the help file
    ProgrammEnde,     // Alt+F4, in any state
    Erstes,           // Page Up, Home
    Letztes,          // Page Down, End
    ZoomOut,          // F1
    Vorheriges,       // F2, Alt+Left
    Naechstes,        // F3, Alt+Right
    LinksSchieben,    // Shift+Left: the picture 4000 twips to the left
    RechtsSchieben,   // Shift+Right
    HochSchieben,     // Shift+Up: 2000 twips up
    RunterSchieben,   // Shift+Down
    ZoomIn,           // F4 with anything but Alt alone
    Liste,            // F5: the file list
    AutomatikStarten, // F6
    AutomatikStoppen, // F7
    NeueShow,         // F8
    Mauszeiger,       // F9: pointer visible or not
    Werte,            // F10: the settings dialog
    Position,         // F11: the position window
    LupeScharf,       // Ctrl+Z
    LupeAus,          // Ctrl+O
};

// The command of a key. shift: 1 Shift, 2 Ctrl, 4 Alt, summed, compared
// exactly where a modifier is named. listeLeer: the show list is empty (the
// drop window, or the start window after F8), when only F1 and Alt+F4 act.
Befehl befehlFür(int keyCode, int shift, bool listeLeer);

// Whether the command consumes its key.
bool verbrauchtTaste(Befehl befehl);

// The map itself, whose rows the key help shows.
const commands::Tastentabelle<Befehl>& tastentabelle();

// The key help's lines, top to bottom.
std::vector<commands::Hilfeeintrag> hilfezeilen();

} // namespace slideshow
