/*
 * Checks the line convolver byte by byte against a slow, plain calculation of the same result.
 * Each data row supplies a kernel and a divisor, which run with every code the processor supports,
 * over random source lines of many lengths. Guard bytes behind the output reveal writes past its
 * end. A second test pins down which kernels the convolver refuses to prepare.
 */
#include "workspace/convolution.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using workspace::detail::LineConvolver;

namespace {

// Holds size × size values; entry i * size + x applies to source line i and the pixel x places
// further on. The weight is the divisor and must not be 0 for definedByte.
struct Kernel {
    int size;
    std::vector<std::int32_t> values; // row-major from the lowest line
    std::int32_t weight;
};

// Source lines for one output line of `bytes` bytes under a kernel of
// `size`: random bytes with runs of 0 and 255, so that sums reach both ends
// of their range and beyond 255 × weight.
std::vector<std::vector<uchar>> sourceLines(int size, qsizetype bytes, std::mt19937& random) {
    auto lines = std::vector<std::vector<uchar>>(std::size_t(size));
    for (auto& line : lines) {
        // The kernel's last column reads 3 * (size - 1) bytes beyond the output position. For size
        // 3 and 10 output bytes a line has 16 bytes, and the last read is at 9 + 6 = 15.
        line.resize(std::size_t(bytes + 3 * (size - 1)));
        for (uchar& byte : line) {
            const int kind = int(random() % 4);
            // About a quarter of the bytes are forced to 0 and a quarter to 255; the others are
            // random.
            byte = kind == 0 ? 0 : kind == 1 ? 255 : uchar(random());
        }
    }
    return lines;
}

// One output byte as defined: the sum in 64 bits, divided truncating
// towards zero, limited to 0..255.
uchar definedByte(const Kernel& kernel, const std::vector<std::vector<uchar>>& lines, qsizetype b) {
    // Steps of 3 bytes stay within one colour channel. The division comes before the limiting:
    // with the sharpen kernel, a centre of 255 among zeros gives 3825 / 7 = 546, hence 255. A sum
    // of 107 under weight 12 gives 8, not the rounded 9.
    std::int64_t sum = 0;
    for (int i = 0; i < kernel.size; ++i)
        for (int x = 0; x < kernel.size; ++x)
            sum += std::int64_t(kernel.values[std::size_t(i * kernel.size + x)]) *
                   lines[std::size_t(i)][std::size_t(b + 3 * x)];
    return uchar(std::clamp<std::int64_t>(sum / kernel.weight, 0, 255));
}

std::vector<LineConvolver::Code> supportedCodes() {
    std::vector<LineConvolver::Code> codes{LineConvolver::Code::Baseline};
    // AVX2 code is added only after the check, since its instructions would crash a processor that
    // lacks them.
    if (LineConvolver::supported(LineConvolver::Code::Avx2))
        codes.push_back(LineConvolver::Code::Avx2);
    return codes;
}

} // namespace

