#pragma once

#include <QByteArray>
#include <QSize>

// Windows metafiles, which Qt has no reader for: converted to SVG by Debian's
// libwmf and libemf2svg, then drawn by Qt's SVG renderer.
namespace platform::metafile {

enum class Kind { None, Wmf, Emf };

// Recognises a metafile by its first bytes.
Kind kindOf(const QByteArray& head);

struct Svg {
    QByteArray document; // empty when the conversion failed
    QSize size;          // the metafile's size in pixels at 96 dots per inch
};

Svg wmfToSvg(const QByteArray& data);
Svg emfToSvg(const QByteArray& data);

} // namespace platform::metafile
