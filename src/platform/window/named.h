#pragma once

#include <QLatin1String>

namespace platform {

// A control made in code, given the name its form gives it (object name), so
// that tests and style sheets find it by that name.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace platform
