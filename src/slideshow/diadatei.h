#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The slide show's list file ("Vadidiz-Datei", *.dia): the paths of the
// pictures of a show, in the order they are shown.
//
// The items are separated by commas or line ends (CR LF, also a lone LF or
// CR, as other systems write them); an item in double quotes may hold commas,
// the quotes are not part of it; blanks before an item are skipped. No item
// may be empty: two commas in a row, or an empty line, is a format error;
// nor may one be longer than any path, since no file could have it. A
// single line end after the last item is allowed. Nothing is sorted, checked
// or dropped: duplicates stay.
namespace slideshow {

struct DiaInhalt {
    enum class Fehler {
        Keiner,
        LeeresElement,  // an empty item; element: its number (1 for the first)
        OffenesZeichen, // a double quote never closed; zeile: the line it opened on
        ZuLang,         // an item longer than any path; zeile: the line it begins on
        ZuGross,        // the file exceeds maxDiaBytes
    };
    QStringList elemente; // the items read before the fault, or all of them
    QString zuLang;       // ZuLang: the item
    Fehler fehler = Fehler::Keiner;
    int element = 0;
    int zeile = 0;
};

// No list of pictures comes near this; a larger file is no list file.
inline constexpr qint64 maxDiaBytes = 64LL * 1024 * 1024;

// The file's text: UTF-8 when the bytes are valid UTF-8 (a byte-order mark
// dropped), else Windows code page 1252, in which the programs wrote them.
QString diaText(const QByteArray& bytes);

// Reads the items of a list file's bytes, stopping at the first fault.
DiaInhalt diaLesen(const QByteArray& bytes);

} // namespace slideshow
