#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QTextStream>

#include <functional>
#include <vector>

// What the picture benchmarks share: their picture, their clock and their
// look at the process's memory.
namespace bench {

// A photograph's worth of content: smooth gradients, shapes with hard edges
// and grain (as a JPEG about as large as a camera's, 5-7 MB at 24 MP).
QImage photoLikePicture(const QSize& size);

double median(std::vector<double> values);

// Milliseconds of one call, the median of `repetitions` after one call that
// warms the caches and is not counted.
double timeMs(int repetitions, const std::function<void()>& work);
// The same for several pieces of work taken in turn: each called once
// uncounted, then in every repetition each once, in the order given. One
// median per piece, in that order.
std::vector<double> timeMsInTurn(int repetitions, const std::vector<std::function<void()>>& works);

// A field of /proc/self/status ("VmRSS:", "VmHWM:") in MiB; -1 when unknown.
double statusMiB(const char* field);

// From here on the peak is measured anew (Linux: clear_refs 5).
void resetPeak();

// Milliseconds as the tables print them: two decimals below 10, else one.
QString ms(double value);

// The widths of a comparison table's first and third column: what is
// measured, and what it is measured against.
struct Columns {
    int what = 30;
    int against = 26;
};
// One line of a comparison table: what is measured and its milliseconds,
// what it is measured against and its milliseconds, and the ratio of the two.
// Without a base (0) the last three stay empty.
void report(QTextStream& out, const Columns& columns, const QString& what, double ms,
            const QString& against = {}, double base = 0);

} // namespace bench
