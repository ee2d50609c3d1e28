#pragma once

#include <QString>

namespace platform {

// The program-wide mouse pointer: it shows over every window of the program
// until it is set back to the default.
enum class Pointer { Default, Hourglass };

void setMousePointer(Pointer pointer);
// A pointer from an icon or cursor file; false (pointer unchanged) when the
// file cannot be read.
bool setMousePointerFromFile(const QString& iconPath);
bool mousePointerIsDefault();

} // namespace platform
