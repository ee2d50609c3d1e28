#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <vector>

namespace workspace::detail {

// Convolves one scan line at a time: the output bytes of one line from the
// size lines around it, byte by byte, channel by channel alike (the pixels
// of a line are interleaved blue, green, red, so a neighbour of a byte is
// always 3 bytes away). Exact against the definition (32-bit sums, division
// truncated towards zero, result limited to 0..255) for every picture, for
// the kernels it accepts; others need the checked column walk.
class LineConvolver {
public:
    // The machine code a line runs in: the x86-64 baseline, or AVX2 where
    // the processor has it. Both give the same bytes.
    enum class Code { Baseline, Avx2 };
    static bool supported(Code code);
    // The fastest code the processor runs.
    static Code best();
    static const char* name(Code code);

    // values: size × size, row-major from the lowest line; size odd, 3 to 9.
    // Nothing when the kernel's sums could leave 32 bits or its divisor is
    // outside ±1..16383 (where the fast division would no longer be exact),
    // or when the processor cannot run `code`.
    static std::optional<LineConvolver> prepare(int size, const std::vector<std::int32_t>& values,
                                                std::int32_t weight, Code code = best());

    // rows: the size source lines from y - size/2 to y + size/2, each at the
    // first byte of the column size/2 to the left of the first output pixel;
    // out: the first output byte; bytes: how many output bytes.
    void operator()(const uchar* const* rows, uchar* out, qsizetype bytes) const;

private:
    LineConvolver() = default;

    Code m_code = Code::Baseline;
    int m_size = 0;
    bool m_narrow = false; // every partial sum fits 16 bits
    // For 16-bit sums: the division as the high half of a product with this
    // multiplier (0: by the reciprocal), the sums limited to m_highest first.
    std::uint16_t m_multiplier = 0;
    std::int16_t m_highest = 0;
    std::vector<std::int16_t> m_values16;
    std::vector<std::int32_t> m_values32;
    float m_reciprocal = 0;
};

// One scan line of a 3×3 rank filter: 9 mean (truncated), 10 minimum,
// 11 maximum; rows and out as for LineConvolver with size 3.
void rankLine(int filterType, const uchar* const* rows, uchar* out, qsizetype bytes);

} // namespace workspace::detail
