#pragma once

#include <QString>

class QPoint;
class QRect;
class QWidget;

namespace platform {

// Makes a top-level window a tool window that stays above the other windows
// and does not take the keyboard when it is shown: the window it shows over
// keeps the keys.
void keepOnTopWithoutFocus(QWidget* window);

// Shows the window at the front without activating it.
void showWithoutActivating(QWidget* window);

// Brings a shown top-level window to the front and gives it the keyboard.
// False, and nothing done, when there is no such window or it is hidden.
bool activate(QWidget* window);

// Places a top-level window by its frame, title bar and border included, as
// Windows places a window: the frame's top left corner at topLeft, the
// frame frameWidth wide; the height of the window's inside stays. A window
// not framed yet counts as without frame; placing it again once the window
// manager has framed it corrects its width.
void placeFrame(QWidget* window, const QPoint& topLeft, int frameWidth);

// Where a window's frame (title bar and border included) goes so that it
// lies on the free part of the screen, free: moved back in across every edge
// it crosses; a frame larger than the free part keeps its top left corner
// on it.
QPoint frameOnScreen(const QRect& frame, const QRect& free);

// Keeps every window and dialog of the program with its frame on the free
// part of its screen (the screen without panels): when it is shown, and
// once more when the window manager has put its frame around it, since only
// then is the frame's size known. Later moves by the user stay as they are.
// Called once, when a program starts.
void keepWindowsOnScreen();

// The clipboard as plain text.
void clearClipboard();
void putTextOnClipboard(const QString& text);
QString clipboardText();

} // namespace platform
