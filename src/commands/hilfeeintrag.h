#pragma once

#include "commands/tastentabelle.h"

// A line of a key-help window, taken from a row of the program's key table:
// the key it hands the dispatcher and the catalogue row of its text come
// from the table, so that a key and its help line cannot drift apart.
namespace commands {

// What a line answers: a left click (press and release over the line), the
// release of any button over it, or a left click that ends the program.
enum class Auslöser { Klick, Loslassen, Ende };

struct Hilfeeintrag {
    const char* name = ""; // the control's object name
    int taste = 0;         // the key handed to the dispatcher
    int shift = 0;         // with these modifiers
    int text = 0;          // catalogue row of the line's text
    Auslöser auslöser = Auslöser::Klick;
    bool hinweis = false; // the note above the key lines: wrapped, not a key line
};

// The line of a command: its key and its text from the command's first row.
template <typename Befehl>
constexpr Hilfeeintrag hilfeeintrag(const Tastentabelle<Befehl>& tabelle, const char* name,
                                    Befehl befehl, Auslöser auslöser) {
    const Tastenzeile<Befehl>* zeile = tabelle.ersteZeile(befehl);
    return {name, zeile->taste, zeile->umschalt.zumSenden(), zeile->hilfe, auslöser, false};
}

// The note: a text of its own, which a click answers with the key of a
// command all the same.
template <typename Befehl>
constexpr Hilfeeintrag hinweiseintrag(const Tastentabelle<Befehl>& tabelle, const char* name,
                                      Befehl befehl, int text) {
    Hilfeeintrag eintrag = hilfeeintrag(tabelle, name, befehl, Auslöser::Klick);
    eintrag.text = text;
    eintrag.hinweis = true;
    return eintrag;
}

} // namespace commands
