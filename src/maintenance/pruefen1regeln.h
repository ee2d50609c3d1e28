#pragma once

#include <QDate>
#include <QSize>
#include <QString>
#include <QVariant>

#include <optional>

// What check 1 decides for one record, apart from the window and the album:
// whether the colour code fits the kind of file, the short name, and the
// sizes it stores.
namespace maintenance::prüfen1 {

enum class Dateiart { Bild, Video, Andere };

// The kind of file by the last three letters of its name, in any letter
// case: a ".jpeg" ends in "PEG" and so counts as a video.
Dateiart dateiart(QStringView dateiname);

// Whether the colour code fits the kind of file; German and English codes
// alike, in any letter case. A file of another kind fits any code.
bool swfPasst(QStringView dateiname, QStringView swf);

// The part of a stored name after its last backslash (the whole name when
// it has none), as a view of the name: check 1 compares it with the stored
// short name of every record and makes a string of it only to write it.
QStringView dateinameKurz(QStringView gespeicherterName);

// The columns BreitePixel and HoehePixel hold signed 16-bit numbers: a side
// of 0, or one that does not fit, is stored as Null.
QVariant pixelSpalte(int seite);

// The sizes check 1 stores for a file (width, height as pixelSpalte gives
// them): from the picture's or the AVI's header, Null for a file whose size
// is not known.
struct Pixel {
    QVariant breite;
    QVariant hoehe;
};
Pixel pixelAus(const std::optional<QSize>& groesse);

// Whether the sizes are computed for a file of this date: always when all
// files are asked for, else only for files dated on or after the day of the
// last computation (without such a day, every file is new).
bool größeBerechnen(bool nurNeue, const QDate& dateiDatum, const QDate& letzteBerechnung);

} // namespace maintenance::prüfen1
