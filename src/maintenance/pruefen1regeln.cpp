/*
 * Decides everything from the arguments alone, with no state kept between calls. The end of a file
 * name gives its kind, the kind picks the list of colour codes that swfPasst accepts, and the
 * remaining functions turn a size or a date into what is stored or computed.
 */
#include "maintenance/pruefen1regeln.h"

namespace maintenance::prüfen1 {

namespace {

// Whether text is one of the words, without regard to case. Compared in
// place: check 1 asks this twice for every record of an album.
template <size_t N> bool eines(QStringView text, const char* const (&wörter)[N]) {
    for (const char* wort : wörter) {
        if (text.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

constexpr const char* bilder[] = {"BMP", "CUR", "DIB", "EMF", "GIF", "ICO", "JPG", "WMF"};
constexpr const char* videos[] = {"AVI", "MPG", "PEG", "MOV", "MPE", "ASF", "ASX", "WMV"};
constexpr const char* bildCodes[] = {"F", "SW", "C", "BW"};
constexpr const char* videoCodes[] = {"FV", "SV", "CV", "BV"};

} // namespace

Dateiart dateiart(QStringView dateiname) {
    // The dot is not tested, and a name shorter than three characters is compared whole.
    const QStringView endung = dateiname.right(3);
    if (eines(endung, bilder))
        return Dateiart::Bild;
    if (eines(endung, videos))
        return Dateiart::Video;
    return Dateiart::Andere;
}

bool swfPasst(QStringView dateiname, QStringView swf) {
    switch (dateiart(dateiname)) {
    case Dateiart::Bild:
        return eines(swf, bildCodes);
    case Dateiart::Video:
        return eines(swf, videoCodes);
    case Dateiart::Andere:
        break;
    }
    return true;
}

QStringView dateinameKurz(QStringView gespeicherterName) {
    // Without a backslash lastIndexOf gives -1, so mid starts at 0. In "+:\1999\a.jpg" the last
    // one is at 7 and the view starts at 8, "a.jpg"; it is valid only while the caller's
    // characters live.
    return gespeicherterName.mid(gespeicherterName.lastIndexOf(QLatin1Char('\\')) + 1);
}

QVariant pixelSpalte(int seite) {
    if (seite <= 0 || seite > 32767)
        return QVariant();
    return QVariant(qint64(seite));
}

Pixel pixelAus(const std::optional<QSize>& groesse) {
    if (!groesse)
        return {};
    // Each side is judged by itself: 40000 by 300 gives Null and 300.
    return {pixelSpalte(groesse->width()), pixelSpalte(groesse->height())};
}

bool größeBerechnen(bool nurNeue, const QDate& dateiDatum, const QDate& letzteBerechnung) {
    if (!nurNeue || !letzteBerechnung.isValid())
        return true;
    return dateiDatum >= letzteBerechnung;
}

} // namespace maintenance::prüfen1
