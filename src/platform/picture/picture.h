#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QFile;

namespace platform {

// What the picture loader made of a file. A failed load has a null image and
// says why; it never throws.
struct LoadedPicture {
    QImage image;            // the picture, at the requested size when one was asked for
    QSize size;              // the picture's own size in pixels
    QString error;           // empty when the load succeeded
    bool isMetafile = false; // WMF or EMF: drawn, not a bitmap

    bool ok() const { return error.isEmpty() && !image.isNull(); }
};

// The one loader every program uses for BMP, DIB, GIF, ICO, CUR, JPG, WMF and
// EMF. The kind is taken from the content (a .dib holding a BMP reads as BMP).
// With a valid scaledSize the picture is decoded to that size directly where
// the format allows it (JPEG scales while decoding; metafiles are drawn at that
// size), so a fitted display never decodes the full picture.
LoadedPicture loadPicture(const QString& path, const QSize& scaledSize = {});

// Whether a picture file is as long as its own structure says, read from a
// few bytes at its start and its end without decoding it: a JPEG has its end
// marker, a GIF its trailer, a BMP with uncompressed rows holds all its rows,
// an icon or cursor all the pictures its directory lists. A file cut off in a
// copy or a transfer fails here while its header still reads. Formats whose
// length is not known that cheaply (compressed bitmaps, metafiles, which are
// read whole anyway) and files of other kinds pass.
bool pictureIsComplete(QFile& file);

// The picture's own size in pixels, read without decoding its pixels where the
// format allows; an invalid size when the file is not a readable picture.
QSize pictureSize(const QString& path);
// pictureSize for the file at path, opened already and at its start (the
// file checked and opened in one go); path names its kind.
QSize pictureSize(QFile& file, const QString& path);

} // namespace platform
