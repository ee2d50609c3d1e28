#pragma once

#include <Qt>

#include <functional>

class QKeyEvent;

namespace platform {

// Key codes and shift states as the programs' handlers number them.
namespace Key {
constexpr int Back = 8, Tab = 9, Return = 13, ShiftKey = 16, Control = 17, Menu = 18, Pause = 19,
              Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F2 = 113,
              F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121,
              F11 = 122, F12 = 123;
constexpr int letter(char capital) {
    return capital;
} // A = 65 … Z = 90
constexpr int digit(int d) {
    return 48 + d;
} // 0 = 48 … 9 = 57
constexpr int numpad(int d) {
    return 96 + d;
} // 0 = 96 … 9 = 105
} // namespace Key

namespace Shift {
constexpr int None = 0, ShiftMask = 1, CtrlMask = 2, AltMask = 4;
}

namespace MouseButton {
constexpr int Left = 1, Right = 2, Middle = 4;
}

// The code of a Qt key (0 for a key that has none), with the keypad flag for
// the number block.
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
int keyCode(const QKeyEvent* event);

int shiftState(Qt::KeyboardModifiers modifiers);

// Hands a key press to a key-down handler with its code and shift state and
// accepts it; false (nothing done) for a key that has no code.
bool keyDown(QKeyEvent* event, const std::function<void(int& keyCode, int& shift)>& handler);
int mouseButton(Qt::MouseButton button);
int mouseButtons(Qt::MouseButtons buttons);

} // namespace platform
