#include "workspace/imageprocessdib.h"

#include "workspace/convolution.h"
#include "workspace/pictureerror.h"
#include "workspace/pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace workspace {

namespace {

using detail::Pixels;

// Copies the part of `from` that a filter with a border of h does not
// compute (the h lines at the bottom and top, the h columns at either side)
// into `to`: with the computed inner part, `to` then holds the whole result.
void copyBorder(const Pixels& from, const Pixels& to, int h) {
    const int w = from.width;
    const int height = from.height;
    const bool noInner = w <= 2 * h || height <= 2 * h;
    for (int y = 0; y < height; ++y) {
        const bool wholeLine = noInner || y < h || y >= height - h;
        if (wholeLine) {
            std::memcpy(to.line(y), from.line(y), std::size_t(w) * 3);
        } else {
            std::memcpy(to.line(y), from.line(y), std::size_t(h) * 3);
            std::memcpy(to.at(w - h, y), from.at(w - h, y), std::size_t(h) * 3);
        }
    }
}

// Runs computeLine(y, rows, out) for every inner line y of a filter with a
// border of h, from `image` into `buffer`. With writeBack each finished line
// also goes into `image`, as soon as no later line reads it (h lines later),
// while it is still in the cache.
template <typename ComputeLine>
void filterLines(const Pixels& image, const Pixels& buffer, int h, bool writeBack,
                 detail::RunEvents& events, ComputeLine computeLine) {
    const int size = 2 * h + 1;
    const int firstLine = h;
    const int lastLine = image.height - 1 - h;
    const qsizetype bytes = 3 * (qsizetype(image.width) - 2 * h);
    if (bytes <= 0 || lastLine < firstLine)
        return;
    std::vector<const uchar*> rows(std::size_t(size), nullptr);
    int nextBack = firstLine;
    const auto writeLineBack = [&](int y) {
        std::memcpy(image.at(h, y), buffer.at(h, y), std::size_t(bytes));
    };
    const qint64 lines = qint64(lastLine) - firstLine + 1;
    for (int y = firstLine; y <= lastLine; ++y) {
        for (int i = 0; i < size; ++i)
            rows[std::size_t(i)] = image.line(y - h + i);
        computeLine(rows.data(), buffer.at(h, y), bytes);
        if (writeBack)
            for (; nextBack <= y - h; ++nextBack)
                writeLineBack(nextBack);
        const qint64 done = qint64(y) - firstLine + 1;
        if (done % detail::linesPerReport == 0)
            events.linesDone(done, lines);
    }
    if (writeBack)
        for (; nextBack <= lastLine; ++nextBack)
            writeLineBack(nextBack);
}

// The convolution as defined, column by column with every sum checked: for
// kernels whose sums may leave 32 bits, or whose divisor the line-by-line
// division does not cover. It stops at the first pixel that overflows.
void convolveChecked(const Pixels& image, const Pixels& buffer, int h,
                     const std::vector<std::int32_t>& kernel, std::int32_t weight,
                     detail::RunEvents& events) {
    const int size = 2 * h + 1;
    const auto checked = [](std::int64_t value) {
        return detail::checked32(value, imageProcessClass);
    };
    for (int c = h; c <= image.width - 1 - h; ++c) {
        for (int y = h; y <= image.height - 1 - h; ++y) {
            for (int k = 0; k < 3; ++k) {
                std::int64_t sum = 0;
                for (int iX = -h; iX <= h; ++iX)
                    for (int iY = -h; iY <= h; ++iY) {
                        const std::int64_t value = kernel[std::size_t((iY + h) * size + iX + h)];
                        sum = checked(sum + checked(image.at(c + iX, y + iY)[k] * value));
                    }
                if (weight == 0)
                    raiseRuntimeError(Err::DivisionByZero, imageProcessClass);
                const std::int32_t quotient = checked(sum / weight); // -2^31 / -1 overflows
                buffer.at(c, y)[k] = uchar(std::clamp(quotient, 0, 255));
            }
        }
        events.columnDone();
    }
}

} // namespace

