#include "workspace/dibsection.h"

#include "dialogs/dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace workspace {

namespace {

// Rows of a picture converted at a time when its format is not the bitmap's:
// the conversion needs a band of its own, never a second whole picture.
constexpr int conversionBand = 64;

std::function<bool(std::size_t)>& memoryRefusal() {
    static std::function<bool(std::size_t)> refuse;
    return refuse;
}

// Halves to the even neighbour, as the platform's conversion to a whole number.
int roundToEven(float value) {
    return int(std::nearbyint(value));
}

} // namespace

bool cDIBSection::Create(int lWidth, int lHeight) {
    ClearUp();
    m_width = lWidth;
    m_height = lHeight;
    if (lWidth <= 0 || lHeight <= 0)
        return false;
    const qsizetype stride = BytesPerScanLine();
    if (stride > std::numeric_limits<qsizetype>::max() / lHeight)
        return false;
    const std::size_t bytes = std::size_t(stride) * std::size_t(lHeight);
    if (memoryRefusal() && memoryRefusal()(bytes))
        return false;
    // calloc: a new bitmap is black, and large blocks come zeroed from the
    // system without a pass over them.
    m_bits.reset(static_cast<uchar*>(std::calloc(bytes, 1)));
    return m_bits != nullptr;
}

void setBitmapMemoryRefusal(std::function<bool(std::size_t bytes)> refuse) {
    memoryRefusal() = std::move(refuse);
}

void cDIBSection::CreateFromPicture(const QImage& picThis) {
    if (!Create(picThis.width(), picThis.height()))
        return;
    const int w = m_width;
    const auto copyRow = [&](const uchar* from, int pictureRow) {
        std::memcpy(line(m_height - 1 - pictureRow), from, std::size_t(w) * 3);
    };
    if (picThis.format() == QImage::Format_BGR888) {
        for (int r = 0; r < m_height; ++r)
            copyRow(picThis.constScanLine(r), r);
        return;
    }
    for (int first = 0; first < m_height; first += conversionBand) {
        const int rows = std::min(conversionBand, m_height - first);
        // A view of the band (no copy), converted by Qt's own routines.
        QImage band(picThis.constScanLine(first), w, rows, picThis.bytesPerLine(),
                    picThis.format());
        band.setColorTable(picThis.colorTable());
        const QImage converted = band.convertToFormat(QImage::Format_BGR888);
        for (int r = 0; r < rows; ++r)
            copyRow(converted.constScanLine(r), first + r);
    }
}

QImage cDIBSection::ToImage() const {
    if (!m_bits)
        return {};
    QImage image(m_width, m_height, QImage::Format_BGR888);
    if (image.isNull())
        return {};
    for (int r = 0; r < m_height; ++r)
        std::memcpy(image.scanLine(r), line(m_height - 1 - r), std::size_t(m_width) * 3);
    return image;
}

void cDIBSection::LoadPictureBlt(const cDIBSection& source, int lSrcLeft, int lSrcTop,
                                 int lSrcWidth, int lSrcHeight) {
    if (!m_bits || !source.m_bits)
        return;
    const int w = lSrcWidth < 0 ? m_width : lSrcWidth;
    const int h = lSrcHeight < 0 ? m_height : lSrcHeight;
    // The block in the source, clipped to both bitmaps (this one at 0, 0).
    const QRect block = QRect(lSrcLeft, lSrcTop, w, h) &
                        QRect(0, 0, source.m_width, source.m_height) &
                        QRect(lSrcLeft, lSrcTop, m_width, m_height);
    if (block.isEmpty())
        return;
    const int destLeft = block.left() - lSrcLeft;
    const int destTop = block.top() - lSrcTop;
    const std::size_t bytes = std::size_t(block.width()) * 3;
    const auto copyRow = [&](int t) {
        std::memmove(line(m_height - 1 - (destTop + t)) + qsizetype(destLeft) * 3,
                     source.line(source.m_height - 1 - (block.top() + t)) +
                         qsizetype(block.left()) * 3,
                     bytes);
    };
    // Within one bitmap a block moved down must be copied from its bottom
    // row up, or its own rows would be overwritten before they are read.
    if (&source == this && destTop > block.top()) {
        for (int t = block.height() - 1; t >= 0; --t)
            copyRow(t);
    } else {
        for (int t = 0; t < block.height(); ++t)
            copyRow(t);
    }
}

