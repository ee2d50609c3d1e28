/*
 * Polls a condition with a timer that deletes itself once it has held.
 */
#include "sobald.h"

#include <QObject>
#include <QTimer>

void sobald(std::function<bool()> bedingung, std::function<void()> aktion) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, bedingung, aktion] {
        if (!bedingung())
            return;
        // Stopped first, so an action running its own event loop is not started again.
        poll->stop();
        poll->deleteLater();
        aktion();
    });
    poll->start();
}
