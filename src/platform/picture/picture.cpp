#include "picture/picture.h"

#include "picture/metafile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <unistd.h>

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

// Parts of an open file, read where they lie (pread): the file's position
// and buffer stay as its reader left them, and a small file is read in one
// call. Checks of a whole album do this for every file, so the calls count.
class FileParts {
public:
    explicit FileParts(QFile& file) : m_fd(file.handle()), m_size(file.size()) {
        if (m_size <= readWholeUpTo)
            m_whole = fromDisk(0, m_size);
    }
    qint64 size() const { return m_size; }
    QByteArray at(qint64 offset, qint64 length) const {
        if (!m_whole.isNull())
            return m_whole.mid(offset, length);
        return fromDisk(offset, length);
    }
    QByteArray end(qint64 length) const {
        length = qMin(length, m_size);
        return at(m_size - length, length);
    }

private:
    static constexpr qint64 readWholeUpTo = 8 * 1024;
    QByteArray fromDisk(qint64 offset, qint64 length) const {
        QByteArray bytes(qMax<qint64>(0, length), Qt::Uninitialized);
        const ssize_t got = m_fd < 0 || length <= 0
                                ? 0
                                : ::pread(m_fd, bytes.data(), size_t(length), off_t(offset));
        bytes.truncate(qMax<ssize_t>(0, got));
        return bytes;
    }
    int m_fd;
    qint64 m_size;
    QByteArray m_whole;
};

// libjpeg fills a cut-off picture with grey and reports success; a JPEG whose
// end-of-image marker is missing is a truncated file. Some writers put data
// behind the marker, so up to 64 KB of the end are looked at; the last few
// hold it in nearly every file, and are read first.
bool jpegIsComplete(const FileParts& file) {
    const QByteArray marker = QByteArrayLiteral("\xFF\xD9");
    for (const qint64 wanted : {qint64(4 * 1024), qint64(64 * 1024)}) {
        if (file.end(wanted).contains(marker))
            return true;
        if (wanted >= file.size())
            return false;
    }
    return false;
}

quint32 littleEndian32(const QByteArray& bytes, int at) {
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
           quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
}

quint16 littleEndian16(const QByteArray& bytes, int at) {
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// A BMP holds its rows, each padded to four bytes, from the offset its file
// header names; the length of compressed rows is not known without reading
// them.
bool bmpIsComplete(const FileParts& file, const QByteArray& head) {
    if (head.size() < 30)
        return false;
    const quint32 offset = littleEndian32(head, 10);
    const quint32 infoSize = littleEndian32(head, 14);
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0;
    if (infoSize == 12) {
        width = littleEndian16(head, 18);
        height = littleEndian16(head, 20);
        bits = littleEndian16(head, 24);
    } else {
        if (head.size() < 34)
            return false;
        width = qint32(littleEndian32(head, 18));
        height = qint32(littleEndian32(head, 22));
        bits = littleEndian16(head, 28);
        compression = littleEndian32(head, 30);
    }
    // Uncompressed, and bit fields (3, and 6 with alpha): rows of pixels.
    if (compression != 0 && compression != 3 && compression != 6)
        return true;
    if (width <= 0 || height == 0 || bits <= 0 || bits > 32)
        return true; // the reader refuses these itself
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return file.size() >= qint64(offset) + rowBytes * qAbs(height);
}

// A GIF ends in its trailer byte; some writers pad the file with zeros after
// it.
bool gifIsComplete(const FileParts& file) {
    QByteArray end = file.end(16);
    while (end.endsWith('\0'))
        end.chop(1);
    return end.endsWith('\x3B');
}

// An icon's or cursor's directory names the offset and length of each of its
// pictures.
bool iconIsComplete(const FileParts& file, const QByteArray& head) {
    const qint64 count = littleEndian16(head, 4);
    const qint64 directory = 6 + 16 * count;
    if (directory > file.size())
        return false;
    const QByteArray entries = file.at(0, directory);
    if (entries.size() < directory)
        return false;
    qint64 end = directory;
    for (int i = 0; i < count; ++i) {
        const int at = 6 + 16 * i;
        end = qMax(end, qint64(littleEndian32(entries, at + 12)) + littleEndian32(entries, at + 8));
    }
    return file.size() >= end;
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
    if (jpeg && !jpegIsComplete(FileParts(file)))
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

bool pictureIsComplete(QFile& file) {
    const FileParts parts(file);
    const QByteArray head = parts.at(0, 34);
    if (head.startsWith("\xFF\xD8"))
        return jpegIsComplete(parts);
    if (head.startsWith("BM"))
        return bmpIsComplete(parts, head);
    if (head.startsWith("GIF8"))
        return gifIsComplete(parts);
    if (head.size() >= 6 && (head.startsWith(QByteArrayLiteral("\0\0\1\0")) ||
                             head.startsWith(QByteArrayLiteral("\0\0\2\0"))))
        return iconIsComplete(parts, head);
    return true;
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
