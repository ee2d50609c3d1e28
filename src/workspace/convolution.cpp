#include "workspace/convolution.h"

#include <algorithm>
#include <array>
#include <limits>

namespace workspace::detail {

namespace {

// Division and limit of one sum. The kernel was negated for a negative
// divisor, so the divisor d here is positive and the reciprocal is 1 / d.
// For a sum s >= 0 the true quotient floor(s / d) lies in
// [(s + 0.5) / d - (1 - 0.5 / d), (s + 0.5) / d - 0.5 / d]; single precision
// misses (s + 0.5) / d by less than 256 × 2^-23 = 2^-15 below 256, which is
// less than 0.5 / d for d < 2^14, so truncating it gives the quotient exactly.
// A negative sum gives a negative value, limited to 0 as the quotient would be.
inline uchar divideAndLimit(float sum, float reciprocal) {
    float q = (sum + 0.5f) * reciprocal;
    q = q < 0.0f ? 0.0f : q;
    q = q > 255.0f ? 255.0f : q;
    return uchar(int(q));
}

// The inner loop with the kernel size known, so the compiler unrolls the
// kernel and runs the line in vector registers.
template <int N, typename Acc>
void convolveLine(const uchar* const* rows, uchar* __restrict out, qsizetype bytes,
                  const Acc* values, float reciprocal) {
    std::array<const uchar*, N> r;
    std::copy_n(rows, N, r.begin());
    std::array<Acc, N * N> k;
    std::copy_n(values, N * N, k.begin());
    for (qsizetype b = 0; b < bytes; ++b) {
        Acc sum = 0;
        for (int i = 0; i < N; ++i)
            for (int x = 0; x < N; ++x)
                sum = Acc(sum + Acc(k[i * N + x] * Acc(r[i][b + 3 * x])));
        out[b] = divideAndLimit(float(sum), reciprocal);
    }
}

template <typename Acc>
void convolveLineSized(int size, const uchar* const* rows, uchar* out, qsizetype bytes,
                       const Acc* values, float reciprocal) {
    switch (size) {
    case 3:
        return convolveLine<3>(rows, out, bytes, values, reciprocal);
    case 5:
        return convolveLine<5>(rows, out, bytes, values, reciprocal);
    case 7:
        return convolveLine<7>(rows, out, bytes, values, reciprocal);
    default:
        return convolveLine<9>(rows, out, bytes, values, reciprocal);
    }
}

} // namespace

std::optional<LineConvolver>
LineConvolver::prepare(int size, const std::vector<std::int32_t>& values, std::int32_t weight) {
    constexpr std::int32_t largestDivisor = (1 << 14) - 1;
    if (size < 3 || size > 9 || size % 2 == 0 || values.size() != std::size_t(size * size) ||
        weight == 0 || weight < -largestDivisor || weight > largestDivisor)
        return std::nullopt;
    const int sign = weight < 0 ? -1 : 1;
    // Every partial sum lies between the sums of the negative and of the
    // positive values times 255, whatever the order of the terms.
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    for (const std::int32_t v : values) {
        const std::int64_t term = std::int64_t(sign) * v * 255;
        (term < 0 ? lowest : highest) += term;
    }
    if (lowest <= std::numeric_limits<std::int32_t>::min() ||
        highest > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;

    LineConvolver convolver;
    convolver.m_size = size;
    convolver.m_reciprocal = 1.0f / float(sign * weight);
    convolver.m_narrow = lowest >= std::numeric_limits<std::int16_t>::min() &&
                         highest <= std::numeric_limits<std::int16_t>::max();
    for (const std::int32_t v : values) {
        if (convolver.m_narrow)
            convolver.m_values16.push_back(std::int16_t(sign * v));
        else
            convolver.m_values32.push_back(sign * v);
    }
    return convolver;
}

void LineConvolver::operator()(const uchar* const* rows, uchar* out, qsizetype bytes) const {
    if (m_narrow)
        convolveLineSized(m_size, rows, out, bytes, m_values16.data(), m_reciprocal);
    else
        convolveLineSized(m_size, rows, out, bytes, m_values32.data(), m_reciprocal);
}

void rankLine(int filterType, const uchar* const* rows, uchar* out, qsizetype bytes) {
    const uchar* r0 = rows[0];
    const uchar* r1 = rows[1];
    const uchar* r2 = rows[2];
    for (qsizetype b = 0; b < bytes; ++b) {
        const uchar n[9] = {r0[b],     r0[b + 3], r0[b + 6], r1[b],    r1[b + 3],
                            r1[b + 6], r2[b],     r2[b + 3], r2[b + 6]};
        if (filterType == 9) {
            int sum = 0;
            for (const uchar v : n)
                sum += v;
            out[b] = uchar(sum / 9);
        } else if (filterType == 10) {
            out[b] = *std::min_element(std::begin(n), std::end(n));
        } else {
            out[b] = *std::max_element(std::begin(n), std::end(n));
        }
    }
}

} // namespace workspace::detail
