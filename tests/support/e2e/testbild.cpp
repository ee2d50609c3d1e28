// Pictures for the end-to-end tests and what the screen shows of them.
//
//   testbild schreiben FILE WIDTH HEIGHT RRGGBB   a picture of one colour
//                                                 (format by FILE's ending)
//   testbild farbe X Y                            the colour of the screen's
//                                                 pixel at X,Y, as RRGGBB
//
// A script tells the pictures of a show apart by their colour; it needs no
// image tools of its own for it.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

int falsch() {
    std::fputs("usage: testbild schreiben FILE WIDTH HEIGHT RRGGBB | testbild farbe X Y\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() == 5 && a[0] == QLatin1String("schreiben")) {
        QImage bild(a[2].toInt(), a[3].toInt(), QImage::Format_RGB32);
        const QColor farbe(QLatin1Char('#') + a[4]);
        if (bild.isNull() || !farbe.isValid())
            return falsch();
        bild.fill(farbe);
        return bild.save(a[1]) ? 0 : 1;
    }
    if (a.size() == 3 && a[0] == QLatin1String("farbe")) {
        QScreen* schirm = QGuiApplication::primaryScreen();
        if (!schirm)
            return 1;
        const QImage punkt = schirm->grabWindow(0, a[1].toInt(), a[2].toInt(), 1, 1).toImage();
        if (punkt.isNull())
            return 1;
        std::printf("%s\n", qPrintable(punkt.pixelColor(0, 0).name().mid(1)));
        return 0;
    }
    return falsch();
}
