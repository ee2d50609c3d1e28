#pragma once

#include <functional>

class QKeyEvent;

// How a window that does not carry out commands itself passes a key on to
// its program's dispatcher (the viewer's or the slide show's Form_KeyDown).
namespace commands {

// A dispatcher: key code and modifier state (1 Shift, 2 Ctrl, 4 Alt) by
// reference; it sets the key code to 0 when the command consumed the key.
using Tastenziel = std::function<void(int& keyCode, int& shift)>;

// A key press as the dispatchers number it; keyCode 0 for a key without a
// code (a modifier alone, for one).
struct Taste {
    int keyCode = 0;
    int shift = 0;
};
Taste taste(const QKeyEvent& event);

// Hands a key on to a dispatcher; a missing dispatcher leaves it as it is.
void weitergeben(const Tastenziel& ziel, int& keyCode, int& shift);

// Hands a key press on to a dispatcher, with its code and modifier state,
// whatever its code. Returns the key code the dispatcher leaves: 0 when the
// command consumed the key.
int weitergeben(const QKeyEvent& event, const Tastenziel& ziel);

// A window's own dispatcher as a target: its Form_KeyDown. The window must
// outlive the target.
template <typename Fenster> Tastenziel verteilerVon(Fenster& fenster) {
    return [&fenster](int& keyCode, int& shift) { fenster.Form_KeyDown(keyCode, shift); };
}

} // namespace commands
