#pragma once

#include <QPointer>

class QEvent;
class QObject;

namespace platform {

// The key preview of a window that filters the application's events: Qt
// offers a key that a control leaves unhandled to each of its parents in
// turn, and the window's handler must see the press once, at its first
// receiver. Feed it every event the filter sees, key releases included.
class KeyPreview {
public:
    // True for a key press at its first receiver; false for every other
    // event, a press climbing to a parent included.
    bool firstReceiver(QObject* watched, const QEvent* event);

private:
    // The press being delivered and where it was last seen. Its address
    // identifies it only while it is delivered: Qt builds the next press at
    // the same address often enough. A release always comes between two
    // presses, and the focus widget is where input from the window system
    // starts, so either marks a press as new.
    const QEvent* m_press = nullptr;
    QPointer<QObject> m_receiver;
};

} // namespace platform
