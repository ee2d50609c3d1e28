#pragma once

#include <QString>
#include <QTest>

// A key as the windows hand it on to the viewer's dispatcher: key code and
// shift state, comparable and printable in QCOMPARE.
namespace testtaste {

struct Taste {
    int keyCode;
    int shift;
    bool operator==(const Taste&) const = default;
};

inline char* toString(const Taste& t) {
    return QTest::toString(QStringLiteral("(%1, %2)").arg(t.keyCode).arg(t.shift));
}

} // namespace testtaste

using testtaste::Taste;
