// Measures the workspace's blur and sharpen (filter types 3 and 5) on a
// 24-megapixel picture against the fastest recipe of OpenCV that gives the
// same bytes, side by side in one run, each on one thread. Two recipes:
//
//   filter2D of the 8-bit picture with the integer kernel and a replicated
//   border, into 16-bit integers (where every sum of the kernel fits them)
//   or into 32-bit float; then, in one pass (convertTo), the division by the
//   weight, truncated towards zero and limited to 0..255, as
//   round(s / w + 0.5 / w - 0.5) saturated to a byte: for a sum s = n w + j
//   (0 <= j < w) the value lies strictly between n - 0.5 and n + 0.5, at
//   least 0.5 / w from either, so it rounds to n, and a negative sum gives
//   0; then the border of one pixel copied back from the picture.
//
// Every recipe's result is compared with ours byte for byte before anything
// is timed; a type's anchor is the faster recipe among those whose bytes are
// the same (the 16-bit one where it qualifies). Ours and the anchor run in
// turn, round by round, so that a change of the machine's load falls on both.
//
//   filter_bench [--repetitions R] [--width W] [--height H]

#include "bench/benchoptions.h"
#include "bench/benchsupport.h"
#include "workspace/convolution.h"
#include "workspace/dibsection.h"
#include "workspace/imageprocessdib.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>
#include <vector>

using workspace::cDIBSection;
using workspace::cImageProcessDIB;

