#pragma once

#include <QSize>
#include <QString>

#include <optional>

class QFile;

namespace platform::picture {

// The size in pixels of an album file, read from its header without decoding
// its pixels, as the maintenance checks and the record generation store it:
// - a file whose name ends in "AVI" (any case): the 16-bit little-endian
//   values at byte offsets 64 (width) and 68 (height), which are the low
//   halves of the main AVI header's frame width and height; the values come
//   back as the header holds them, 0 included. A file shorter than 70 bytes
//   has no such header and yields nothing;
// - any other file: the size the picture loader's header reading reports
//   (bitmaps through QImageReader::size(), metafiles through their extent);
//   only when the header gives none is the picture loaded. A file that is no
//   picture of the album's kinds (MPG, MOV, a document...) yields nothing.
// Nothing, too, for a file that is missing or cannot be read.
std::optional<QSize> groesseAusKopf(const QString& nativePath);
// The same for the file at nativePath, opened already and at its start (the
// file checked and opened in one go), with the same results.
std::optional<QSize> groesseAusKopf(QFile& datei, const QString& nativePath);

// The AVI rule alone, on the first bytes of a file (at least 70 of them).
std::optional<QSize> aviKopfGröße(const QByteArray& kopf);

} // namespace platform::picture
