#pragma once

#include "commands/hilfeeintrag.h"
#include "commands/tastentabelle.h"

#include <vector>

// The viewer's key map: which command a key code with a modifier state
// reaches. Free of windows, so that the whole map can be checked on its own;
// Form1::Form_KeyDown carries the commands out.
namespace viewer {

enum class Befehl {
    Nichts,           // the key does nothing beyond the common first steps
    Export,           // Ctrl+K
    Import,           // Ctrl+I
    ErsterDatensatz,  // Home
    LetzterDatensatz, // End
    ZoomOut,          // F1 (no video)
    Vorheriges,       // F2, Alt+Left
    Naechstes,        // F3, Alt+Right
    LinksSchieben,    // Shift+Left: Image1 4000 twips to the left
    RechtsSchieben,   // Shift+Right
    HochSchieben,     // Shift+Up: 2000 twips up
    RunterSchieben,   // Shift+Down
    ProgrammEnde,     // Alt+F4
    ZoomIn,           // F4 with other modifiers than exactly Alt (no video)
    Listenfenster,    // F5 with other modifiers than exactly Shift
    Details,          // Shift+F5
    AutomatikStarten, // Ctrl+F6
    AutomatikStoppen, // F7
    NeueSuche,        // F8
    Mauszeiger,       // F9
    KommentarEin,     // F10
    KommentarAus,     // F11
    Werte,            // F12
    Position,         // Ctrl+B (no video)
    LupeScharf,       // Ctrl+Z
    LupeAus,          // Ctrl+O
    Scharf,           // Ctrl+S (no video)
    Unscharf,         // Ctrl+U (no video)
    Version,          // Ctrl+Alt+V, whatever the Shift bit
};

// The command of a key. shift: 1 Shift, 2 Ctrl, 4 Alt, summed. videoGeladen:
// the player holds a file (F1, F4, Ctrl+B, Ctrl+S and Ctrl+U then do
// nothing). datenbankLeer: the album is empty and only Ctrl+I acts.
Befehl befehlFür(int keyCode, int shift, bool videoGeladen, bool datenbankLeer);

// Whether the command consumes its key (the window that passed the key on
// then does nothing more with it).
bool verbrauchtTaste(Befehl befehl);

// The catalogue row of the command's line in the key help; 0 for none.
int hilfeZeile(Befehl befehl);

// The map itself, whose rows the key help shows.
const commands::Tastentabelle<Befehl>& tastentabelle();

// The key help's lines, top to bottom: the note first, then the key lines.
std::vector<commands::Hilfeeintrag> hilfezeilen();

} // namespace viewer
