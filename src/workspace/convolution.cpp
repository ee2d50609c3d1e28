#include "workspace/convolution.h"

#include <algorithm>
#include <array>
#include <limits>

namespace workspace::detail {

namespace {

// Division and limit of one sum by a reciprocal. The kernel was negated for
// a negative divisor, so the divisor d here is positive and the reciprocal is
// 1 / d. For a sum s >= 0 the true quotient floor(s / d) lies in
// [(s + 0.5) / d - (1 - 0.5 / d), (s + 0.5) / d - 0.5 / d]; single precision
// misses (s + 0.5) / d by less than 256 × 2^-23 = 2^-15 below 256, which is
// less than 0.5 / d for d < 2^14, so truncating it gives the quotient exactly.
// A negative sum gives a negative value, limited to 0 as the quotient would be.
struct ByReciprocal {
    float reciprocal;

    template <typename Acc> [[gnu::always_inline]] uchar operator()(Acc sum) const {
        float q = (float(sum) + 0.5f) * reciprocal;
        q = q < 0.0f ? 0.0f : q;
        q = q > 255.0f ? 255.0f : q;
        return uchar(int(q));
    }
};

// Division and limit of a 16-bit sum by the high half of a product: the sum
// limited to 0..255 × d first, then floor(s × m / 2^16), which prepare()
// found equal to floor(s / d) for every s of that range. Written so that the
// compiler takes one vector instruction for the product's high half and
// leaves the float conversion out.
struct ByHighHalf {
    std::int16_t highest; // 255 × d
    std::uint16_t multiplier;