namespace {

QTextStream out(stdout);

// One of OpenCV's recipes: the depth of its work picture of sums.
struct Recipe {
    int depth;
    const char* name;
};
constexpr Recipe kRecipes[] = {{CV_16S, "16-bit sums"}, {CV_32F, "float sums"}};

// Whether every sum of the filter's kernel over bytes fits the recipe's work
// picture (16-bit integers saturate where float stays exact).
bool fits(const Recipe& recipe, const cImageProcessDIB& filter) {
    if (recipe.depth != CV_16S)
        return true;
    const int h = filter.FilterArraySize() / 2;
    long lowest = 0;
    long highest = 0;
    for (int iY = -h; iY <= h; ++iY)
        for (int iX = -h; iX <= h; ++iX) {
            const long term = long(filter.FilterValue(iX, iY)) * 255;
            (term < 0 ? lowest : highest) += term;
        }
    return lowest >= std::numeric_limits<short>::min() &&
           highest <= std::numeric_limits<short>::max();
}

// The recipe, into `result` (8-bit, 3 channels, the picture's size), with
// `sums` as its work picture; both are kept between runs.
void openCvFilter(const cv::Mat& picture, const cImageProcessDIB& filter, const Recipe& recipe,
                  cv::Mat& sums, cv::Mat& result) {
    const int size = filter.FilterArraySize();
    const int h = size / 2;
    cv::Mat kernel(size, size, CV_32F);
    // Row by row from the lowest scan line, which is the Mat's first row.
    for (int iY = -h; iY <= h; ++iY)
        for (int iX = -h; iX <= h; ++iX)
            kernel.at<float>(iY + h, iX + h) = float(filter.FilterValue(iX, iY));
    cv::filter2D(picture, sums, recipe.depth, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    const double w = filter.FilterWeight();
    sums.convertTo(result, CV_8U, 1.0 / w, 0.5 / w - 0.5);
    picture.rowRange(0, h).copyTo(result.rowRange(0, h));
    picture.rowRange(picture.rows - h, picture.rows)
        .copyTo(result.rowRange(picture.rows - h, picture.rows));
    picture.colRange(0, h).copyTo(result.colRange(0, h));
    picture.colRange(picture.cols - h, picture.cols)
        .copyTo(result.colRange(picture.cols - h, picture.cols));
}

// The process's processor time in milliseconds: next to the wall-clock time
// it shows whether a call ran on one thread.
double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Wall-clock and processor milliseconds of every timed call of one contender.
struct Times {
    std::vector<double> wall;
    std::vector<double> processor;
};

// Runs the contenders in turn, round by round: one round uncounted to warm
// the caches, then `rounds` rounds; each round starts with the next
// contender, so that none always runs right after the same other one.
std::vector<Times> inTurn(int rounds, const std::vector<std::function<void()>>& contenders) {
    std::vector<Times> times(contenders.size());
    for (const auto& work : contenders)
        work();
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            const std::size_t c = (std::size_t(round) + i) % contenders.size();
            QElapsedTimer clock;
            const double cpu = processorMs();
            clock.start();
            contenders[c]();
            times[c].wall.push_back(double(clock.nsecsElapsed()) / 1e6);
            times[c].processor.push_back(processorMs() - cpu);
        }
    return times;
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
        "Measures the workspace's blur and sharpen against OpenCV's bit-identical recipes."));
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
    const double conversion = double(clock.nsecsElapsed()) / 1e6;
    if (original.Width() != width)
        qFatal("cannot make the %d x %d picture", width, height);

    const double pictureMiB = double(original.BytesPerScanLine()) * height / (1 << 20);
    out << "Picture: " << width << " x " << height << " (" << QString::number(pictureMiB, 'f', 1)
        << " MiB as a 24-bit bitmap), made from the loader's QImage in " << bench::ms(conversion)
        << " ms\n"
        << "One thread each (OpenCV " << CV_VERSION << ", threads " << cv::getNumThreads() << "), "
        << repetitions << " rounds in turn, medians in ms\n\n";
    out << QStringLiteral("%1 %2 %3 %4 %5  %6\n")
               .arg(QStringLiteral("filter type"), -16)
               .arg(QStringLiteral("ours"), 9)
               .arg(QStringLiteral("OpenCV"), 9)
               .arg(QStringLiteral("ours / OpenCV"), 15)
               .arg(QStringLiteral("processor time: ours, OpenCV"), 30)
               .arg(QStringLiteral("OpenCV's recipe"))
        << QString(101, QLatin1Char('-')) << '\n';

    cDIBSection picture;
    cDIBSection buffer;
    if (!picture.Create(width, height) || !buffer.Create(width, height))
        qFatal("out of memory");
    double worstGrowth = 0;
    QStringList notes;
    for (const auto& [type, name] : {std::pair{3, "3, blur"}, std::pair{5, "5, sharpen"}}) {
        cImageProcessDIB filter;
        filter.setFilterType(type);
        picture.LoadPictureBlt(original);
        filter.ProcessImage(picture, buffer);

        // Every recipe that can hold the sums, compared with ours before
        // anything is timed; only those with the same bytes compete.
        std::vector<const Recipe*> same;
        std::vector<cv::Mat> sums(std::size(kRecipes));
        std::vector<cv::Mat> results(std::size(kRecipes));
        for (std::size_t r = 0; r < std::size(kRecipes); ++r) {
            const Recipe& recipe = kRecipes[r];
            if (!fits(recipe, filter)) {
                notes << QStringLiteral("Type %1, %2: the sums may not fit; not used.")
                             .arg(type)
                             .arg(QLatin1String(recipe.name));
                continue;
            }
            openCvFilter(asMat(original), filter, recipe, sums[r], results[r]);
            const auto [line, byte] = firstDifference(picture, results[r]);
            if (line >= 0) {
                notes << QStringLiteral("Type %1, %2: differs first at scan line %3, byte %4; "
                                        "not used.")
                             .arg(type)
                             .arg(QLatin1String(recipe.name))
                             .arg(line)
                             .arg(byte);
                continue;
            }
            same.push_back(&recipe);
        }
        if (same.empty()) {
            out << notes.join(QLatin1Char('\n')) << "\nType " << type
                << ": no recipe of OpenCV gives our bytes; nothing timed.\n";
            return 1;
        }

        // The buffer's pages are in memory now: what a further run adds is
        // memory of its own.
        bench::resetPeak();
        const double before = bench::statusMiB("VmRSS:");
        filter.ProcessImage(picture, buffer);
        worstGrowth = std::max(worstGrowth, bench::statusMiB("VmHWM:") - before);

        // Every further run of ours filters the last result: the work is the
        // same.
        std::vector<std::function<void()>> contenders{
            [&] { filter.ProcessImage(picture, buffer); }};
        for (const Recipe* recipe : same) {
            const std::size_t r = std::size_t(recipe - kRecipes);
            contenders.push_back([&, recipe, r] {
                openCvFilter(asMat(original), filter, *recipe, sums[r], results[r]);
            });
        }
        const std::vector<Times> times = inTurn(repetitions, contenders);
        std::size_t anchor = 1;
        for (std::size_t c = 2; c < times.size(); ++c)
            if (bench::median(times[c].wall) < bench::median(times[anchor].wall))
                anchor = c;
        for (std::size_t c = 1; c < times.size(); ++c)
            notes << QStringLiteral("Type %1, %2: same bytes, %3 ms, processor %4 ms%5.")
                         .arg(type)
                         .arg(QLatin1String(same[c - 1]->name))
                         .arg(bench::ms(bench::median(times[c].wall)))
                         .arg(bench::ms(bench::median(times[c].processor)))
                         .arg(c == anchor ? QStringLiteral(", the anchor") : QString());
        const double ours = bench::median(times[0].wall);
        const double theirs = bench::median(times[anchor].wall);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6  %7\n")
                   .arg(QString::fromLatin1(name), -16)
                   .arg(bench::ms(ours), 9)
                   .arg(bench::ms(theirs), 9)
                   .arg(QString::number(ours / theirs, 'f', 2), 15)
                   .arg(bench::ms(bench::median(times[0].processor)), 20)
                   .arg(bench::ms(bench::median(times[anchor].processor)), 9)
                   .arg(QLatin1String(same[anchor - 1]->name));
    }
    out << '\n'
        << notes.join(QLatin1Char('\n')) << '\n'
        << "Our convolution runs in "
        << workspace::detail::LineConvolver::name(workspace::detail::LineConvolver::best())
        << " code.\n"
        << "Memory of our run: the picture and the work buffer ("
        << QString::number(pictureMiB, 'f', 1) << " MiB each); the peak grew by "
        << QString::number(worstGrowth, 'f', 1)
        << " MiB during a run.\nGoal: ours / OpenCV at most 1.0 for types 3 and 5.\n";
    return 0;
}
