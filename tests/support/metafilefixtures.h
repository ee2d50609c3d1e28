#pragma once

#include <QByteArray>
#include <QColor>

// Minimal Windows metafiles written byte by byte: a drawing of the given size
// whose left half is filled with `left` and right half with `right`.
namespace metafilefixtures {

// A placeable WMF at 96 units per inch, so its size in pixels is width x height.
QByteArray wmf(int width, int height, QColor left, QColor right);

// An EMF whose bounds are width x height device pixels.
QByteArray emf(int width, int height, QColor left, QColor right);

} // namespace metafilefixtures
