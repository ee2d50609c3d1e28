/*
 * Translates a Qt key press into key code and modifier state and passes both by reference, so the
 * dispatcher's changes come back to the caller.
 */
#include "commands/weitergabe.h"

#include "window/keys.h"

#include <QKeyEvent>

namespace commands {

Taste taste(const QKeyEvent& event) {
    return {platform::keyCode(&event), platform::shiftState(event.modifiers())};
}

void weitergeben(const Tastenziel& ziel, int& keyCode, int& shift) {
    if (ziel)
        ziel(keyCode, shift);
}

int weitergeben(const QKeyEvent& event, const Tastenziel& ziel) {
    Taste t = taste(event);
    weitergeben(ziel, t.keyCode, t.shift);
    return t.keyCode;
}

} // namespace commands
