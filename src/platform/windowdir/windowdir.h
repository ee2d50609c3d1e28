#pragma once

#include <QStringList>

class QObject;

// The directory of the desktop session's top-level windows: the titles of
// all of them, hidden ones included, as the programs find a second running
// copy of themselves by its window title.
namespace platform::windowdir {

// Where the titles come from in this run.
enum class Source {
    X11,      // the X server's window tree (the program runs on X11)
    Registry, // the titles the programs registered (any other desktop session)
    None,     // no desktop session (offscreen, minimal): only this program's own windows
};
Source source();

// The titles of every top-level window of the session, hidden ones
// included, in no particular order. With Source::None, the titles of this
// program's own top-level windows.
QStringList topLevelTitles();

// Keeps the title of a window (a QWidget or QWindow) in the registry for as long as the window
// exists, where the session has no X server that other programs could ask
// (source() is Registry); elsewhere does nothing. The entry follows every
// change of the title and goes when the window is destroyed or the program
// ends.
void registerTitle(QObject* window);
// The same in a registry folder of the caller's choice, whatever the session.
void registerTitleIn(QObject* window, const QString& folder);

} // namespace platform::windowdir