class TestConvolution : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The processor decides which codes run; the baseline always does.
        qInfo("codes tested: baseline%s",
              LineConvolver::supported(LineConvolver::Code::Avx2) ? ", AVX2" : " only");
    }

    // Every machine code and every way of dividing against the definition,
    // for line lengths around every vector width (the loops' tails), with
    // the bytes after the line left alone.
    void everyCodeGivesTheDefinedBytes_data() {
        // The column names and types must match the QFETCH lines of the test below.
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("weight");
        const auto row = [](const char* name, int size, const QList<int>& values, int weight) {
            QTest::newRow(name) << size << values << weight;
        };
        // The values add up to the weight (8 + 4 = 12), so an area of one colour keeps its value.
        row("blur, divided by the high half of a product", 3, {1, 1, 1, 1, 4, 1, 1, 1, 1}, 12);
        row("sharpen, negative sums", 3, {-1, -1, -1, -1, 15, -1, -1, -1, -1}, 7);
        row("divisor 1, kernel doubled", 3, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1);
        // Dividing by -3 turns the signs round: a centre of 255 among zeros gives -2295 / -3 =
        // 765, limited to 255, while bright neighbours around a dark centre end at 0.
        row("negative divisor", 3, {0, 1, 0, 2, -9, 2, 0, 1, 0}, -3);
        row("divisor with no exact multiplier", 5,
            {1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 2, 12, 2, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1}, 44);
        // 255 × 129 is 32895, just past 32767, the largest signed 16-bit number.
        row("divisor past 16-bit limits", 3, {1, 1, 1, 1, 100, 1, 1, 1, 1}, 129);
        // The centre alone can contribute 1000 × 255 = 255000, far more than 16 bits hold.
        row("32-bit sums", 3, {300, -200, 7, 0, 1000, 0, -9, 2, 5}, 1003);
        QList<int> seven(49, 1);
        // Index 24 is the centre of a 7 by 7 kernel (3 × 7 + 3), as 40 is that of the 9 by 9 one
        // below.
        seven[24] = -20;
        row("size 7", 7, seven, 29);
        QList<int> nine(81, -1);
        nine[40] = 120;
        row("size 9", 9, nine, 40);
    }
    void everyCodeGivesTheDefinedBytes() {
        QFETCH(int, size);
        QFETCH(QList<int>, values);
        QFETCH(int, weight);
        const Kernel kernel{size, std::vector<std::int32_t>(values.begin(), values.end()), weight};
        // The seed depends only on the row, for example 3012 for size 3 and weight 12, so a
        // failure repeats with the same bytes. The baseline runs first, and its bytes are the same
        // with or without AVX2 after it.
        std::mt19937 random(unsigned(size * 1000 + weight));
        std::vector<qsizetype> lengths;
        for (qsizetype bytes = 1; bytes <= 140; ++bytes)
            lengths.push_back(bytes);
        // One long line joins the short ones: 3003 bytes are 93 full 32-byte vectors and a tail of
        // 27.
        lengths.push_back(3 * 1001);
        constexpr uchar guard = 0xA5;
        constexpr qsizetype guardBytes = 64;
        for (const LineConvolver::Code code : supportedCodes()) {
            const auto convolver = LineConvolver::prepare(size, kernel.values, weight, code);
            // A refused kernel gives nothing to call, so this check has to precede the call below.
            QVERIFY(convolver);
            for (const qsizetype bytes : lengths) {
                const auto lines = sourceLines(size, bytes, random);
                // These pointers lead into the buffers of lines, which must stay unchanged until
                // the convolver has run.
                std::vector<const uchar*> rows;
                for (const auto& line : lines)
                    rows.push_back(line.data());
                std::vector<uchar> out(std::size_t(bytes + guardBytes), guard);
                (*convolver)(rows.data(), out.data(), bytes);
                for (qsizetype b = 0; b < bytes + guardBytes; ++b) {
                    // Past the line's end the guard value is expected, and definedByte is not
                    // called there because it would read beyond the source lines. The first
                    // mismatch ends the test for this row.
                    const uchar expected = b < bytes ? definedByte(kernel, lines, b) : guard;
                    if (out[std::size_t(b)] != expected)
                        QFAIL(qPrintable(QStringLiteral("%1 code, %2 bytes: byte %3 is %4, not %5")
                                             .arg(QLatin1String(LineConvolver::name(code)))
                                             .arg(bytes)
                                             .arg(b)
                                             .arg(out[std::size_t(b)])
                                             .arg(expected)));
                }
            }
        }
    }

    // What the line-by-line convolution leaves to the checked walk.
    void kernelsLeftToTheCheckedWalk() {
        // With all bytes at 255 the sum would be 33554433 × 255 = 8556380415, while 32 signed bits
        // end at 2147483647.
        const std::vector<std::int32_t> large{1 << 24, 0, 0, 0, 1 << 24, 0, 0, 0, 1};
        QVERIFY(!LineConvolver::prepare(3, large, 1)); // sums may leave 32 bits
        const std::vector<std::int32_t> ones(9, 1);
        // The divisor's limit lies between 16383, accepted below, and 16384, refused with either
        // sign. Zero is refused as well, as it allows no division.
        QVERIFY(!LineConvolver::prepare(3, ones, 16384));
        QVERIFY(!LineConvolver::prepare(3, ones, -16384));
        QVERIFY(!LineConvolver::prepare(3, ones, 0));
        QVERIFY(LineConvolver::prepare(3, ones, 16383));
        QVERIFY(LineConvolver::prepare(3, ones, 9, LineConvolver::Code::Baseline));
    }
};

// Runs without an application object, so tests added here cannot rely on an event loop or on
// widgets.
QTEST_APPLESS_MAIN(TestConvolution)
#include "tst_convolution.moc"
