#pragma once

#include <QMetaObject>
#include <QTest>
#include <QTimer>

// One tick of a timer, as the end of its interval delivers it: the tests
// drive a window's timers through this, never by waiting.
inline void ticken(QTimer* timer) {
    QVERIFY2(timer, "no timer to tick");
    QVERIFY2(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection),
             "the timer's tick could not be delivered");
}
