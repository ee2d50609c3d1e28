#pragma once

#include "commands/tastenhilfe.h"

namespace viewer {

// The viewer's key help: the shared key-help window with the viewer's lines.
// It hides itself after every use and stays alive (loaded) for the rest of
// the run; keys pressed in it go on to the dispatcher.
using Hilfebx = commands::Tastenhilfe;

// Creating the window is its load: placement and captions. In window mode
// it opens at the viewer's top left, in full screen at its own place.
Hilfebx* neueHilfebx(Hilfebx::Anbindung anbindung, QWidget* parent = nullptr);

} // namespace viewer
