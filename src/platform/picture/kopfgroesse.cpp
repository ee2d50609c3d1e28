#include "picture/kopfgroesse.h"

#include "picture/picture.h"

#include <QByteArray>
#include <QFile>

namespace platform::picture {

namespace {

constexpr int aviKopfLänge = 70;
constexpr int aviBreiteAb = 64;
constexpr int aviHöheAb = 68;

int wortLittleEndian(const QByteArray& bytes, int at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

bool istAvi(const QString& path) {
    return path.right(3).compare(u"AVI", Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QSize> aviKopfGröße(const QByteArray& kopf) {
    if (kopf.size() < aviKopfLänge)
        return std::nullopt;
    return QSize(wortLittleEndian(kopf, aviBreiteAb), wortLittleEndian(kopf, aviHöheAb));
}

std::optional<QSize> groesseAusKopf(const QString& nativePath) {
    QFile datei(nativePath);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return groesseAusKopf(datei, nativePath);
}

std::optional<QSize> groesseAusKopf(QFile& datei, const QString& nativePath) {
    if (istAvi(nativePath))
        return aviKopfGröße(datei.read(aviKopfLänge));
    const QSize ausKopf = platform::pictureSize(datei, nativePath);
    if (ausKopf.isValid())
        return ausKopf;
    // A picture whose header names no size is measured by loading it; a file
    // that is no picture fails this load on its first bytes.
    const platform::LoadedPicture geladen = platform::loadPicture(nativePath);
    if (geladen.ok() && geladen.size.isValid())
        return geladen.size;
    return std::nullopt;
}

} // namespace platform::picture
