#pragma once

#include <QString>

namespace platform {

// A control made in code, given the name its form gives it (object name), so
// that tests and style sheets find it by that name. Names are UTF-8, as the
// sources are: some hold umlauts ("btnZurücksetzen").
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

} // namespace platform
