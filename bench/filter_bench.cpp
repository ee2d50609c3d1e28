// Measures the workspace's blur and sharpen (filter types 3 and 5) on a
// 24-megapixel picture against the fastest recipe of OpenCV that gives the
// same bytes, side by side in one run, each on one thread:
//
//   filter2D of the 8-bit picture into 32-bit float with the integer kernel
//   and a replicated border; then, in one pass (convertTo), the division by
//   the weight, truncated towards zero and limited to 0..255, as
//   round(s / w + 0.5 / w - 0.5) saturated to a byte: for a sum s = n w + j
//   (0 <= j < w) the value lies strictly between n - 0.5 and n + 0.5, at
//   least 0.5 / w from either, so it rounds to n, and a negative sum gives
//   0; then the border of one pixel copied back from the picture.
//
// Both results are compared byte for byte before anything is timed.
//
//   filter_bench [--repetitions R] [--width W] [--height H]

#include "bench/benchoptions.h"
#include "bench/benchsupport.h"
#include "workspace/dibsection.h"
#include "workspace/imageprocessdib.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <ctime>
#include <functional>

using workspace::cDIBSection;
using workspace::cImageProcessDIB;

namespace {

QTextStream out(stdout);

// The recipe, into `result` (8-bit, 3 channels, the picture's size), with
// `sums` as its float work picture; both are kept between runs.
void openCvFilter(const cv::Mat& picture, const cImageProcessDIB& filter, cv::Mat& sums,
                  cv::Mat& result) {
    const int size = filter.FilterArraySize();
    const int h = size / 2;
    cv::Mat kernel(size, size, CV_32F);
    // Row by row from the lowest scan line, which is the Mat's first row.
    for (int iY = -h; iY <= h; ++iY)
        for (int iX = -h; iX <= h; ++iX)
            kernel.at<float>(iY + h, iX + h) = float(filter.FilterValue(iX, iY));
    cv::filter2D(picture, sums, CV_32F, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    const double w = filter.FilterWeight();
    sums.convertTo(result, CV_8U, 1.0 / w, 0.5 / w - 0.5);
    picture.rowRange(0, h).copyTo(result.rowRange(0, h));
    picture.rowRange(picture.rows - h, picture.rows)
        .copyTo(result.rowRange(picture.rows - h, picture.rows));
    picture.colRange(0, h).copyTo(result.colRange(0, h));
    picture.colRange(picture.cols - h, picture.cols)
        .copyTo(result.colRange(picture.cols - h, picture.cols));
}

// Wall-clock milliseconds of one call (the median, as bench::timeMs) and the
// processor time of one call (the average over all calls): equal when the
// call runs on one thread.
std::pair<double, double> wallAndCpuMs(int repetitions, const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    const double wall = bench::timeMs(repetitions, work);
    const double cpu = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC / (repetitions + 1);
    return {wall, cpu};
}

// The bitmap's memory as a Mat (no copy; the line padding is its step).
cv::Mat asMat(cDIBSection& picture) {
    return cv::Mat(picture.Height(), picture.Width(), CV_8UC3, picture.DIBSectionBitsPtr(),
                   std::size_t(picture.BytesPerScanLine()));
}

// The first line and byte where two results differ; -1 when none does.
std::pair<int, int> firstDifference(cDIBSection& ours, const cv::Mat& theirs) {
    const cv::Mat mine = asMat(ours);
    for (int y = 0; y < mine.rows; ++y) {
        const uchar* a = mine.ptr<uchar>(y);
        const uchar* b = theirs.ptr<uchar>(y);
        for (int x = 0; x < mine.cols * 3; ++x)
            if (a[x] != b[x])
                return {y, x};
    }
    return {-1, -1};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int repetitions = 5;
    int width = 6000;
    int height = 4000;
    bench::Options options(QStringLiteral(
        "Measures the workspace's blur and sharpen against OpenCV's bit-identical recipe."));
    options.addRepetitions(repetitions);
    options.addNumber(QStringLiteral("width"), QStringLiteral("W"),
                      QStringLiteral("width of the picture in pixels"), width, 3);
    options.addNumber(QStringLiteral("height"), QStringLiteral("H"),
                      QStringLiteral("height of the picture in pixels"), height, 3);
    options.parse(app.arguments());
    cv::setNumThreads(1);

    const QImage photo = bench::photoLikePicture(QSize(width, height));
    cDIBSection original;
    QElapsedTimer clock;
    clock.start();
    original.CreateFromPicture(photo);
    const double conversion = clock.nsecsElapsed() / 1e6;
    if (original.Width() != width)
        qFatal("cannot make the %d x %d picture", width, height);

    const double pictureMiB = double(original.BytesPerScanLine()) * height / (1 << 20);
    out << "Picture: " << width << " x " << height << " (" << QString::number(pictureMiB, 'f', 1)
        << " MiB as a 24-bit bitmap), made from the loader's QImage in " << bench::ms(conversion)
        << " ms\n"
        << "One thread each (OpenCV " << CV_VERSION << ", threads " << cv::getNumThreads() << "), "
        << repetitions << " repetitions, medians in ms\n\n";
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("filter type"), -16)
               .arg(QStringLiteral("ours"), 9)
               .arg(QStringLiteral("OpenCV"), 9)
               .arg(QStringLiteral("ours / OpenCV"), 15)
               .arg(QStringLiteral("processor time: ours, OpenCV"), 30)
        << QString(83, QLatin1Char('-')) << '\n';

    cDIBSection picture;
    cDIBSection buffer;
    if (!picture.Create(width, height) || !buffer.Create(width, height))
        qFatal("out of memory");
    cv::Mat sums;
    cv::Mat result;
    double worstGrowth = 0;
    for (const auto& [type, name] : {std::pair{3, "3, blur"}, std::pair{5, "5, sharpen"}}) {
        cImageProcessDIB filter;
        filter.setFilterType(type);
        picture.LoadPictureBlt(original);
        openCvFilter(asMat(original), filter, sums, result);
        filter.ProcessImage(picture, buffer);
        const auto [line, byte] = firstDifference(picture, result);
        if (line >= 0) {
            out << "Type " << type << ": the results differ first at scan line " << line
                << ", byte " << byte << "; nothing timed.\n";
            return 1;
        }
        // The buffer's pages are in memory now: what a further run adds is
        // memory of its own.
        bench::resetPeak();
        const double before = bench::statusMiB("VmRSS:");
        filter.ProcessImage(picture, buffer);
        worstGrowth = std::max(worstGrowth, bench::statusMiB("VmHWM:") - before);
        // Every further run filters the last result: the work is the same.
        const auto [ours, oursCpu] =
            wallAndCpuMs(repetitions, [&] { filter.ProcessImage(picture, buffer); });
        const auto [theirs, theirsCpu] =
            wallAndCpuMs(repetitions, [&] { openCvFilter(asMat(original), filter, sums, result); });
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(QString::fromLatin1(name), -16)
                   .arg(bench::ms(ours), 9)
                   .arg(bench::ms(theirs), 9)
                   .arg(QString::number(ours / theirs, 'f', 2), 15)
                   .arg(bench::ms(oursCpu), 20)
                   .arg(bench::ms(theirsCpu), 9);
    }
    out << "\nBoth results byte for byte the same for both types.\n"
        << "Memory of our run: the picture and the work buffer ("
        << QString::number(pictureMiB, 'f', 1) << " MiB each); the peak grew by "
        << QString::number(worstGrowth, 'f', 1)
        << " MiB during a run.\nGoal: ours / OpenCV at most 1.0 for types 3 and 5.\n";
    return 0;
}
