/*
 * Compares an image filter class with slow, plain reimplementations of the same arithmetic. A test
 * configures a filter by type or by size, values and weight, runs ProcessImage on a picture with a
 * second bitmap as buffer, and compares the result with the reference, often byte for byte
 * including line padding. The references read one picture and write another, so already filtered
 * pixels never feed into later ones. Errors are caught through raisedBy and signals recorded by
 * EventLog, which must be attached before the run.
 */
#include "testpictures.h"
#include "workspace/imageprocessdib.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using workspace::cDIBSection;
using workspace::cImageProcessDIB;
namespace Err = workspace::Err;

namespace {

// A kernel as the filter types define it: size × size values, row by row
// from the lowest scan line (iY = -size/2), each row from the left.
struct Kernel {
    // The number of values must be size × size, since the reference convolution indexes them
    // without a check.
    int size = 3;
    std::vector<std::int32_t> values;
    std::int32_t weight = 1;
};

// Shared by type 1 and by the check of the kernel that unsharp masking leaves behind.
const std::vector<std::int32_t> ones3(9, 1);

// The kernels of types 1 to 6, written out from their table.
Kernel definedKernel(int type) {
    // In each of the six kernels the weight equals the sum of the values, for example 15 - 8 = 7
    // for type 5 and 16 + 8 × 2 + 12 = 44 for type 4. That is why a flat colour passes through
    // them unchanged. Types other than 1 to 5 all get the kernel of type 6.
    switch (type) {
    case 1:
        return {3, ones3, 9};
    case 2:
        return {5, std::vector<std::int32_t>(25, 1), 25};
    case 3:
        return {3, {1, 1, 1, 1, 4, 1, 1, 1, 1}, 12};
    case 4:
        return {
            5, {1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 2, 12, 2, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1}, 44};
    case 5:
        return {3, {-1, -1, -1, -1, 15, -1, -1, -1, -1}, 7};
    default:
        return {3, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1};
    }
}

// The convolution as defined, written plainly: column by column, scan line
// by scan line, channel by channel, the sum over iX (outer) and iY (inner)
// with every step checked against 32 bits, divided truncating towards zero
// and limited to 0..255; the border of size/2 pixels is left as it was.
// Nothing when a sum leaves 32 bits.
std::optional<cDIBSection> referenceConvolution(const cDIBSection& picture, const Kernel& kernel) {
    // Limits are held in 64 bits, so that a sum beyond 32 bits can be computed and then recognised
    // instead of overflowing in the test itself.
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // Starting from a copy keeps the border and the padding without further code. A picture
    // narrower or lower than the kernel has no inner pixel and comes back whole.
    cDIBSection result = copyOf(picture);
    const int h = kernel.size / 2;
    for (int c = h; c < picture.Width() - h; ++c)
        for (int y = h; y < picture.Height() - h; ++y) {
            Bgr out{};
            for (int k = 0; k < 3; ++k) {
                std::int64_t sum = 0;
                // The order of the two loops is part of the definition: positive and negative
                // terms may cancel in the end, yet a partial sum on the way can leave 32 bits, and
                // which one does depends on the order.
                for (int iX = -h; iX <= h; ++iX)
                    for (int iY = -h; iY <= h; ++iY) {
                        // Values are stored row by row, so in a 3 × 3 kernel iX = 1, iY = -1 is
                        // index 0 × 3 + 2 = 2. The byte is widened before multiplying, as 255
                        // times a 32-bit value may not fit 32 bits.
                        const std::int64_t term =
                            std::int64_t(pixelAt(picture, c + iX, y + iY)[std::size_t(k)]) *
                            kernel.values[std::size_t((iY + h) * kernel.size + iX + h)];
                        sum += term;
                        if (term < lowest || term > highest || sum < lowest || sum > highest)
                            return std::nullopt;
                    }
                // The weight must not be 0 here. As dividing by a whole number cannot enlarge the
                // sum, the only quotient out of range is the lowest 32-bit number divided by -1.
                const std::int64_t quotient = sum / kernel.weight;
                if (quotient > highest)
                    return std::nullopt;
                out[std::size_t(k)] = int(std::clamp<std::int64_t>(quotient, 0, 255));
            }
            setPixel(result, c, y, out);
        }
    return result;
}

// Types 9 to 11 written plainly.
cDIBSection referenceRank(const cDIBSection& picture, int type) {
    // The outermost pixels have no full set of neighbours and keep the copied values.
    cDIBSection result = copyOf(picture);
    for (int c = 1; c < picture.Width() - 1; ++c)
        for (int y = 1; y < picture.Height() - 1; ++y) {
            Bgr out{};
            for (int k = 0; k < 3; ++k) {
                // Nine values per channel, the pixel itself included. Each channel is handled
                // alone, so the result may combine bytes of different pixels.
                std::vector<int> around;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        around.push_back(pixelAt(picture, c + dx, y + dy)[std::size_t(k)]);
                int sum = 0;
                for (int v : around)
                    sum += v;
                // Type 9 takes the average, rounded down, type 10 the smallest value and type 11
                // the largest. A sum of 17 gives 17 / 9 = 1.
                out[std::size_t(k)] = type == 9 ? sum / 9
                                      : type == 10
                                          ? *std::min_element(around.begin(), around.end())
                                          : *std::max_element(around.begin(), around.end());
            }
            setPixel(result, c, y, out);
        }
    return result;
}

// Every pixel of `picture` through f(pixel byte, reference byte, channel).
cDIBSection mapped(const cDIBSection& picture, const cDIBSection& other,
                   const std::function<int(int, int, bool)>& f) {
    // The second picture must be at least as large as the first, because both are read at the same
    // position.
    cDIBSection result = copyOf(picture);
    for (int c = 0; c < picture.Width(); ++c)
        for (int y = 0; y < picture.Height(); ++y) {
            // The third argument passed to f tells whether the pixel has neighbours on all four
            // sides; it is the same for the three channels.
            const bool inner =
                c > 0 && y > 0 && c < picture.Width() - 1 && y < picture.Height() - 1;
            Bgr out{};
            for (std::size_t k = 0; k < 3; ++k)
                out[k] = f(pixelAt(picture, c, y)[k], pixelAt(other, c, y)[k], inner);
            setPixel(result, c, y, out);
        }
    return result;
}

// Reads the kernel back in the order in which Kernel stores it, the lowest iY first and iX running
// fastest, so both lists can be compared directly. A size of 5 gives offsets -2 to 2.
QList<std::int32_t> kernelOf(const cImageProcessDIB& filter) {
    QList<std::int32_t> values;
    const int h = filter.FilterArraySize() / 2;
    for (int iY = -h; iY <= h; ++iY)
        for (int iX = -h; iX <= h; ++iX)
            values << filter.FilterValue(iX, iY);
    return values;
}

// QCOMPARE needs the same type on both sides, and kernelOf returns a QList.
QList<std::int32_t> toList(const std::vector<std::int32_t>& values) {
    return QList<std::int32_t>(values.begin(), values.end());
}

// Runs `type` on `picture` with a fresh buffer of its size; the buffer ends
// holding the result too.
void run(cImageProcessDIB& filter, cDIBSection& picture, int type) {
    // A failed QVERIFY returns from this helper only; the failure is recorded and the calling test
    // goes on to its own checks.
    cDIBSection buffer;
    QVERIFY(buffer.Create(picture.Width(), picture.Height()));
    filter.setFilterType(type);
    QVERIFY(filter.ProcessImage(picture, buffer));
}

// Progress counts three per column, as a pixel has three bytes: columns 1 to 2 give 3 and 6. If
// last is below first, the list is empty.
QStringList progressList(int first, int last) {
    QStringList list;
    for (int c = first; c <= last; ++c)
        list << QStringLiteral("Progress %1").arg(3 * c);
    return list;
}

} // namespace

