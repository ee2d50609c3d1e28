#pragma once

#include "commands/weitergabe.h"

#include <QWidget>

#include <functional>

namespace commands {

// What every window around the viewer knows of it: the viewer window (whose
// place the windows take in window mode) and whether the viewer is in window
// mode (the search form's "Fenstergröße änderbar").
struct ViewerPlatz {
    QWidget* viewer = nullptr;
    std::function<bool()> fenstermodus;
};

// The same for the windows that hand the keys they do not handle on to the
// viewer's command dispatcher (Form1::Form_KeyDown).
struct ViewerAnbindung : ViewerPlatz {
    commands::Tastenziel Form_KeyDown;
};

} // namespace commands
