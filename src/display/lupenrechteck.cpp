/*
 * Paints the magnifier's rectangle as a widget that starts hidden.
 */
#include "display/lupenrechteck.h"

#include <QPainter>

namespace display {

LupenRechteck::LupenRechteck(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Shape1"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void LupenRechteck::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setBrush(QBrush(Qt::white, Qt::DiagCrossPattern));
    painter.setPen(QPen(Qt::black, 1));
    // A one pixel pen covers width plus one pixels, so the right and bottom edges would be cut off
    // without the adjustment.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace display
