#include "bildvorschau.h"

#include <QStringList>

namespace renamer {

QSizeF vorschauGroesse(const QSizeF& bild) {
    if (bild.width() <= kVorschauBreite && bild.height() <= kVorschauHoehe)
        return bild;
    const double verhaeltnis = bild.width() / bild.height();
    if (verhaeltnis >= 1.33 && verhaeltnis <= 1.34)
        return {kVorschauBreite, kVorschauHoehe};
    if (verhaeltnis < 1.33)
        return {kVorschauHoehe * verhaeltnis, kVorschauHoehe};
    return {kVorschauBreite, kVorschauBreite / verhaeltnis};
}

bool hatVorschau(const QString& name) {
    static const QStringList arten{
        QStringLiteral("BMP"), QStringLiteral("CUR"), QStringLiteral("DIB"), QStringLiteral("EMF"),
        QStringLiteral("GIF"), QStringLiteral("ICO"), QStringLiteral("JPG"), QStringLiteral("WMF")};
    return arten.contains(name.right(3).toUpper());
}

} // namespace renamer
