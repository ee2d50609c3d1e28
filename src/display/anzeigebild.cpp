#include "display/anzeigebild.h"

#include "display/bildgeometrie.h"
#include "display/bildvorrat.h"
#include "window/twips.h"

namespace display {

namespace {

// The hidden pictures of the brightness path are 24-bit bitmaps when the
// file's picture is one: true-colour pictures without transparency. Palette,
// grey and transparent pictures and metafiles stay as they are, and the pixel
// routine refuses them.
bool istVierundzwanzigBit(const platform::LoadedPicture& bild) {
    const QImage& image = bild.image;
    return !bild.isMetafile && !image.hasAlphaChannel() && image.depth() >= 24 &&
           !image.isGrayscale();
}

QImage alsBitmap(const platform::LoadedPicture& bild) {
    return istVierundzwanzigBit(bild) ? bild.image.convertToFormat(QImage::Format_BGR888)
                                      : bild.image;
}

} // namespace

QSize anzeigeGröße(const QSize& bildPixel, double bildschirmBreite, double bildschirmHoehe) {
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    const TwipsRechteck platz = einpassen(bildPixel.width() * tx, bildPixel.height() * ty,
                                          bildschirmBreite, bildschirmHoehe, false);
    const QSize gezeigt(qMax(1, qRound(platz.width / tx)), qMax(1, qRound(platz.height / ty)));
    // Never decoded beyond the picture's own size.
    return gezeigt.boundedTo(bildPixel);
}

Anzeigebild::Anzeigebild() : m_vorrat(std::make_unique<Bildvorrat>()) {}

Anzeigebild::~Anzeigebild() = default;

platform::LoadedPicture Anzeigebild::laden(const QString& pfad, double bildschirmBreite,
                                           double bildschirmHoehe) const {
    // Measured from the file's header, then decoded once at the size shown.
    const QSize eigen = platform::pictureSize(pfad);
    if (!eigen.isValid() || eigen.isEmpty()) {
        platform::LoadedPicture fehler;
        fehler.error = pfad + QStringLiteral(": not a picture");
        return fehler;
    }
    return m_vorrat->take(pfad, anzeigeGröße(eigen, bildschirmBreite, bildschirmHoehe));
}

void Anzeigebild::vorbereiten(const QString& pfad, double bildschirmBreite,
                              double bildschirmHoehe) {
    const QString endung = dateiEndung(pfad);
    if (dateiart(pfad) != Dateiart::Bild || endung == QLatin1String("WMF") ||
        endung == QLatin1String("EMF"))
        return;
    const QSize eigen = platform::pictureSize(pfad);
    if (eigen.isValid() && !eigen.isEmpty())
        m_vorrat->request(pfad, anzeigeGröße(eigen, bildschirmBreite, bildschirmHoehe));
}

void Anzeigebild::übernehmen(const QString& pfad, const platform::LoadedPicture& bild,
                             int helligkeit) {
    m_pfad = pfad;
    m_größe = bild.size;
    if (helligkeit == 80) {
        m_bild = bild.image;
        m_pictbox = QImage();
        m_pictbuf = QImage();
        return;
    }
    m_pictbuf = alsBitmap(bild);
    m_pictbox = m_pictbuf.copy();
    HelligkeitAnwenden(helligkeit);
}

bool Anzeigebild::schärfer(const QSize& shownSize, int helligkeit) {
    if (m_pfad.isEmpty() || !m_größe.isValid())
        return false;
    const bool ganz = shownSize.width() * 2 >= m_größe.width();
    const QSize ziel = ganz ? m_größe : shownSize;
    if (ziel.width() <= m_bild.width())
        return false;
    // Through the store like every decode of the shown picture: a failure
    // of the decoder is a picture that cannot be loaded, not the end.
    const platform::LoadedPicture bild = m_vorrat->take(m_pfad, ziel);
    if (!bild.ok())
        return false;
    // A picture the brightness cannot change was reported at its display and
    // is shown unchanged; zooming it is no reason to report it again.
    if (helligkeit != 80 && !istVierundzwanzigBit(bild)) {
        m_bild = bild.image;
        return true;
    }
    übernehmen(m_pfad, bild, helligkeit);
    return true;
}

void Anzeigebild::HelligkeitAnwenden(int helligkeit) {
    m_helligkeitsTabelle = display::helligkeitsTabelle(static_cast<std::int16_t>(helligkeit));
    DoImagePro(QStringLiteral("Brightness/Contrast"));
    m_bild = m_pictbox;
}

void Anzeigebild::DoImagePro(const QString& routineToDo) {
    display::doImagePro(routineToDo, m_pictbox, m_pictbuf, m_helligkeitsTabelle, m_rippleTabelle);
}

void Anzeigebild::leeren() {
    m_pfad.clear();
    m_größe = QSize();
    m_bild = QImage();
    m_pictbox = QImage();
    m_pictbuf = QImage();
}

} // namespace display
