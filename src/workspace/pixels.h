#pragma once

#include "workspace/dibsection.h"

#include <QElapsedTimer>

#include <cstdint>
#include <functional>

namespace workspace::detail {

// A bitmap's pixel memory addressed by column and scan line (0 at the bottom).
struct Pixels {
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;

    uchar* line(int y) const { return bits + qsizetype(y) * stride; }
    uchar* at(int c, int y) const { return line(y) + qsizetype(c) * 3; }
};

// The pixels of `bitmap` that a walk over width × height reaches. A bitmap
// without memory, or smaller than that, raises the subscript-out-of-range
// error of the class `shortName` before anything is read or written; a walk
// that reaches no pixel needs no memory.
Pixels pixelsFor(const cDIBSection& bitmap, int width, int height, const QString& shortName);

// The value as a 32-bit whole number; the overflow error of the class
// `shortName` when it does not fit.
std::int32_t checked32(std::int64_t value, const QString& shortName);

// One run's events: InitProgress at the start, Progress with 3 × column for
// the columns first to last in order, Complete with the milliseconds since
// the start. A line-by-line run reports its columns in proportion to the
// lines done, so a listener sees the same values in the same order.
class RunEvents {
public:
    using Sink = std::function<void(int)>;
    // started: when the run began, if before this (Complete counts from it).
    RunEvents(Sink init, Sink progress, Sink complete, int firstColumn, int lastColumn,
              QElapsedTimer started = {});

    // The next column is done (a run that walks column by column).
    void columnDone() { m_progress(3 * m_next++); }
    // `done` of `lines` lines are done (a run that walks line by line).
    void linesDone(qint64 done, qint64 lines);
    // Reports the columns not reported yet, then Complete.
    void complete();

private:
    Sink m_progress;
    Sink m_complete;
    QElapsedTimer m_timer;
    int m_first;
    int m_last;
    int m_next; // the first column not reported yet
};

// Lines between two reports of a line-by-line walk: often enough for a
// progress bar, rare enough to cost nothing.
constexpr int linesPerReport = 64;

// Visits every pixel of `area` column by column (columns 0 to width - 1
// outer, scan lines 0 to height - 1 inner): the order of the definition,
// kept wherever a pixel's result depends on pixels done before it, on the
// random numbers drawn before it, or on where an error stops the walk.
template <typename Visit> void walkColumns(const Pixels& area, RunEvents* events, Visit visit) {
    for (int c = 0; c < area.width; ++c) {
        for (int y = 0; y < area.height; ++y)
            visit(c, y);
        if (events)
            events->columnDone();
    }
}

// Visits every pixel scan line by scan line, in memory order: for walks that
// cannot stop halfway and in which each pixel depends on itself alone, so
// the result is the same as column by column, only faster.
template <typename Visit> void walkLines(const Pixels& area, RunEvents* events, Visit visit) {
    for (int y = 0; y < area.height; ++y) {
        for (int c = 0; c < area.width; ++c)
            visit(c, y);
        if (events && (y + 1) % linesPerReport == 0)
            events->linesDone(y + 1, area.height);
    }
}

} // namespace workspace::detail