    [[gnu::always_inline]] uchar operator()(std::int16_t sum) const {
        std::int16_t s = sum < 0 ? std::int16_t(0) : sum;
        s = s > highest ? highest : s;
        return uchar((std::uint32_t(std::uint16_t(s)) * multiplier) >> 16);
    }
};

// The inner loop with the kernel size known, so the compiler unrolls the
// kernel and runs the line in vector registers. Inlined into one function per
// machine code below, each of which the compiler vectorises for its own
// instruction set.
template <int N, typename Acc, typename Divide>
[[gnu::always_inline]] inline void convolveLine(const uchar* const* rows, uchar* __restrict out,
                                                qsizetype bytes, const Acc* values, Divide divide) {
    std::array<const uchar*, N> r;
    std::copy_n(rows, N, r.begin());
    std::array<Acc, N * N> k;
    std::copy_n(values, N * N, k.begin());
    for (qsizetype b = 0; b < bytes; ++b) {
        Acc sum = 0;
        for (int i = 0; i < N; ++i)
            for (int x = 0; x < N; ++x)
                sum = Acc(sum + Acc(k[i * N + x] * Acc(r[i][b + 3 * x])));
        out[b] = divide(sum);
    }
}

template <typename Acc, typename Divide>
[[gnu::always_inline]] inline void convolveLineSized(int size, const uchar* const* rows, uchar* out,
                                                     qsizetype bytes, const Acc* values,
                                                     Divide divide) {
    switch (size) {
    case 3:
        return convolveLine<3>(rows, out, bytes, values, divide);
    case 5:
        return convolveLine<5>(rows, out, bytes, values, divide);
    case 7:
        return convolveLine<7>(rows, out, bytes, values, divide);
    default:
        return convolveLine<9>(rows, out, bytes, values, divide);
    }
}

template <typename Acc, typename Divide>
void baselineLine(int size, const uchar* const* rows, uchar* out, qsizetype bytes,
                  const Acc* values, Divide divide) {
    convolveLineSized(size, rows, out, bytes, values, divide);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define VADUD_CONVOLUTION_AVX2 1

// The same loop for processors with AVX2: twice the bytes per instruction.
template <typename Acc, typename Divide>
[[gnu::target("avx2")]] void avx2Line(int size, const uchar* const* rows, uchar* out,
                                      qsizetype bytes, const Acc* values, Divide divide) {
    convolveLineSized(size, rows, out, bytes, values, divide);
}
#else
template <typename Acc, typename Divide>
void avx2Line(int size, const uchar* const* rows, uchar* out, qsizetype bytes, const Acc* values,
              Divide divide) {
    convolveLineSized(size, rows, out, bytes, values, divide);
}
#endif

template <typename Acc, typename Divide>
void runLine(LineConvolver::Code code, int size, const uchar* const* rows, uchar* out,
             qsizetype bytes, const Acc* values, Divide divide) {
    if (code == LineConvolver::Code::Avx2)
        avx2Line(size, rows, out, bytes, values, divide);
    else
        baselineLine(size, rows, out, bytes, values, divide);
}

// The multiplier m for which floor(s × m / 2^16) is floor(s / divisor) for
// every s from 0 to 255 × divisor, tried for every such s; nothing when
// there is none. The smallest m that can work is 2^16 / d rounded up.
std::optional<std::uint16_t> highHalfMultiplier(std::int32_t divisor) {
    if (divisor < 2 || 255 * divisor > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    const std::uint32_t d = std::uint32_t(divisor);
    const std::uint32_t m = ((std::uint32_t(1) << 16) + d - 1) / d;
    for (std::uint32_t s = 0; s <= 255 * d; ++s)
        if ((s * m) >> 16 != s / d)
            return std::nullopt;
    return std::uint16_t(m);
}

} // namespace

bool LineConvolver::supported(Code code) {
    if (code == Code::Baseline)
        return true;
#ifdef VADUD_CONVOLUTION_AVX2
    // Asked once: the answer does not change while the program runs.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

LineConvolver::Code LineConvolver::best() {
    return supported(Code::Avx2) ? Code::Avx2 : Code::Baseline;
}

const char* LineConvolver::name(Code code) {
    return code == Code::Avx2 ? "AVX2" : "x86-64 baseline";
}

std::optional<LineConvolver> LineConvolver::prepare(int size,
                                                    const std::vector<std::int32_t>& values,
                                                    std::int32_t weight, Code code) {
    constexpr std::int32_t largestDivisor = (1 << 14) - 1;
    if (!supported(code))
        return std::nullopt;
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
    convolver.m_code = code;
    convolver.m_size = size;
    convolver.m_reciprocal = 1.0f / float(sign * weight);
    const auto fits16 = [](std::int64_t low, std::int64_t high) {
        return low >= std::numeric_limits<std::int16_t>::min() &&
               high <= std::numeric_limits<std::int16_t>::max();
    };
    convolver.m_narrow = fits16(lowest, highest);
    // A divisor of 1 has no 16-bit multiplier; the kernel and the divisor
    // doubled give the same quotients, where the doubled sums still fit.
    const std::int32_t scale = sign * weight == 1 && fits16(2 * lowest, 2 * highest) ? 2 : 1;
    if (convolver.m_narrow)
        if (const auto m = highHalfMultiplier(scale * sign * weight)) {
            convolver.m_multiplier = *m;
            convolver.m_highest = std::int16_t(255 * scale * sign * weight);
        }
    const std::int32_t factor = convolver.m_multiplier != 0 ? scale * sign : sign;
    for (const std::int32_t v : values) {
        if (convolver.m_narrow)
            convolver.m_values16.push_back(std::int16_t(factor * v));
        else
            convolver.m_values32.push_back(sign * v);
    }
    return convolver;
}

void LineConvolver::operator()(const uchar* const* rows, uchar* out, qsizetype bytes) const {
    if (m_multiplier != 0)
        runLine(m_code, m_size, rows, out, bytes, m_values16.data(),
                ByHighHalf{m_highest, m_multiplier});
    else if (m_narrow)
        runLine(m_code, m_size, rows, out, bytes, m_values16.data(), ByReciprocal{m_reciprocal});
    else
        runLine(m_code, m_size, rows, out, bytes, m_values32.data(), ByReciprocal{m_reciprocal});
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