// Each test builds its own filter, since type, kernel and weight persist in the object from one
// call to the next.
class TestFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kernels_data() {
        QTest::addColumn<int>("type");
        for (int type = 1; type <= 6; ++type)
            QTest::addRow("type %d", type) << type;
    }
    void kernels() {
        QFETCH(int, type);
        cImageProcessDIB filter;
        filter.setFilterType(type);
        const Kernel expected = definedKernel(type);
        QCOMPARE(filter.FilterArraySize(), expected.size);
        QCOMPARE(kernelOf(filter), toList(expected.values));
        QCOMPARE(filter.FilterWeight(), expected.weight);
    }

    void reliefKernelAndTypesWithoutKernel() {
        cImageProcessDIB filter;
        // Type 8 must come first, because the loop below checks that its kernel survives the other
        // types. The -1 belongs to offset (-1, -1) and the 1 to (1, 1).
        filter.setFilterType(8);
        QCOMPARE(kernelOf(filter), QList<std::int32_t>({-1, 0, 0, 0, 0, 0, 0, 0, 1}));
        QCOMPARE(filter.FilterWeight(), 1);
        // 9 to 12 keep the kernel and size, and set the weight to 0.
        for (int type : {9, 10, 11, 12, 7}) {
            filter.setFilterType(type);
            QCOMPARE(filter.FilterArraySize(), 3);
            QCOMPARE(kernelOf(filter), QList<std::int32_t>({-1, 0, 0, 0, 0, 0, 0, 0, 1}));
            QCOMPARE(filter.FilterWeight(), 0);
        }
        // 13 keeps the weight too.
        filter.setFilterWeight(5);
        filter.setFilterType(13);
        QCOMPARE(filter.FilterWeight(), 5);
    }

    void sizeErrorsChangeNothing_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        const QString notOdd = QStringLiteral("Size must be an odd number");
        const QString invalid =
            QStringLiteral("Invalid size.  Size should be an odd number from 3 to 9");
        QTest::newRow("1") << 1 << Err::InvalidSize << invalid;
        // Evenness is decided before the range: 0 and -4 are out of range too but report the
        // odd-number error, while 1, 11 and -3 are odd and reach the range check.
        QTest::newRow("2") << 2 << Err::SizeNotOdd << notOdd;
        QTest::newRow("0") << 0 << Err::SizeNotOdd << notOdd;
        QTest::newRow("-4") << -4 << Err::SizeNotOdd << notOdd;
        QTest::newRow("11") << 11 << Err::InvalidSize << invalid;
        QTest::newRow("-3") << -3 << Err::InvalidSize << invalid;
    }
    void sizeErrorsChangeNothing() {
        QFETCH(int, size);
        QFETCH(int, number);
        QFETCH(QString, description);
        cImageProcessDIB filter;
        // Type 4 gives a state that no default would match, size 5 and weight 44, so a partial
        // change by the failed call would show.
        filter.setFilterType(4);
        const QList<std::int32_t> before = kernelOf(filter);
        const auto error = raisedBy([&] { filter.setFilterArraySize(size); });
        QCOMPARE(error.number(), number);
        QCOMPARE(error.description(), description);
        QCOMPARE(error.source(), QStringLiteral("Vadud.cImageProcess"));
        QCOMPARE(filter.FilterArraySize(), 5);
        QCOMPARE(kernelOf(filter), before);
        QCOMPARE(filter.FilterWeight(), 44);
    }

    void invalidTypeKeepsTheType() {
        cImageProcessDIB filter;
        // Type 12 runs nothing, so the false result and the empty log further down show that the
        // refused types were not stored.
        filter.setFilterType(12);
        for (int type : {0, 14, -1}) {
            const auto error = raisedBy([&] { filter.setFilterType(type); });
            // The error number is shared with a wrong kernel size; only the description tells the
            // two apart.
            QCOMPARE(error.number(), Err::InvalidSize);
            QCOMPARE(error.description(), QStringLiteral("Invalid filter types."));
            QCOMPARE(error.source(), QStringLiteral("Vadud.cImageProcess"));
        }
        // Still type 12: nothing runs, no events.
        cDIBSection picture = flatPicture(4, 4, {1, 2, 3});
        cDIBSection buffer = flatPicture(4, 4, {0, 0, 0});
        EventLog events(filter);
        QVERIFY(!filter.ProcessImage(picture, buffer));
        QVERIFY(events.entries.isEmpty());
        QCOMPARE(pixelAt(picture, 1, 1), Bgr({1, 2, 3}));
    }

    void kernelValuesOutsideTheKernel() {
        cImageProcessDIB filter;
        // No kernel before a size was set.
        QCOMPARE(raisedBy([&] { filter.FilterValue(0, 0); }).number(), Err::SubscriptOutOfRange);
        filter.setFilterArraySize(5);
        filter.setFilterValue(-2, 2, 7);
        QCOMPARE(filter.FilterValue(-2, 2), 7);
        // The mirrored position is still 0, which shows that iX and iY are not swapped and that a
        // new kernel starts with zeros.
        QCOMPARE(filter.FilterValue(2, -2), 0);
        // Each offset needs its own check. With size 5, (3, 0) would give index 2 × 5 + 5 = 15,
        // well inside the 25 values but belonging to another row.
        for (const auto& punkt : {std::pair{3, 0}, std::pair{0, -3}, std::pair{-3, 3}}) {
            const int x = punkt.first, y = punkt.second;
            QCOMPARE(raisedBy([&] { filter.FilterValue(x, y); }).number(),
                     Err::SubscriptOutOfRange);
            QCOMPARE(raisedBy([&] { filter.setFilterValue(x, y, 1); }).number(),
                     Err::SubscriptOutOfRange);
        }
        // Setting a value leaves the weight alone.
        filter.setFilterWeight(3);
        filter.setFilterValue(0, 0, 9);
        QCOMPARE(filter.FilterWeight(), 3);
    }

    // Types 1 to 6 against the plain column-by-column convolution, byte for
    // byte with the padding, on pictures with noise, hard edges and
    // saturated areas (sums below 0 and above 255 × weight, every border),
    // wide and narrow, with every amount of line padding.
    void definedTypesMatchTheReference_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The small sizes probe the border rule: 6 × 5 leaves a 5 × 5 kernel two inner pixels, 3 ×
        // 3 leaves it none, and 1 × 9 has no inner pixel for either kernel size.
        for (int type = 1; type <= 6; ++type)
            for (auto [w, h] : {std::pair{61, 47}, std::pair{30, 22}, std::pair{6, 5},
                                std::pair{5, 6}, std::pair{3, 3}, std::pair{1, 9}})
                QTest::addRow("type %d, %d x %d", type, w, h) << type << w << h;
    }
    void definedTypesMatchTheReference() {
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(int, height);
        const cDIBSection original = testPicture(width, height, unsigned(type * 1000 + width));
        const auto expected = referenceConvolution(original, definedKernel(type));
        // These kernels cannot overflow, the largest product being 15 × 255 = 3825, so a missing
        // reference would mean an error in the test's own kernel table.
        QVERIFY(expected);
        cDIBSection picture = copyOf(original);
        // The 9s are leftovers that the run must replace, border included, for the comparison at
        // the end to hold.
        cDIBSection buffer = flatPicture(width, height, {9, 9, 9});
        cImageProcessDIB filter;
        filter.setFilterType(type);
        QVERIFY(filter.ProcessImage(picture, buffer));
        QCOMPARE(allBytes(picture), allBytes(*expected));
        // The buffer holds the result too (its own padding untouched).
        for (int y = 0; y < height; ++y)
            for (int c = 0; c < width; ++c)
                QCOMPARE(pixelAt(buffer, c, y), pixelAt(picture, c, y));
    }

    // User kernels of every size with divisors of either sign, small and
    // large: those whose sums fit 16 bits, those that need 32, divisors at
    // and past the end of the fast division, and kernels whose sums may leave
    // 32 bits (an overflow error exactly when the reference overflows).
    void userKernelsMatchTheReference() {
        // The fixed seed repeats the same kernels on each run, so the round number in a failure
        // message is enough to find the case again.
        std::mt19937 random(2024);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const int weights[] = {1, -1, 7, -12, 255, 16383, -16383, 16384, -40000, 1 << 30};
        const int spans[] = {2, 20, 128, 3000, 1 << 22};
        int overflows = 0;
        // Size and span change every round and the base weight every five rounds, so sizes 3, 5, 7
        // and 9 meet every span. Round 7, for instance, has size 9, span up to 128 and base weight
        // -1.
        for (int round = 0; round < 60; ++round) {
            Kernel kernel;
            kernel.size = 3 + 2 * (round % 4);
            const int span = spans[round % 5];
            for (int i = 0; i < kernel.size * kernel.size; ++i)
                kernel.values.push_back(pick(-span, span));
            // A multiple of the largest weight past int's range stays at the
            // largest divisor there is.
            const int factor = round % 3 == 0 ? 1 : pick(1, 3);
            // 1 << 30 times 2 or 3 exceeds the int range and becomes 2147483647. Neither the
            // weights nor the factors contain 0, so division by zero cannot disturb the
            // comparison.
            kernel.weight = int(std::clamp<std::int64_t>(
                std::int64_t(weights[(round / 5) % 10]) * factor,
                std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()));
            const cDIBSection original = testPicture(23, 19, unsigned(round));
            cDIBSection picture = copyOf(original);
            cDIBSection buffer = flatPicture(23, 19, {0, 0, 0});
            cImageProcessDIB filter;
            // The size has to be set before the values, since without one there is no kernel to
            // write to.
            filter.setFilterArraySize(kernel.size);
            const int h = kernel.size / 2;
            for (int iY = -h; iY <= h; ++iY)
                for (int iX = -h; iX <= h; ++iX)
                    filter.setFilterValue(
                        iX, iY, kernel.values[std::size_t((iY + h) * kernel.size + iX + h)]);
            filter.setFilterWeight(kernel.weight);
            filter.setFilterType(13);
            // The reference decides which branch applies. Only the span of 1 << 22 can overflow:
            // one product reaches about 1.07 billion, so three large ones of the same sign leave
            // 32 bits.
            const auto expected = referenceConvolution(original, kernel);
            const QByteArray context = QByteArray::number(round);
            if (expected) {
                QVERIFY2(filter.ProcessImage(picture, buffer), context);
                QVERIFY2(allBytes(picture) == allBytes(*expected), context);
            } else {
                ++overflows;
                EventLog events(filter);
                QVERIFY2(raisedBy([&] { filter.ProcessImage(picture, buffer); }).number() ==
                             Err::Overflow,
                         context);
                // After an overflow the picture must be untouched down to its padding, even if the
                // failing pixel came late in the run, and no completion may be reported.
                QVERIFY2(allBytes(picture) == allBytes(original), context);
                QVERIFY2(!events.withoutTimes().contains(QStringLiteral("Complete")), context);
            }
        }
        // Without this check the error branch could silently stop being tested if the random
        // kernels changed.
        QVERIFY(overflows > 0); // the checked path met real overflows
    }

    // Every sum a pixel can have under a kernel of centre ±1 and right
    // neighbour `factor`, divided by divisors of either sign: all of 1 to 64,
    // and larger ones up to the last the line-by-line division takes and past
    // it. The picture pairs each byte a with each b so that the sums
    // a + factor × b run through the whole range.
    void divisionIsExact_data() {
        QTest::addColumn<int>("centre");
        QTest::addColumn<int>("factor");
        QTest::newRow("16-bit sums") << 1 << 64;
        QTest::newRow("16-bit sums, negative centre") << -1 << 64;
        QTest::newRow("32-bit sums") << 1 << 256;
    }
    void divisionIsExact() {
        QFETCH(int, centre);
        QFETCH(int, factor);
        // The largest sum with a centre of 1: 255 + 64 × 255 = 16575, or 65535 with a factor of
        // 256.
        const int highest = 255 + factor * 255;
        const int width = 258;
        const int pairs = highest + 1;
        // Each inner line holds 256 pixels, that is 128 pairs. For 16576 pairs the rounded-up
        // division gives 130 lines, plus 2 for the border.
        const int height = 2 + (2 * pairs + width - 3) / (width - 2);
        cDIBSection picture = flatPicture(width, height, {0, 0, 0});
        int pair = 0;
        for (int y = 1; y < height - 1; ++y)
            for (int c = 1; c + 1 < width - 1; c += 2, ++pair) {
                // Pairs left over at the end of the last line repeat the highest sum. With factor
                // 64, s = 1000 splits into b = 15 and a = 40, and s = 16575 into b = 255 and a =
                // 255, so both always fit a byte.
                const int s = std::min(pair, highest);
                const int b = std::min(s / factor, 255);
                const int a = s - factor * b;
                setPixel(picture, c, y, {a, a, a});
                setPixel(picture, c + 1, y, {b, b, b});
            }
        QList<int> weights;
        // Positive and negative divisors alternate, as truncation towards zero must hold for both:
        // with a negative centre, -40 / -7 gives 5.
        for (int w = 1; w <= 64; ++w)
            weights << w << -w;
        weights << 255 << 1000 << 4097 << 16381 << 16383 << -16383 << 16384 << 70000;
        for (const int weight : weights) {
            cImageProcessDIB filter;
            filter.setFilterArraySize(3);
            // Only two values are set, as the other seven are 0 in a new kernel. Offset (1, 0) is
            // the neighbour to the right.
            filter.setFilterValue(0, 0, centre);
            filter.setFilterValue(1, 0, factor);
            filter.setFilterWeight(weight);
            filter.setFilterType(13);
            cDIBSection result = copyOf(picture);
            cDIBSection buffer = flatPicture(width, height, {0, 0, 0});
            QVERIFY(filter.ProcessImage(result, buffer));
            // Every inner pixel is checked, not just the first of each pair, so sums made from b
            // and the next pair's a are covered as well.
            for (int y = 1; y < height - 1; ++y)
                for (int c = 1; c < width - 1; ++c) {
                    const int sum =
                        centre * pixelAt(picture, c, y)[0] + factor * pixelAt(picture, c + 1, y)[0];
                    const int expected = std::clamp(sum / weight, 0, 255);
                    // One channel is enough, because the three bytes of each pixel were set equal.
                    // QFAIL leaves the test at the first wrong quotient.
                    if (pixelAt(result, c, y)[0] != expected)
                        QFAIL(qPrintable(QStringLiteral("%1 / %2 gave %3, not %4")
                                             .arg(sum)
                                             .arg(weight)
                                             .arg(pixelAt(result, c, y)[0])
                                             .arg(expected)));
                }
        }
    }

    // The largest negative sum divided by -1 is the one quotient outside
    // 32 bits.
    void quotientOverflow() {
        cImageProcessDIB filter;
        filter.setFilterArraySize(3);
        // The blue value 1 makes the sum exactly the lowest 32-bit number, which is still valid,
        // so the error can only come from the division. The picture must stay as it was.
        filter.setFilterValue(0, 0, std::numeric_limits<std::int32_t>::min());
        filter.setFilterWeight(-1);
        filter.setFilterType(13);
        cDIBSection picture = flatPicture(3, 3, {1, 0, 0});
        cDIBSection buffer = flatPicture(3, 3, {0, 0, 0});
        QCOMPARE(raisedBy([&] { filter.ProcessImage(picture, buffer); }).number(), Err::Overflow);
        QCOMPARE(pixelAt(picture, 1, 1), Bgr({1, 0, 0}));
    }

    void rankFiltersMatchTheReference() {
        for (int type : {9, 10, 11}) {
            // The comparison includes border and padding, which the reference takes over from the
            // original.
            const cDIBSection original = testPicture(40, 31, unsigned(type));
            cDIBSection picture = copyOf(original);
            cImageProcessDIB filter;
            run(filter, picture, type);
            QVERIFY2(allBytes(picture) == allBytes(referenceRank(original, type)),
                     QByteArray::number(type));
        }
    }

    // Unsharp masking: twice the picture minus its box blur, limited; the
    // border stays. Afterwards the type is 7 with weight 0 and the box kernel.
    void unsharpMask() {
        const cDIBSection original = testPicture(33, 21, 7);
        // On the border the blurred copy equals the original, so 2p - p = p and the formula needs
        // no special case there.
        const auto blurred = referenceConvolution(original, definedKernel(1));
        QVERIFY(blurred);
        cDIBSection picture = copyOf(original);
        cImageProcessDIB filter;
        run(filter, picture, 7);
        const cDIBSection expected = mapped(original, *blurred, [](int p, int blur, bool) {
            return std::clamp(2 * p - blur, 0, 255);
        });
        QCOMPARE(allBytes(picture), allBytes(expected));
        // Selecting type 7 alone leaves the kernel as it was; these checks describe the filter
        // after a run, which puts the box kernel in place but ends with the weight at 0.
        QCOMPARE(filter.FilterWeight(), 0);
        QCOMPARE(filter.FilterArraySize(), 3);
        QCOMPARE(kernelOf(filter), toList(ones3));
    }

    // Relief: the upper right minus the lower left neighbour, limited, plus
    // 127 and limited again; the border gets 127 added, limited to 255.
    void relief() {
        const cDIBSection original = testPicture(33, 21, 8);
        cDIBSection picture = copyOf(original);
        cImageProcessDIB filter;
        run(filter, picture, 8);
        cDIBSection expected = copyOf(original);
        for (int c = 0; c < 33; ++c)
            for (int y = 0; y < 21; ++y) {
                const bool inner = c > 0 && y > 0 && c < 32 && y < 20;
                Bgr out{};
                for (std::size_t k = 0; k < 3; ++k) {
                    // Limiting comes before adding: a difference of -60 becomes 0 and then 127,
                    // and 150 becomes 277 and then 255. No result is therefore below 127, the
                    // border included.
                    const int difference = inner ? pixelAt(original, c + 1, y + 1)[k] -
                                                       pixelAt(original, c - 1, y - 1)[k]
                                                 : pixelAt(original, c, y)[k];
                    out[k] = std::min(std::clamp(difference, 0, 255) + 127, 255);
                }
                setPixel(expected, c, y, out);
            }
        QCOMPARE(allBytes(picture), allBytes(expected));
    }

    void flatColourStaysFlat() {
        for (int type : {1, 2, 3, 4, 5, 6, 9, 10, 11}) {
            cDIBSection picture = flatPicture(9, 8, {10, 128, 250});
            const QByteArray before = allBytes(picture);
            cImageProcessDIB filter;
            // For types 1 to 6 the sum is the colour times the weight and divides without
            // remainder; for 9 to 11 the average, smallest and largest of equal values are the
            // value itself.
            run(filter, picture, type);
            QVERIFY2(allBytes(picture) == before, QByteArray::number(type));
        }
        cDIBSection picture = flatPicture(9, 8, {10, 128, 250});
        cImageProcessDIB filter;
        run(filter, picture, 8);
        // Equal neighbours differ by 0, which leaves 127. On the border 127 is added to the
        // colour: 10 gives 137, 128 gives exactly 255 and 250 is limited to 255.
        QCOMPARE(pixelAt(picture, 4, 4), Bgr({127, 127, 127}));
        QCOMPARE(pixelAt(picture, 0, 4), Bgr({137, 255, 255}));
        QCOMPARE(pixelAt(picture, 8, 7), Bgr({137, 255, 255}));
    }

    void blurOnThreeByThreeChangesOnlyTheCentre() {
        cDIBSection picture = testPicture(3, 3, 5);
        const cDIBSection original = copyOf(picture);
        cImageProcessDIB filter;
        run(filter, picture, 3);
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < 3; ++y)
                if (c != 1 || y != 1)
                    QCOMPARE(pixelAt(picture, c, y), pixelAt(original, c, y));
        Bgr centre{};
        for (std::size_t k = 0; k < 3; ++k) {
            // The centre counts four times in this kernel: three times here and once more in the
            // loop over all nine pixels, which matches the weight of 12.
            int sum = 3 * pixelAt(original, 1, 1)[k];
            for (int c = 0; c < 3; ++c)
                for (int y = 0; y < 3; ++y)
                    sum += pixelAt(original, c, y)[k];
            centre[k] = sum / 12;
        }
        QCOMPARE(pixelAt(picture, 1, 1), centre);
    }

    void sharpenSaturates() {
        cDIBSection picture = flatPicture(5, 5, {0, 0, 0});
        setPixel(picture, 2, 2, {255, 255, 255});
        cImageProcessDIB filter;
        run(filter, picture, 5);
        // 15 × 255 / 7 = 546, stored as 255; its black neighbours go below 0.
        QCOMPARE(pixelAt(picture, 2, 2), Bgr({255, 255, 255}));
        // A neighbour of the white pixel gets -255 / 7 = -36, limited to 0.
        QCOMPARE(pixelAt(picture, 1, 2), Bgr({0, 0, 0}));
        QCOMPARE(pixelAt(picture, 3, 3), Bgr({0, 0, 0}));
    }

    void events_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("expected");
        // Inside this function the lambda hides the helper of the same name. The maximum announced
        // is 3 × (width - 1 - size / 2), so type 4 on 150 columns gives 3 × 147.
        const auto run = [](int max, QStringList progress) {
            return QStringList{QStringLiteral("InitProgress %1").arg(max)}
                   << progress << QStringLiteral("Complete");
        };
        QTest::newRow("5 x 5, type 3")
            << 3 << 5 << 5
            << run(9, {QStringLiteral("Progress 3"), QStringLiteral("Progress 6"),
                       QStringLiteral("Progress 9")});
        QTest::newRow("2 x 2") << 3 << 2 << 2 << run(0, {});
        // The formula is not limited at 0: one column gives 3 × -1 = -3. A picture without inner
        // pixels still reports its start and its completion, with no progress between them.
        QTest::newRow("1 x 1") << 3 << 1 << 1 << run(-3, {});
        // A 5 × 5 kernel starts at column 2, so the first progress value is already 6, and here it
        // is also the last.
        QTest::newRow("5 x 5, type 4") << 4 << 5 << 5 << run(6, {QStringLiteral("Progress 6")});
        QTest::newRow("wide and tall, type 4")
            << 4 << 150 << 700 << run(3 * 147, progressList(2, 147));
        QTest::newRow("rank, 4 x 3") << 10 << 4 << 3 << run(6, progressList(1, 2));
        QTest::newRow("rank, tall") << 9 << 30 << 500 << run(3 * 28, progressList(1, 28));
        QTest::newRow("relief") << 8 << 4 << 4 << run(6, progressList(1, 2));
        QTest::newRow("unsharp") << 7 << 4 << 4 << run(6, progressList(1, 2));
    }
    void events() {
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QStringList, expected);
        cDIBSection picture = testPicture(width, height, 3);
        cImageProcessDIB filter;
        // The log must be listening before the run, as the events are sent while ProcessImage
        // works.
        EventLog events(filter);
        QElapsedTimer clock;
        clock.start();
        run(filter, picture, type);
        const qint64 measured = clock.elapsed();
        QCOMPARE(events.withoutTimes(), expected);
        // The run's time in milliseconds: never more than the test saw.
        bool ok = false;
        // The last entry is the completion with its time after the space; withoutTimes drops that
        // number, so it is checked here on its own.
        const int elapsed = events.entries.last().section(QLatin1Char(' '), 1).toInt(&ok);
        QVERIFY(ok);
        QVERIFY2(
            elapsed >= 0 && elapsed <= measured,
            qPrintable(QStringLiteral("%1 ms reported, %2 ms seen").arg(elapsed).arg(measured)));
    }

    void typeTwelveAndNoTypeDoNothing() {
        cDIBSection picture = testPicture(6, 6, 1);
        const QByteArray before = allBytes(picture);
        cDIBSection buffer = flatPicture(6, 6, {0, 0, 0});
        cImageProcessDIB filter;
        EventLog events(filter);
        // A filter whose type was never set behaves like type 12: it returns false and sends no
        // events.
        QVERIFY(!filter.ProcessImage(picture, buffer));
        filter.setFilterType(12);
        QVERIFY(!filter.ProcessImage(picture, buffer));
        QVERIFY(events.entries.isEmpty());
        QCOMPARE(allBytes(picture), before);
    }

    void userKernelBlackAndDivisionByZero() {
        cImageProcessDIB filter;
        filter.setFilterArraySize(3);
        filter.setFilterWeight(1);
        filter.setFilterType(13);
        cDIBSection picture = flatPicture(4, 4, {200, 100, 50});
        cDIBSection buffer = flatPicture(4, 4, {0, 0, 0});
        // A kernel of zeros divided by 1 turns the inner pixels black, while the border keeps its
        // colour.
        QVERIFY(filter.ProcessImage(picture, buffer));
        QCOMPARE(pixelAt(picture, 1, 2), Bgr({0, 0, 0}));
        QCOMPARE(pixelAt(picture, 0, 2), Bgr({200, 100, 50}));

        // A weight of 0 is accepted when set and fails only once a pixel has to be divided, before
        // the picture changes.
        filter.setFilterWeight(0);
        cDIBSection fresh = flatPicture(4, 4, {200, 100, 50});
        EventLog events(filter);
        const auto error = raisedBy([&] { filter.ProcessImage(fresh, buffer); });
        QCOMPARE(error.number(), Err::DivisionByZero);
        QCOMPARE(error.description(), QStringLiteral("Division by zero"));
        QCOMPARE(error.source(), QStringLiteral("Vadud.cImageProcess"));
        QCOMPARE(pixelAt(fresh, 1, 2), Bgr({200, 100, 50}));
        QVERIFY(!events.withoutTimes().contains(QStringLiteral("Complete")));
        // Without an inner pixel nothing is divided.
        cDIBSection small = flatPicture(2, 2, {1, 1, 1});
        // A 2 × 2 picture is all border, so the same filter with weight 0 succeeds. The 4 × 4
        // buffer is larger than needed, which is allowed.
        QVERIFY(filter.ProcessImage(small, buffer));
    }

    void userKernelWithoutSize() {
        cImageProcessDIB filter;
        // The weight is set so that the missing kernel is the only thing left to fail.
        filter.setFilterWeight(1);
        filter.setFilterType(13);
        cDIBSection picture = flatPicture(3, 3, {1, 1, 1});
        cDIBSection buffer = flatPicture(3, 3, {0, 0, 0});
        QCOMPARE(raisedBy([&] { filter.ProcessImage(picture, buffer); }).number(),
                 Err::SubscriptOutOfRange);
    }

    // A buffer smaller than the picture, or one without memory: the
    // subscript error before anything is touched or reported.
    void bufferTooSmall() {
        // Too narrow, too low and without memory. The result of Create is not checked, because it
        // fails for 0 × 0 on purpose.
        for (auto [w, h] : {std::pair{7, 8}, std::pair{8, 7}, std::pair{0, 0}}) {
            cDIBSection picture = testPicture(8, 8, 2);
            const QByteArray before = allBytes(picture);
            cDIBSection buffer;
            buffer.Create(w, h);
            for (int type : {3, 7, 8, 9}) {
                cImageProcessDIB filter;
                filter.setFilterType(type);
                EventLog events(filter);
                const auto error = raisedBy([&] { filter.ProcessImage(picture, buffer); });
                QCOMPARE(error.number(), Err::SubscriptOutOfRange);
                QCOMPARE(error.source(), QStringLiteral("Vadud.cImageProcess"));
                QVERIFY(events.entries.isEmpty());
                QCOMPARE(allBytes(picture), before);
                // Still the type it was: 7 did not turn into the box blur.
                QCOMPARE(filter.FilterWeight(), type == 3 ? 12 : type == 8 ? 1 : 0);
            }
        }
    }

    // A larger buffer serves as well: it is addressed line by line like the
    // picture.
    void largerBuffer() {
        const cDIBSection original = testPicture(9, 7, 4);
        cDIBSection picture = copyOf(original);
        // Lines of this buffer are 36 bytes long and those of the picture 28, so copying both as
        // one block would shift every line after the first.
        cDIBSection buffer = flatPicture(12, 10, {0, 0, 0});
        cImageProcessDIB filter;
        filter.setFilterType(5);
        QVERIFY(filter.ProcessImage(picture, buffer));
        QCOMPARE(allBytes(picture), allBytes(*referenceConvolution(original, definedKernel(5))));
    }

    // Runs repeat on their own result.
    void runsAccumulate() {
        const cDIBSection original = testPicture(20, 20, 9);
        cDIBSection picture = copyOf(original);
        cImageProcessDIB filter;
        run(filter, picture, 5);
        run(filter, picture, 5);
        // The second reference works on the limited bytes of the first, not on its raw sums, just
        // as the second run only sees what the first one stored.
        const auto once = referenceConvolution(original, definedKernel(5));
        QCOMPARE(allBytes(picture), allBytes(*referenceConvolution(*once, definedKernel(5))));
    }
};

// No window or clipboard is needed here, so the main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestFilter)
#include "tst_filter.moc"
