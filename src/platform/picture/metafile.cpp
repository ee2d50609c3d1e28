#include "picture/metafile.h"

#include <QtEndian>

#include <cstdlib>
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace platform::metafile {

namespace {

// Larger drawings are refused rather than allocated: no picture of the album
// comes near this, and a broken header must not ask for gigabytes.
constexpr int maxMetafileSide = 16384;
constexpr double dotsPerInch = 96.0;

quint16 word16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 word32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

bool sensible(const QSize& size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= maxMetafileSide &&
           size.height() <= maxMetafileSide;
}

// Releases libwmf's player however the conversion ends.
struct WmfApi {
    wmfAPI* api = nullptr;
    ~WmfApi() {
        if (api)
            wmf_api_destroy(api);
    }
};

} // namespace

Kind kindOf(const QByteArray& head) {
    if (head.size() >= 4 && word32(head, 0) == 0x9AC6CDD7u)
        return Kind::Wmf; // placeable metafile
    if (head.size() >= 44 && word32(head, 0) == 1 && head.mid(40, 4) == " EMF")
        return Kind::Emf;
    if (head.size() >= 18) {
        const quint16 type = word16(head, 0);
        const quint16 headerWords = word16(head, 2);
        const quint16 version = word16(head, 4);
        if ((type == 1 || type == 2) && headerWords == 9 &&
            (version == 0x0100 || version == 0x0300))
            return Kind::Wmf;
    }
    return Kind::None;
}

Svg wmfToSvg(const QByteArray& data) {
    if (kindOf(data) != Kind::Wmf)
        return {};
    WmfApi player;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&player.api, flags, &options) != wmf_E_None)
        return {};
    // libwmf reads from the buffer while it plays, so it keeps its own copy.
    QByteArray buffer = data;
    if (wmf_mem_open(player.api, reinterpret_cast<unsigned char*>(buffer.data()),
                     long(buffer.size())) != wmf_E_None)
        return {};
    wmfD_Rect bbox{};
    if (wmf_scan(player.api, 0, &bbox) != wmf_E_None)
        return {};
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(player.api, &width, &height, dotsPerInch, dotsPerInch) != wmf_E_None)
        return {};
    const QSize size(int(qMin(width, 1u << 30)), int(qMin(height, 1u << 30)));
    if (!sensible(size))
        return {};
    wmf_svg_t* device = WMF_SVG_GetData(player.api);
    device->out = wmf_stream_create(player.api, nullptr);
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    const wmf_error_t played = wmf_play(player.api, 0, &bbox);
    char* text = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(player.api, device->out, &text, &length);
    Svg svg;
    if (played == wmf_E_None && text && length > 0) {
        svg.document = QByteArray(text, qsizetype(length));
        svg.size = size;
    }
    // The stream's buffer belongs to libwmf's allocator, which frees it with
    // the player; the document was copied out above.
    return svg;
}

Svg emfToSvg(const QByteArray& data) {
    if (kindOf(data) != Kind::Emf || data.size() < 88)
        return {};
    // The header's bounds are the drawing's inclusive extent in device pixels.
    const auto left = qint32(word32(data, 8));
    const auto top = qint32(word32(data, 12));
    const auto right = qint32(word32(data, 16));
    const auto bottom = qint32(word32(data, 20));
    const qint64 width = qint64(right) - left + 1;
    const qint64 height = qint64(bottom) - top + 1;
    if (width <= 0 || height <= 0 || width > maxMetafileSide || height > maxMetafileSide)
        return {};
    const QSize size{int(width), int(height)};
    // The converter reads records by the sizes they claim; a header whose
    // total length exceeds the file is a truncated file.
    if (qint64(word32(data, 48)) > data.size())
        return {};

    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    QByteArray buffer = data;
    char* text = nullptr;
    size_t length = 0;
    const int converted = emf2svg(buffer.data(), size_t(buffer.size()), &text, &length, &options);
    Svg svg;
    if (converted && text && length > 0) {
        svg.document = QByteArray(text, qsizetype(length));
        svg.size = size;
    }
    std::free(text);
    return svg;
}

} // namespace platform::metafile
