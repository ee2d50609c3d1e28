/*
 * Translates Qt keys, modifiers and mouse buttons into the numbers that the programs' handlers
 * use. keyDown() combines the key and modifier translations, and a key without a code never
 * reaches the handler.
 */
#include "keys.h"

#include <QKeyEvent>

namespace platform {

int keyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Qt numbers letters, digits and function keys consecutively, so the distance from the first
    // one carries over: Key_C is 65 + 2 = 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Key::letter('A') + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int d = qtKey - Qt::Key_0;
        // The same Qt key serves both digit rows; only the keypad flag separates 5 as 53 from
        // keypad 5 as 101.
        return modifiers.testFlag(Qt::KeypadModifier) ? Key::numpad(d) : Key::digit(d);
    }
    // Also covers the keys above F12, which have no named constant: F24 is 112 + 23 = 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return Key::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return Key::Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the handler sees Tab, with Shift in the shift state.
    case Qt::Key_Backtab:
        return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Return;
    case Qt::Key_Shift:
        return Key::ShiftKey;
    case Qt::Key_Control:
        return Key::Control;
    case Qt::Key_Alt:
        return Key::Menu;
    case Qt::Key_Pause:
        return Key::Pause;
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Insert:
        return Key::Insert;
    case Qt::Key_Delete:
        return Key::Delete;
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return modifiers.testFlag(Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus:
        return modifiers.testFlag(Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

int keyCode(const QKeyEvent* event) {
    return keyCode(event->key(), event->modifiers());
}

int shiftState(Qt::KeyboardModifiers modifiers) {
    // The values are separate bits, so they add up: Shift with Alt is 1 + 4 = 5.
    int state = Shift::None;
    if (modifiers.testFlag(Qt::ShiftModifier))
        state |= Shift::ShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier))
        state |= Shift::CtrlMask;
    if (modifiers.testFlag(Qt::AltModifier))
        state |= Shift::AltMask;
    return state;
}

int mouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return 0;
    }
}

int mouseButtons(Qt::MouseButtons buttons) {
    int state = 0;
    // Other buttons are left out; left and middle together give 1 + 4 = 5.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons.testFlag(b))
            state |= mouseButton(b);
    }
    return state;
}

bool keyDown(QKeyEvent* event, const std::function<void(int& keyCode, int& shift)>& handler) {
    // The handler receives these local copies by reference; the event is accepted whatever it
    // leaves in them.
    int code = keyCode(event);
    int shift = shiftState(event->modifiers());
    // Returning before accept() leaves the event as it came, for the caller to pass on.
    if (code == 0)
        return false;
    handler(code, shift);
    event->accept();
    return true;
}

} // namespace platform
