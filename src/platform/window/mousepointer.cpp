/*
 * Drives one program-wide cursor through Qt's override stack, replacing the top entry instead of
 * adding more and emptying the stack for the default.
 */
#include "mousepointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

namespace platform {
namespace {

void showPointer(const QCursor& cursor) {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}

} // namespace

void setMousePointer(Pointer pointer) {
    if (pointer == Pointer::Hourglass) {
        showPointer(QCursor(Qt::WaitCursor));
        return;
    }
    // Restoring pops one entry, so the loop also clears overrides pushed elsewhere.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool setMousePointerFromFile(const QString& iconPath) {
    const QPixmap pixmap(iconPath);
    if (pixmap.isNull())
        return false;
    // The image's top left corner is the pointer's hot spot.
    showPointer(QCursor(pixmap, 0, 0));
    return true;
}

bool mousePointerIsDefault() {
    return QGuiApplication::overrideCursor() == nullptr;
}

} // namespace platform
