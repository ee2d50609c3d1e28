#pragma once

#include "display/brightness.h"
#include "picture/picture.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace display {

class Bildvorrat;

// The size in pixels at which a picture of bildPixel is shown on a screen of
// bildschirmBreite x bildschirmHoehe twips: fitted when it is larger, else its
// own size; never more than its own size, and at least one pixel each way.
QSize anzeigeGröße(const QSize& bildPixel, double bildschirmBreite, double bildschirmHoehe);

// The picture of the current display, as the viewer and the slide show show
// it: measured from its file's header, decoded once at the size it is shown,
// taken through the brightness table when the brightness is not the normal
// 80, and decoded sharper when its control is enlarged beyond that size. The
// next picture can be decoded ahead while this one shows.
//
// The brightness path works on two pictures as the pixel routine expects
// them: Pictbuf, the decoded picture as a 24-bit bitmap (the source), and
// Pictbox, its copy that the table is written into and that is shown.
class Anzeigebild {
public:
    Anzeigebild();
    ~Anzeigebild();
    Anzeigebild(const Anzeigebild&) = delete;
    Anzeigebild& operator=(const Anzeigebild&) = delete;

    // The file decoded at the size it takes on a screen of the given size in
    // twips (the one decoded ahead when there is one). A failed load (not
    // ok()) changes nothing here.
    platform::LoadedPicture laden(const QString& pfad, double bildschirmBreite,
                                  double bildschirmHoehe) const;
    // Starts decoding the file in the background at the size laden will ask
    // for. Metafiles are drawn when shown; measuring one would draw it twice.
    void vorbereiten(const QString& pfad, double bildschirmBreite, double bildschirmHoehe);

    // Takes a decoded picture of pfad as the one shown: as it is at the
    // brightness 80, else through the table of that brightness. A picture
    // that is not true colour (palette, grey, transparent, metafile) cannot
    // go through the table: the pixel routine says so, and it is shown
    // unchanged.
    void übernehmen(const QString& pfad, const platform::LoadedPicture& bild, int helligkeit);
    // A sharper copy for a control now shown at shownSize pixels: decoded at
    // that size, or at the file's own size once past half of it (the next
    // enlargement then needs no decode). False when none is needed or the
    // file cannot be read any more; the picture shown stays.
    bool schärfer(const QSize& shownSize, int helligkeit);

    // The table of the brightness, run from Pictbuf into Pictbox, which then
    // is the picture shown.
    void HelligkeitAnwenden(int helligkeit);
    // The pixel routine from Pictbuf into Pictbox (display::doImagePro).
    void DoImagePro(const QString& routineToDo);

    // The picture to show; null before the first and after leeren().
    const QImage& bild() const { return m_bild; }
    // The file's own size in pixels.
    QSize groesse() const { return m_größe; }
    const QString& pfad() const { return m_pfad; }
    // Forgets the picture shown (its file is gone).
    void leeren();
    // The pictures decoded ahead and every decode of a shown picture.
    Bildvorrat& vorrat() const { return *m_vorrat; }

private:
    std::unique_ptr<Bildvorrat> m_vorrat;
    QString m_pfad;
    QSize m_größe;
    QImage m_bild;
    QImage m_pictbox;
    QImage m_pictbuf;
    display::HelligkeitsTabelle m_helligkeitsTabelle{};
    display::RippleTabelle m_rippleTabelle{};
};

} // namespace display
