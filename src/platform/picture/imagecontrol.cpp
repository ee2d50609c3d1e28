#include "picture/imagecontrol.h"

#include "window/keys.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace platform {

namespace {

// Up to this magnification (screen pixels per picture pixel, on both axes)
// the picture is filtered smoothly: a fitted picture, or one zoomed once.
// Beyond it the picture's pixels show as what they are; filtering would only
// blur them and cost time for every painted pixel.
constexpr double smoothUpTo = 2.0;

// From this magnification on each picture pixel is filled as a block with
// exactly placed edges. Qt's scaled image drawing steps through the source in
// 16.16 fixed point; at such factors the step's rounding drifts the picture by
// whole screen pixels across a line, and at the factors of a picture zoomed
// ten times by hundreds.
constexpr double blocksFrom = 16.0;

int edge(int index, double scale) {
    return int(std::lround(index * scale));
}

// Picture pixel `index` covers [edge(index), edge(index + 1)) on its axis; the
// picture pixels whose blocks meet the screen span [first, first + length).
std::pair<int, int> pixelsMeeting(int first, int length, double scale, int pixels) {
    const int from = qBound(0, int(std::floor(first / scale)) - 1, pixels - 1);
    const int to = qBound(0, int(std::floor((double(first) + length) / scale)) + 1, pixels - 1);
    return {from, to};
}

void paintBlocks(QPainter& painter, const QImage& picture, const QRect& exposed, double sx,
                 double sy) {
    const auto [firstColumn, lastColumn] =
        pixelsMeeting(exposed.left(), exposed.width(), sx, picture.width());
    const auto [firstRow, lastRow] =
        pixelsMeeting(exposed.top(), exposed.height(), sy, picture.height());
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = edge(row, sy);
        const int bottom = edge(row + 1, sy);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int left = edge(column, sx);
            const QRect block(left, top, edge(column + 1, sx) - left, bottom - top);
            if (block.intersects(exposed))
                painter.fillRect(block, picture.pixelColor(column, row));
        }
    }
}

} // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    // The pointer read-out follows the mouse without a button held.
    setMouseTracking(true);
}

void ImageControl::setPicture(const QImage& picture) {
    m_picture = picture;
    // An opaque picture covers the whole control: what lies below it need not
    // be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, !picture.isNull() && !picture.hasAlphaChannel());
    update();
    // No question here: a new picture is put in first and sized after, and
    // the size it had for the picture before says nothing about this one.
}

void ImageControl::setPicture(const QImage& picture, const QSize& fullSize) {
    m_fullSize = fullSize;
    setPicture(picture);
}

void ImageControl::clearPicture() {
    m_picture = QImage();
    m_fullSize = QSize();
    m_askedFor = QSize();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

void ImageControl::setFullSize(const QSize& fullSize) {
    m_fullSize = fullSize;
}

// QWidget clamps every size to QWIDGETSIZE_MAX (2^24 - 1 pixels); that is the
// real limit of the control's geometry. Within it the control's arithmetic and
// the twips the viewer derives from it (15 per pixel at 96 DPI: about 2.5e8)
// stay exact in 32 bits, and painting never looks at more than the exposed
// part, so no smaller limit is needed.
int ImageControl::maximumExtent() {
    return QWIDGETSIZE_MAX;
}

bool ImageControl::setSizeChecked(const QSize& wanted) {
    if (wanted.width() < 0 || wanted.height() < 0 || wanted.width() > maximumExtent() ||
        wanted.height() > maximumExtent())
        return false;
    const QSize before = size();
    resize(wanted);
    if (size() != wanted) {
        resize(before);
        return false;
    }
    // A hidden control gets its resize event only when shown; the question for
    // a sharper picture belongs to the size change itself.
    sizeChanged(wanted);
    return true;
}

void ImageControl::paintEvent(QPaintEvent* event) {
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRect exposed = event->rect() & rect();
    if (exposed.isEmpty())
        return;
    QPainter painter(this);
    if (size() == m_picture.size()) {
        painter.drawImage(exposed.topLeft(), m_picture, exposed);
        return;
    }
    const double sx = double(width()) / m_picture.width();
    const double sy = double(height()) / m_picture.height();
    if (sx >= blocksFrom && sy >= blocksFrom) {
        paintBlocks(painter, m_picture, exposed, sx, sy);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, sx <= smoothUpTo && sy <= smoothUpTo);
    const QRectF source(exposed.x() / sx, exposed.y() / sy, exposed.width() / sx,
                        exposed.height() / sy);
    painter.drawImage(QRectF(exposed), m_picture, source);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    Q_EMIT mouseDown(mouseButton(event->button()), shiftState(event->modifiers()),
                     event->position().x(), event->position().y());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMove(mouseButtons(event->buttons()), shiftState(event->modifiers()),
                     event->position().x(), event->position().y());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    Q_EMIT mouseUp(mouseButton(event->button()), shiftState(event->modifiers()),
                   event->position().x(), event->position().y());
}

void ImageControl::resizeEvent(QResizeEvent* event) {
    sizeChanged(event->size());
}

void ImageControl::sizeChanged(const QSize& size) {
    if (size != m_askedFor)
        m_askedFor = QSize();
    askForResolution();
}

// Asked once per size change: the resize event that a control sized while
// hidden gets when shown does not ask a second time for the same size, even
// when the answer was not sharp enough.
void ImageControl::askForResolution() {
    const QSize shown = size();
    if (m_picture.isNull() || shown == m_askedFor)
        return;
    const bool enlarged = qint64(shown.width()) * 5 > qint64(m_picture.width()) * 6 ||
                          qint64(shown.height()) * 5 > qint64(m_picture.height()) * 6;
    const bool sharperExists = !m_fullSize.isValid() || m_picture.width() < m_fullSize.width() ||
                               m_picture.height() < m_fullSize.height();
    if (!enlarged || !sharperExists)
        return;
    m_askedFor = shown;
    Q_EMIT resolutionWanted(shown);
}

} // namespace platform
