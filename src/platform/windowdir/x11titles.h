#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace platform::windowdir {

// The titles of the top-level windows of the X display (its name as in
// $DISPLAY; empty: $DISPLAY itself), read over a connection of its own.
// Nothing when the display cannot be reached.
//
// A top-level window is a child of a screen's root window. Under a window
// manager that child is the manager's frame and the program's window lies
// inside it: as the X tools do, the window taken for the title is the
// top-level one when it carries WM_STATE (which the window manager sets on
// the windows it manages), else the first window below it that does, else
// the top-level one itself (no window manager, or a window it does not
// manage). Its title is _NET_WM_NAME (UTF-8), else WM_NAME (Latin-1);
// windows without either have none and are left out.
std::optional<QStringList> x11TopLevelTitles(const QByteArray& display = {});

} // namespace platform::windowdir
