/*
 * Tells the first delivery of a key press from its later ones to parent widgets, by remembering
 * the last press and its receiver.
 */
#include "window/keypreview.h"

#include <QEvent>
#include <QWidget>

namespace platform {

bool KeyPreview::firstReceiver(QObject* watched, const QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        m_press = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    QObject* last = m_receiver.data();
    // If the remembered receiver was destroyed, the pointer is null and the press counts as new.
    const bool climbing = event == m_press && last && last != watched && watched->isWidgetType() &&
                          last->isWidgetType() &&
                          static_cast<QWidget*>(watched)->isAncestorOf(static_cast<QWidget*>(last));
    m_press = event;
    m_receiver = watched;
    return !climbing;
}

} // namespace platform