cImageProcessDIB::cImageProcessDIB(platform::RandomNumbers& random, QObject* parent)
    : QObject(parent), m_random(random) {}

void cImageProcessDIB::raise(std::int32_t number) const {
    raiseRuntimeError(number, imageProcessClass);
}

detail::Pixels cImageProcessDIB::pixels(const cDIBSection& bitmap, int width, int height) const {
    return detail::pixelsFor(bitmap, width, height, imageProcessClass);
}

detail::RunEvents cImageProcessDIB::startRun(int firstColumn, int lastColumn,
                                             QElapsedTimer started) {
    return detail::RunEvents(
        [this](int v) { Q_EMIT InitProgress(v); }, [this](int v) { Q_EMIT Progress(v); },
        [this](int v) { Q_EMIT Complete(v); }, firstColumn, lastColumn, started);
}

void cImageProcessDIB::setFilterType(int eType) {
    if (eType < BoxBlur3 || eType > UserKernel)
        raiseError(Err::InvalidSize, QStringLiteral("Invalid filter types."), imageProcessClass);
    m_filterType = eType;
    if (eType != UserKernel)
        BuildKernel();
}

void cImageProcessDIB::setFilterArraySize(int lSize) {
    if (lSize % 2 == 0)
        raiseError(Err::SizeNotOdd, QStringLiteral("Size must be an odd number"),
                   imageProcessClass);
    if (lSize < 3 || lSize > 9)
        raiseError(Err::InvalidSize,
                   QStringLiteral("Invalid size.  Size should be an odd number from 3 to 9"),
                   imageProcessClass);
    m_filterArraySize = lSize;
    m_half = lSize / 2;
    m_kernel.assign(std::size_t(lSize * lSize), 0);
}

std::int32_t cImageProcessDIB::FilterValue(int iX, int iY) const {
    if (m_kernel.empty() || std::abs(iX) > m_half || std::abs(iY) > m_half)
        raise(Err::SubscriptOutOfRange);
    return m_kernel[std::size_t((iY + m_half) * m_filterArraySize + iX + m_half)];
}

void cImageProcessDIB::setFilterValue(int iX, int iY, std::int32_t lValue) {
    if (m_kernel.empty() || std::abs(iX) > m_half || std::abs(iY) > m_half)
        raise(Err::SubscriptOutOfRange);
    m_kernel[std::size_t((iY + m_half) * m_filterArraySize + iX + m_half)] = lValue;
}

