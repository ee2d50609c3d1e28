#include "maintenance/bildpruefung.h"

#include "files/displayname.h"
#include "files/storedname.h"
#include "picture/kopfgroesse.h"
#include "picture/picture.h"
#include "settings/module1.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <utility>

namespace maintenance::bildpruefung {
namespace {

constexpr int kMaxBreite = 1024;
constexpr int kMaxHöhe = 768;
// How far in from the edge the inner line lies.
constexpr int kInnen = 10;

// Rounded to the nearest whole number, a half to the even one.
long runden(double wert) {
    return long(std::nearbyint(wert));
}

bool istVideoName(const QString& pfad) {
    return pfad.right(3).compare(u"AVI", Qt::CaseInsensitive) == 0;
}

// The white pixels of one row or column; every point lies inside the picture.
int weißeInZeile(const QImage& bild, int y) {
    int weiße = 0;
    for (int x = 0; x < bild.width(); ++x)
        weiße += pixelWeiß(bild.pixel(x, y)) ? 1 : 0;
    return weiße;
}

int weißeInSpalte(const QImage& bild, int x) {
    int weiße = 0;
    for (int y = 0; y < bild.height(); ++y)
        weiße += pixelWeiß(bild.pixel(x, y)) ? 1 : 0;
    return weiße;
}

// One edge: the outer line white, and the inner line, where the picture has
// one, not.
bool zeilenKante(const QImage& bild, int außen, int innen) {
    const int w = bild.width();
    if (!linieWeiß(weißeInZeile(bild, außen), w))
        return false;
    if (bild.height() <= kInnen)
        return false;
    return !linieWeiß(weißeInZeile(bild, innen), w);
}

bool spaltenKante(const QImage& bild, int außen, int innen) {
    const int h = bild.height();
    if (!linieWeiß(weißeInSpalte(bild, außen), h))
        return false;
    if (bild.width() <= kInnen)
        return false;
    return !linieWeiß(weißeInSpalte(bild, innen), h);
}

} // namespace

std::optional<QString> dateiZumLesen(const QString& gespeichert, const QString& appPath) {
    if (platform::files::storedNameForm(gespeichert) != platform::files::NameProblem::None)
        return std::nullopt;
    return platform::files::resolveStoredName(gespeichert, appPath);
}

Grenzen grenzen(double twipsProPixelX, double twipsProPixelY) {
    return {runden(twipsProPixelX * kMaxBreite), runden(twipsProPixelY * kMaxHöhe)};
}

bool zuGroß(const QSize& pixel, const Grenzen& g, double twipsProPixelX, double twipsProPixelY) {
    const long maxBreite = runden(double(g.maxBreiteTwips) / twipsProPixelX);
    const long maxHöhe = runden(double(g.maxHöheTwips) / twipsProPixelY);
    return pixel.width() > maxBreite || pixel.height() > maxHöhe;
}

std::optional<QSize> bildGröße(const QString& pfad) {
    // A video is no picture the picture loader shows, whatever its header
    // says; a file so named that holds a picture is read by its content.
    if (istVideoName(pfad)) {
        const QSize größe = platform::pictureSize(pfad);
        if (größe.isValid())
            return größe;
        return std::nullopt;
    }
    // A header that reads is not yet a picture that loads: a file cut off
    // behind its header is found by its length, at the price of a read of
    // its end, far less than decoding it.
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QSize> größe = platform::picture::groesseAusKopf(datei, pfad);
    if (größe && !platform::pictureIsComplete(datei))
        return std::nullopt;
    return größe;
}

std::optional<QString> prüfen4Befund(const QString& gespeichert, const QString& appPath,
                                     const Grenzen& g, double twipsProPixelX,
                                     double twipsProPixelY) {
    using settings::text;
    std::optional<QSize> größe;
    if (const std::optional<QString> pfad = dateiZumLesen(gespeichert, appPath))
        größe = bildGröße(*pfad);
    if (!größe)
        return platform::files::loggedName(gespeichert) + text(1374);
    if (!zuGroß(*größe, g, twipsProPixelX, twipsProPixelY))
        return std::nullopt;
    return gespeichert + text(1403) + QString::number(größe->width()) + text(1404) +
           QString::number(größe->height());
}

bool pixelWeiß(QRgb farbe) {
    return qRed(farbe) > kWeißSchwelle && qGreen(farbe) > kWeißSchwelle &&
           qBlue(farbe) > kWeißSchwelle;
}

bool linieWeiß(int weiße, int pixel) {
    return weiße > pixel / 2;
}

Kanten weißeKanten(const QImage& bild) {
    Kanten kanten;
    const int w = bild.width();
    const int h = bild.height();
    if (w <= 0 || h <= 0)
        return kanten;
    kanten.oben = zeilenKante(bild, 0, kInnen);
    kanten.links = spaltenKante(bild, 0, kInnen);
    kanten.rechts = spaltenKante(bild, w - 1, w - kInnen);
    kanten.unten = zeilenKante(bild, h - 1, h - kInnen);
    return kanten;
}

Prüfen5Ergebnis prüfen5Datei(const QString& gespeichert, const QString& appPath) {
    Prüfen5Ergebnis ergebnis;
    const std::optional<QString> pfad = dateiZumLesen(gespeichert, appPath);
    if (!pfad)
        return ergebnis;
    const platform::LoadedPicture bild = platform::loadPicture(*pfad);
    if (!bild.ok())
        return ergebnis;
    ergebnis.geladen = true;
    ergebnis.kanten = weißeKanten(bild.image);
    return ergebnis;
}

QStringList prüfen5Zeilen(const QString& gespeichert, const Prüfen5Ergebnis& ergebnis) {
    using settings::text;
    if (!ergebnis.geladen)
        return {platform::files::loggedName(gespeichert) + text(1374)};
    QStringList zeilen;
    const Kanten& k = ergebnis.kanten;
    for (const auto& [weiß, id] :
         {std::pair{k.oben, 1405}, {k.links, 1406}, {k.rechts, 1407}, {k.unten, 1408}}) {
        if (weiß)
            zeilen << text(2035) + platform::files::loggedName(gespeichert) + text(id);
    }
    return zeilen;
}

} // namespace maintenance::bildpruefung
