/*
 * Checks the limits a pixel walk relies on and reports how far it has come. pixelsFor has to
 * succeed before a line is addressed, since Pixels checks no index itself. RunEvents calls init in
 * its constructor, progress during the walk and complete when the caller ends the run.
 */
#include "workspace/pixels.h"

#include "workspace/pictureerror.h"

#include <algorithm>
#include <limits>

namespace workspace::detail {

Pixels pixelsFor(const cDIBSection& bitmap, int width, int height, const QString& shortName) {
    if (width > 0 && height > 0 &&
        (!bitmap.DIBSectionBitsPtr() || bitmap.Width() < width || bitmap.Height() < height))
        raiseRuntimeError(Err::SubscriptOutOfRange, shortName);
    return {const_cast<uchar*>(bitmap.DIBSectionBitsPtr()), bitmap.BytesPerScanLine(), width,
            height};
}

std::int32_t checked32(std::int64_t value, const QString& shortName) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        raiseRuntimeError(Err::Overflow, shortName);
    return std::int32_t(value);
}

RunEvents::RunEvents(Sink init, Sink progress, Sink complete, int firstColumn, int lastColumn,
                     QElapsedTimer started)
    : m_progress(std::move(progress)), m_complete(std::move(complete)), m_timer(started),
      m_first(firstColumn), m_last(lastColumn), m_next(firstColumn) {
    if (!m_timer.isValid())
        m_timer.start();
    // Equals the value progress sends for the last column, so a listener can use it as its
    // maximum.
    init(3 * lastColumn);
}

void RunEvents::linesDone(qint64 done, qint64 lines) {
    if (m_last < m_first || lines <= 0)
        return;
    const qint64 columns = qint64(m_last) - m_first + 1;
    // With columns 0 to 9 and 64 of 100 lines done, upTo is 6 and columns 0 to 5 are reported. The
    // cap on done keeps upTo from passing m_last + 1.
    const int upTo = int(m_first + columns * std::min(done, lines) / lines);
    while (m_next < upTo)
        columnDone();
}

void RunEvents::complete() {
    while (m_next <= m_last)
        columnDone();
    m_complete(int(m_timer.elapsed()));
}

} // namespace workspace::detail