void cImageProcessDIB::BuildKernel() {
    m_filterWeight = 0;
    switch (m_filterType) {
    case BoxBlur3:
    case BoxBlur5:
        setFilterArraySize(m_filterType == BoxBlur3 ? 3 : 5);
        std::fill(m_kernel.begin(), m_kernel.end(), 1);
        break;
    case Blur:
    case BlurMore: {
        const int size = m_filterType == Blur ? 3 : 5;
        setFilterArraySize(size);
        for (int iX = -m_half; iX <= m_half; ++iX)
            for (int iY = -m_half; iY <= m_half; ++iY)
                setFilterValue(iX, iY, m_half - std::max(std::abs(iX), std::abs(iY)) + 1);
        // size / 2 × size to the nearest whole number, halves to the even one:
        // 4.5 gives 4, 12.5 gives 12.
        setFilterValue(0, 0, std::int32_t(std::nearbyint(size / 2.0 * size)));
        break;
    }
    case Sharpen:
    case SharpenMore: {
        setFilterArraySize(3);
        static constexpr std::int32_t sharpen[9] = {-1, -1, -1, -1, 15, -1, -1, -1, -1};
        static constexpr std::int32_t sharpenMore[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
        const std::int32_t* values = m_filterType == Sharpen ? sharpen : sharpenMore;
        std::copy_n(values, 9, m_kernel.begin());
        break;
    }
    case Relief:
        setFilterArraySize(3);
        setFilterValue(-1, -1, -1);
        setFilterValue(1, 1, 1);
        m_filterWeight = 1;
        return;
    default: // 7 and 9 to 12 keep the kernel and size they had
        return;
    }
    for (const std::int32_t value : m_kernel)
        m_filterWeight += value;
}

bool cImageProcessDIB::ProcessImage(cDIBSection& cImage, cDIBSection& cBuffer) {
    switch (m_filterType) {
    case BoxBlur3:
    case BoxBlur5:
    case Blur:
    case BlurMore:
    case Sharpen:
    case SharpenMore:
    case UserKernel:
        return ApplyKernel(cImage, cBuffer, true);
    case UnsharpMask: {
        // Checked before the type changes, so a buffer too small leaves it 7.
        pixels(cImage, cImage.Width(), cImage.Height());
        pixels(cBuffer, cImage.Width(), cImage.Height());
        setFilterType(BoxBlur3);
        const bool result = ApplyKernel(cImage, cBuffer, false);
        // Twice the picture minus its blur, limited to 0..255.
        AddImages(cBuffer, cImage, -1, 0, 0, 0, 2, 0, 0, 0);
        setFilterType(UnsharpMask);
        return result;
    }
    case Relief: {
        const bool result = ApplyKernel(cImage, cBuffer, false);
        AddImages(cBuffer, cImage, 1, 127, 127, 127, 0, 0, 0, 0);
        return result;
    }
    case Mean:
    case Minimum:
    case Maximum:
        return ApplyRankFilter(cImage, cBuffer, true);
    default: // 12, or no type set yet
        return false;
    }
}

bool cImageProcessDIB::ApplyKernel(cDIBSection& cImage, cDIBSection& cBuffer, bool writeBack) {
    const int w = cImage.Width();
    const int h = cImage.Height();
    const Pixels image = pixels(cImage, w, h);
    const Pixels buffer = pixels(cBuffer, w, h);
    const int half = m_half;
    const bool inner = w > 2 * half && h > 2 * half;
    // No kernel before a size was set: the first pixel would read outside it.
    if (m_kernel.empty() && w > 0 && h > 0)
        raise(Err::SubscriptOutOfRange);
    if (m_filterWeight == 0 && inner)
        raise(Err::DivisionByZero);
    copyBorder(image, buffer, half);

    detail::RunEvents events = startRun(half, w - 1 - half);
    if (const auto convolver =
            detail::LineConvolver::prepare(m_filterArraySize, m_kernel, m_filterWeight)) {
        filterLines(image, buffer, half, writeBack, events,
                    [&](const uchar* const* rows, uchar* out, qsizetype bytes) {
                        (*convolver)(rows, out, bytes);
                    });
    } else if (inner) {
        convolveChecked(image, buffer, half, m_kernel, m_filterWeight, events);
        if (writeBack)
            for (int y = half; y < h - half; ++y)
                std::memcpy(image.at(half, y), buffer.at(half, y), std::size_t(w - 2 * half) * 3);
    }
    events.complete();
    return true;
}

bool cImageProcessDIB::ApplyRankFilter(cDIBSection& cImage, cDIBSection& cBuffer, bool writeBack) {
    const int w = cImage.Width();
    const int h = cImage.Height();
    const Pixels image = pixels(cImage, w, h);
    const Pixels buffer = pixels(cBuffer, w, h);
    copyBorder(image, buffer, 1);
    detail::RunEvents events = startRun(1, w - 2);
    const int type = m_filterType;
    filterLines(image, buffer, 1, writeBack, events,
                [type](const uchar* const* rows, uchar* out, qsizetype bytes) {
                    detail::rankLine(type, rows, out, bytes);
                });
    events.complete();
    return true;
}

} // namespace workspace
