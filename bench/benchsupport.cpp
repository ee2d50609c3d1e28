/*
 * Supplies the benchmarks with a repeatable test picture, timing by median, readings of the
 * process's memory and aligned table lines. The timers run the work once uncounted, collect
 * milliseconds and pass them to median; report formats its figures with ms. The memory functions
 * rely on Linux's /proc.
 */
#include "bench/benchsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace bench {

QImage photoLikePicture(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    // A fixed seed makes the same picture on every run. It must not be 0, since the shifts and
    // XORs below would then yield 0 forever.
    quint32 state = 20240601;
    const auto noise = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The remainder is 0 to 24, so the grain lies between -12 and 12.
        return int(state % 25) - 12;
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double wave = std::sin(x / 310.0 + y / 520.0) * 60.0;
            // Red rises from left to right: at width 6000, x = 3000 gives 40 + 85 = 125 before the
            // grain.
            const int r = 40 + x * 170 / image.width() + noise();
            const int g = 60 + y * 150 / image.height() + int(wave / 2) + noise();
            const int b = 128 + int(wave) + noise();
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((i * 47) % 360, 160, 200, 180));
        painter.setPen(QPen(Qt::black, 3));
        // Centres are spread over 6000 x 4000 whatever the picture's size, so a smaller picture
        // loses those outside it. For i = 1 the centre is (977, 613) and the radii are 129 and 87.
        painter.drawEllipse(QPointF((i * 977) % 6000, (i * 613) % 4000), 120 + i * 9, 80 + i * 7);
    }
    // Painting has to end before the image is handed on.
    painter.end();
    return image;
}

// Takes a copy, so sorting leaves the caller's order alone. Needs at least one value; with an even
// count it returns the upper of the middle two, so 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeMs(int repetitions, const std::function<void()>& work) {
    work();
    std::vector<double> ms;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

std::vector<double> timeMsInTurn(int repetitions, const std::vector<std::function<void()>>& works) {
    for (const auto& work : works)
        work();
    std::vector<std::vector<double>> ms(works.size());
    // Rounds are the outer loop, so a slow spell of the machine is shared among the works instead
    // of falling on one.
    for (int i = 0; i < repetitions; ++i)
        for (std::size_t w = 0; w < works.size(); ++w) {
            QElapsedTimer clock;
            clock.start();
            works[w]();
            ms[w].push_back(clock.nsecsElapsed() / 1e6);
        }
    std::vector<double> medians;
    for (auto& values : ms)
        medians.push_back(median(std::move(values)));
    return medians;
}

double statusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, the old peak simply stays.
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QString ms(double value) {
    return QString::number(value, 'f', value < 10 ? 2 : 1);
}

void report(QTextStream& out, const Columns& columns, const QString& what, double ms,
            const QString& against, double base) {
    // bench::ms is qualified because the parameter ms hides the function. With 30 against 20 the
    // ratio reads 1.50; text longer than its column is not cut and shifts the rest.
    out << what.leftJustified(columns.what) << bench::ms(ms).rightJustified(10) << "  "
        << against.leftJustified(columns.against)
        << (base > 0 ? bench::ms(base) : QString()).rightJustified(10)
        << (base > 0 ? QString::number(ms / base, 'f', 2) : QString()).rightJustified(8)
        << Qt::endl;
}

} // namespace bench
