#include "display/brightness.h"

#include "dialogs/dialogs.h"

#include <cmath>

namespace display {

namespace {

// A byte view over a bitmap's own pixel memory: view(x, y) is byte x of row y
// in memory order, padding included.
struct ByteView {
    std::uint8_t* bits;
    qsizetype bytesPerRow;
    int height;
    std::uint8_t& operator()(qsizetype x, int y) const { return bits[y * bytesPerRow + x]; }
};

// bits() detaches a shared image, so the destination never writes through to
// another QImage that shares its pixels; the source is only read (except by
// "Apply Changes") and so is not copied.
ByteView writableView(QImage& image) {
    return {image.bits(), image.bytesPerLine(), image.height()};
}

ByteView readView(const QImage& image) {
    return {const_cast<std::uint8_t*>(image.constBits()), image.bytesPerLine(), image.height()};
}

// Every byte of every row, or every third byte from `first`.
template <typename Visit>
void forBytes(const ByteView& dest, qsizetype first, qsizetype step, Visit visit) {
    const qsizetype w = dest.bytesPerRow - 1;
    for (int y = 0; y <= dest.height - 1; ++y)
        for (qsizetype x = first; x <= w; x += step)
            visit(x, y);
}

} // namespace

HelligkeitsTabelle helligkeitsTabelle(std::int16_t helligkeit) {
    const double f = std::exp(double(helligkeit) / 50.0) / 5.0;
    HelligkeitsTabelle tabelle{};
    for (int i = 0; i <= 255; ++i) {
        // nearbyint under the default rounding mode rounds ties to even.
        const double t = std::nearbyint(double(i) * f);
        tabelle[std::size_t(i)] = t > 255.0 ? 255 : std::uint8_t(t);
    }
    return tabelle;
}

bool isTwentyFourBit(const QImage& image) {
    return !image.isNull() && image.format() == QImage::Format_BGR888;
}

ImageProResult doImagePro(const QString& routineToDo, QImage& dest, QImage& src,
                          const HelligkeitsTabelle& tabelle, const RippleTabelle& ripple) {
    if (!isTwentyFourBit(dest)) {
        platform::msgBox(QStringLiteral(" 24-bit bitmaps only"), platform::Buttons::Ok,
                         platform::Icon::Critical);
        return ImageProResult::NotTwentyFourBit;
    }
    static const QStringList known = {QStringLiteral("Brightness/Contrast"),
                                      QStringLiteral("Invert"),
                                      QStringLiteral("Blur"),
                                      QStringLiteral("HRipple"),
                                      QStringLiteral("RGB0"),
                                      QStringLiteral("RGB1"),
                                      QStringLiteral("RGB2"),
                                      QStringLiteral("Apply Changes")};
    if (!known.contains(routineToDo))
        return ImageProResult::UnknownOperation;
    // The source is indexed with the destination's bounds; one whose rows or
    // height fall short would be read past its end, so it is refused.
    if (src.isNull() || src.bytesPerLine() < dest.bytesPerLine() || src.height() < dest.height())
        return ImageProResult::SourceMismatch;

    const ByteView d = writableView(dest);
    const ByteView s =
        routineToDo == QLatin1String("Apply Changes") ? writableView(src) : readView(src);
    const auto lookup = [&](qsizetype x, int y) { d(x, y) = tabelle[s(x, y)]; };

    if (routineToDo == QLatin1String("Brightness/Contrast")) {
        forBytes(d, 0, 1, lookup);
    } else if (routineToDo == QLatin1String("Invert")) {
        forBytes(d, 0, 1, [&](qsizetype x, int y) { d(x, y) = std::uint8_t(255 - s(x, y)); });
    } else if (routineToDo == QLatin1String("Blur")) {
        const qsizetype w = d.bytesPerRow - 1;
        const int h = d.height - 1;
        for (int y = 1; y <= h - 1; ++y)
            for (qsizetype x = 3; x <= w - 3; ++x) {
                const std::uint16_t sum =
                    std::uint16_t(s(x - 3, y) + s(x, y) + s(x + 3, y) + s(x, y - 1) + s(x, y + 1));
                d(x, y) = std::uint8_t(sum / 5);
            }
    } else if (routineToDo == QLatin1String("HRipple")) {
        // Rows beyond the table's 301 entries, and entries naming no row of
        // the source, copy their own row.
        forBytes(d, 0, 1, [&](qsizetype x, int y) {
            int row = y;
            if (y < int(ripple.size()) && ripple[std::size_t(y)] >= 0 &&
                ripple[std::size_t(y)] < s.height)
                row = ripple[std::size_t(y)];
            d(x, y) = s(x, row);
        });
    } else if (routineToDo == QLatin1String("RGB0")) {
        forBytes(d, 2, 3, lookup);
    } else if (routineToDo == QLatin1String("RGB1")) {
        forBytes(d, 1, 3, lookup);
    } else if (routineToDo == QLatin1String("RGB2")) {
        forBytes(d, 0, 3, lookup);
    } else { // "Apply Changes"
        forBytes(d, 0, 1, [&](qsizetype x, int y) { s(x, y) = d(x, y); });
    }
    return ImageProResult::Done;
}

} // namespace display