void cDIBSection::PaintPicture(QPainter& painter, int lDestLeft, int lDestTop, int lDestWidth,
                               int lDestHeight, int lSrcLeft, int lSrcTop) const {
    if (!m_bits)
        return;
    const int w = lDestWidth < 0 ? m_width : lDestWidth;
    const int h = lDestHeight < 0 ? m_height : lDestHeight;
    const QRect block = QRect(lSrcLeft, lSrcTop, w, h) & QRect(0, 0, m_width, m_height);
    if (block.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Row by row, each a view of its scan line: the bottom-up memory is drawn
    // upright without a copy and without resampling.
    const int x = lDestLeft + block.left() - lSrcLeft;
    for (int t = block.top(); t <= block.bottom(); ++t) {
        const QImage row(line(m_height - 1 - t) + qsizetype(block.left()) * 3, block.width(), 1,
                         BytesPerScanLine(), QImage::Format_BGR888);
        painter.drawImage(QPoint(x, lDestTop + t - lSrcTop), row);
    }
    painter.restore();
}

bool cDIBSection::CopyToClipboard(bool bAsDIB) const {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    if (bAsDIB) {
        platform::msgBox(
            QStringLiteral(
                "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"),
            platform::Buttons::Ok, platform::Icon::None);
        return false;
    }
    const QImage image = ToImage();
    if (image.isNull())
        return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

void cDIBSection::RandomiseBits(bool bGray, platform::RandomNumbers& random) {
    random.seedFromClock();
    if (!m_bits)
        return;
    const auto draw = [&] { return uchar(roundToEven(random.next() * 255.0f)); };
    for (int y = 0; y < m_height; ++y) {
        uchar* p = line(y);
        for (int c = 0; c < m_width; ++c, p += 3) {
            if (bGray) {
                p[0] = p[1] = p[2] = draw();
            } else {
                p[0] = 0;
                p[1] = draw();
                p[2] = draw();
            }
        }
    }
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(int lNewHeight, int lNewWidth) const {
    auto target = std::make_unique<cDIBSection>();
    if (!target->Create(lNewWidth, lNewHeight))
        return nullptr;
    if (lNewWidth == m_width && lNewHeight == m_height)
        target->LoadPictureBlt(*this);
    else
        ResampleBilinear(*target);
    return target;
}

void cDIBSection::ResampleBilinear(cDIBSection& target) const {
    if (!m_bits)
        return;
    const float sx = float(m_width - 1) / float(target.m_width);
    const float sy = float(m_height - 1) / float(target.m_height);
    // A source one pixel wide or high has no second column or line to blend
    // with; its last one stands in, so the picture is stretched, not read past.
    const auto column = [&](int ix) { return std::min(ix, m_width - 1); };
    const auto scanLine = [&](int iy) { return std::min(iy, m_height - 1); };
    for (int i = 0; i < target.m_height; ++i) {
        const float y = sy * float(i);
        const int iy = int(y);
        const float fy = y - float(iy);
        const uchar* below = line(scanLine(iy));
        const uchar* above = line(scanLine(iy + 1));
        uchar* out = target.line(i);
        for (int j = 0; j < target.m_width; ++j) {
            const float x = sx * float(j);
            const int ix = int(x);
            const float fx = x - float(ix);
            const qsizetype left = qsizetype(column(ix)) * 3;
            const qsizetype right = qsizetype(column(ix + 1)) * 3;
            for (int k = 0; k < 3; ++k) {
                const int a = roundToEven((1 - fy) * below[left + k] + fy * above[left + k]);
                const int b = roundToEven((1 - fy) * below[right + k] + fy * above[right + k]);
                const int value = roundToEven((1 - fx) * float(a) + fx * float(b));
                out[qsizetype(j) * 3 + k] = uchar(std::clamp(value, 0, 255));
            }
        }
    }
}

} // namespace workspace
