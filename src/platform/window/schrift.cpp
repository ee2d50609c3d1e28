/*
 * Shrinks a font until the given captions fit on one line. schriftFürControls turns controls into
 * pairs of text and usable width; schriftFür measures them and returns one font for all.
 */
#include "window/schrift.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace platform {

QFont schriftFür(const QFont& schrift, const QList<Beschriftung>& beschriftungen) {
    const auto passt = [&](const QFont& f) {
        const QFontMetrics metrics(f);
        for (const Beschriftung& b : beschriftungen)
            if (metrics.horizontalAdvance(b.text) > b.breite)
                return false;
        return true;
    };
    QFont kleiner = schrift;
    // From 9 points the tries are 9, 8.5, 8 and so on. A font sized in pixels has a point size of
    // -1, so it comes back unchanged.
    while (kleiner.pointSizeF() > 6 && !passt(kleiner))
        kleiner.setPointSizeF(kleiner.pointSizeF() - 0.5);
    return kleiner;
}

QFont schriftFürControls(const QFont& schrift, const QList<QWidget*>& controls) {
    // Drops an "&" unless another follows, so "&Open" is measured as "Open" and "A && B" as "A &
    // B".
    const auto ohneMarke = [](QString text) { return text.remove(QRegularExpression("&(?!&)")); };
    QList<Beschriftung> beschriftungen;
    for (QWidget* w : controls) {
        if (auto* rahmen = qobject_cast<QGroupBox*>(w))
            beschriftungen.append({rahmen->title(), w->width() - 16});
        else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
            beschriftungen.append({static_cast<QAbstractButton*>(w)->text(), w->width() - 24});
        else if (auto* knopf = qobject_cast<QPushButton*>(w))
            beschriftungen.append({ohneMarke(knopf->text()), w->width() - 12});
        else if (auto* label = qobject_cast<QLabel*>(w))
            beschriftungen.append({ohneMarke(label->text()), w->width()});
    }
    return schriftFür(schrift, beschriftungen);
}

} // namespace platform
