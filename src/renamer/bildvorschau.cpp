/*
 * Fits a picture into the preview box by comparing its width-to-height ratio with 4:3, and tells
 * by the end of a stored name whether it is previewed.
 */
#include "bildvorschau.h"

#include <QStringList>

namespace renamer {

QSizeF vorschauGröße(const QSizeF& bild) {
    if (bild.width() <= kVorschauBreite && bild.height() <= kVorschauHöhe)
        return bild;
    const double verhältnis = bild.width() / bild.height();
    if (verhältnis >= 1.33 && verhältnis <= 1.34)
        return {kVorschauBreite, kVorschauHöhe};
    if (verhältnis < 1.33)
        return {kVorschauHöhe * verhältnis, kVorschauHöhe};
    // A picture of 8000 by 4000 has ratio 2 and becomes 4000 by 2000.
    return {kVorschauBreite, kVorschauBreite / verhältnis};
}

bool hatVorschau(const QString& name) {
    static const QStringList arten{
        QStringLiteral("BMP"), QStringLiteral("CUR"), QStringLiteral("DIB"), QStringLiteral("EMF"),
        QStringLiteral("GIF"), QStringLiteral("ICO"), QStringLiteral("JPG"), QStringLiteral("WMF")};
    return arten.contains(name.right(3).toUpper());
}

} // namespace renamer
