#include "maintenance/pruefen1regeln.h"

#include <QStringList>

namespace maintenance::pruefen1 {

Dateiart dateiart(const QString& dateiname) {
    static const QStringList bilder = {
        QStringLiteral("BMP"), QStringLiteral("CUR"), QStringLiteral("DIB"), QStringLiteral("EMF"),
        QStringLiteral("GIF"), QStringLiteral("ICO"), QStringLiteral("JPG"), QStringLiteral("WMF")};
    static const QStringList videos = {
        QStringLiteral("AVI"), QStringLiteral("MPG"), QStringLiteral("PEG"), QStringLiteral("MOV"),
        QStringLiteral("MPE"), QStringLiteral("ASF"), QStringLiteral("ASX"), QStringLiteral("WMV")};
    const QString endung = dateiname.right(3).toUpper();
    if (bilder.contains(endung))
        return Dateiart::Bild;
    if (videos.contains(endung))
        return Dateiart::Video;
    return Dateiart::Andere;
}

bool swfPasst(const QString& dateiname, const QString& swf) {
    const QString code = swf.toUpper();
    switch (dateiart(dateiname)) {
    case Dateiart::Bild:
        return code == u"F" || code == u"SW" || code == u"C" || code == u"BW";
    case Dateiart::Video:
        return code == u"FV" || code == u"SV" || code == u"CV" || code == u"BV";
    case Dateiart::Andere:
        break;
    }
    return true;
}

QString dateinameKurz(const QString& gespeicherterName) {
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
    return {pixelSpalte(groesse->width()), pixelSpalte(groesse->height())};
}

bool groesseBerechnen(bool nurNeue, const QDate& dateiDatum, const QDate& letzteBerechnung) {
    if (!nurNeue || !letzteBerechnung.isValid())
        return true;
    return dateiDatum >= letzteBerechnung;
}

} // namespace maintenance::pruefen1
