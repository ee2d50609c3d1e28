#pragma once

class QWidget;

namespace platform {

// Shows a window modally, as the programs show their forms: the window takes
// the input of the whole program, and the call returns when the window is
// hidden (or closed), whoever hides it, or destroyed (with its parent, say).
void showModally(QWidget* window);

} // namespace platform
