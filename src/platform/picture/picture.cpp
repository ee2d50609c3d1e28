#include "picture/picture.h"

#include "picture/metafile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

namespace {

// Metafiles are read whole; anything this large is no metafile of the album.
constexpr qint64 maxMetafileBytes = 64 * 1024 * 1024;

LoadedPicture failure(const QString& path, const QString& why) {
    LoadedPicture picture;
    picture.error = path + QStringLiteral(": ") + why;
    return picture;
}

// The raster formats the viewer shows; whatever else Qt's plugins could read
// (PNG, TGA, ...) is not one of the album's picture kinds.
bool isShownRasterFormat(const QByteArray& format) {
    static const QByteArray shown[] = {"bmp", "dib", "gif", "ico", "cur", "jpeg", "jpg"};
    for (const QByteArray& f : shown)
        if (format == f)
            return true;
    return false;
}

// libjpeg fills a cut-off picture with grey and reports success; a JPEG whose
// end-of-image marker is missing is a truncated file.
bool jpegIsComplete(QFile& file) {
    const qint64 tail = qMin<qint64>(file.size(), 64 * 1024);
    if (!file.seek(file.size() - tail))
        return false;
    return file.read(tail).contains(QByteArrayLiteral("\xFF\xD9"));
}

// libjpeg scales while it decodes, by M/8. Qt's handler asks it for the
// smallest M/8 that is still at least the size asked for, which for a large
// picture on a screen is a factor such as 3/8: its transform has no vector
// code in libjpeg-turbo, unlike those of 1/2, 1/4 and 1/8. So the reader is
// asked for the strongest power-of-two reduction that still covers the size
// shown, and the rest is scaled here. Its size is rounded down, so that the
// handler picks exactly that reduction (libjpeg rounds up; the handler then
// scales off the one pixel itself). Where not even 1/2 covers it, the
// handler's own choice (5/8 to 8/8) still spares the decoder some work.
QSize jpegDecodeSize(const QSize& own, const QSize& shown) {
    int d = 1;
    while (d < 8 && own.width() / (2 * d) >= shown.width() &&
           own.height() / (2 * d) >= shown.height())
        d *= 2;
    if (d == 1)
        return shown;
    return {own.width() / d, own.height() / d};
}

LoadedPicture loadMetafile(const QString& path, QFile& file, metafile::Kind kind,
                           const QSize& scaledSize) {
    if (file.size() > maxMetafileBytes)
        return failure(path, QStringLiteral("metafile too large"));
    file.seek(0);
    const QByteArray data = file.readAll();
    const metafile::Svg svg =
        kind == metafile::Kind::Wmf ? metafile::wmfToSvg(data) : metafile::emfToSvg(data);
    if (svg.document.isEmpty())
        return failure(path, QStringLiteral("unreadable metafile"));
    QSvgRenderer renderer(svg.document);
    if (!renderer.isValid())
        return failure(path, QStringLiteral("metafile drawing not renderable"));
    const QSize target = scaledSize.isValid() && !scaledSize.isEmpty() ? scaledSize : svg.size;
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return failure(path, QStringLiteral("out of memory"));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    painter.end();
    LoadedPicture picture;
    picture.image = image;
    picture.size = svg.size;
    picture.isMetafile = true;
    return picture;
}

LoadedPicture loadRaster(const QString& path, QFile& file, const QSize& scaledSize) {
    file.seek(0);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (!isShownRasterFormat(format))
        return failure(path, QStringLiteral("not a picture"));
    const QSize own = reader.size();
    const bool scale = scaledSize.isValid() && !scaledSize.isEmpty();
    const bool jpeg = format == "jpeg" || format == "jpg";
    if (scale && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(jpeg && own.isValid() ? jpegDecodeSize(own, scaledSize) : scaledSize);
    QImage image = reader.read();
    if (image.isNull())
        return failure(path, reader.errorString());
    if (jpeg && !jpegIsComplete(file))
        return failure(path, QStringLiteral("truncated JPEG"));
    if (scale && image.size() != scaledSize)
        image = image.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    LoadedPicture picture;
    picture.size = own.isValid() ? own : image.size();
    picture.image = image;
    return picture;
}

} // namespace

LoadedPicture loadPicture(const QString& path, const QSize& scaledSize) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(path, file.errorString());
    if (file.size() == 0)
        return failure(path, QStringLiteral("empty file"));
    const metafile::Kind kind = metafile::kindOf(file.read(128));
    if (kind != metafile::Kind::None)
        return loadMetafile(path, file, kind, scaledSize);
    return loadRaster(path, file, scaledSize);
}

QSize pictureSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return pictureSize(file, path);
}

QSize pictureSize(QFile& file, const QString& path) {
    // The first bytes looked at where they are: the readers below start at the
    // beginning, and going back there would read the file's first block anew.
    const QByteArray head = file.peek(128);
    if (head.isEmpty())
        return {};
    const metafile::Kind kind = metafile::kindOf(head);
    if (kind != metafile::Kind::None) {
        // Only the conversion knows a WMF's extent; it is cheap next to drawing.
        if (file.size() > maxMetafileBytes)
            return {};
        const QByteArray data = file.readAll();
        const metafile::Svg svg =
            kind == metafile::Kind::Wmf ? metafile::wmfToSvg(data) : metafile::emfToSvg(data);
        return svg.document.isEmpty() ? QSize() : svg.size;
    }
    // The format the name says first: asking every format whether it knows
    // the content costs more than reading the header itself.
    QByteArray byName = QFileInfo(path).suffix().toLower().toLatin1();
    if (byName == "jpg")
        byName = "jpeg";
    if (isShownRasterFormat(byName)) {
        QImageReader named(&file, byName);
        const QSize size = named.canRead() ? named.size() : QSize();
        if (size.isValid())
            return size;
        // The reader that did not know the content may have read on.
        file.seek(0);
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (!isShownRasterFormat(reader.format()))
        return {};
    return reader.size();
}

} // namespace platform
