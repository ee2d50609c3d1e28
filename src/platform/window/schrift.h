#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QWidget;

namespace platform {

// A caption and the width in pixels it has to fit on its one line.
struct Beschriftung {
    QString text;
    int breite = 0;
};

// The windows were laid out for a narrow 8-point font; with a wider one a
// caption would lose its end. The font made smaller, half a point at a time
// but not below 6 points, until every caption fits its width.
QFont schriftFür(const QFont& schrift, const QList<Beschriftung>& beschriftungen);

// The same for the captions of a window's controls (group boxes, buttons,
// option buttons, check boxes, labels; an access key's "&" takes no room),
// each within its control less the room the control keeps for its frame,
// box or indicator.
QFont schriftFürControls(const QFont& schrift, const QList<QWidget*>& controls);

} // namespace platform
