/*
 * Reads a palette of red, green and blue triples from a text file and finds entries by number or
 * by nearest colour. LoadFromFile fills m_entries, and the lookups number those entries from 1, so
 * 0 is free to mean no answer.
 */
#include "workspace/palette.h"

#include "workspace/pictureerror.h"

#include <QFile>

#include <cmath>
#include <cstdlib>

namespace workspace {

namespace {

// A field as the platform converts text to a byte: a decimal number, blanks
// around it allowed, a fraction rounded half to even.
std::uint8_t toByte(const QString& field) {
    bool ok = false;
    const double value = field.toDouble(&ok);
    if (!ok)
        raiseRuntimeError(Err::TypeMismatch, paletteClass);
    // Rounding first lets 255.5 become 256 and overflow, while 254.5 becomes 254.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= 0 && rounded <= 255))
        raiseRuntimeError(Err::Overflow, paletteClass);
    return std::uint8_t(rounded);
}

} // namespace

bool cPalette::LoadFromFile(const QString& sfileName) {
    // The old entries go before the file is opened, so a failed load leaves the palette empty or
    // with the lines read until then.
    m_entries.clear();
    QFile file(sfileName);
    if (!file.exists())
        raiseRuntimeError(Err::FileNotFound, paletteClass);
    if (!file.open(QIODevice::ReadOnly))
        raiseRuntimeError(Err::FileAccess, paletteClass);
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        raiseRuntimeError(Err::FileAccess, paletteClass);
    file.close();
    // Only digits and blanks matter, so Latin-1 reads the bytes as they are.
    const QString text = QString::fromLatin1(content);
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const QStringList fields = line.split(QLatin1Char(' '));
        // Lines with another number of fields are skipped, including those where a doubled blank
        // adds an empty field. A three-field line with a non-numeric field ends the load with a
        // type mismatch.
        if (fields.size() == 3)
            m_entries.push_back({toByte(fields[0]), toByte(fields[1]), toByte(fields[2])});
    }
    return true;
}

int cPalette::ClosestIndex(int red, int green, int blue) const {
    int best = 255 + 255 + 255;
    int answer = 0;
    for (int i = 1; i <= Count(); ++i) {
        const Entry& e = m_entries[std::size_t(i - 1)];
        if (e[0] == red && e[1] == green && e[2] == blue)
            return i;
        // The distance is the sum of the channel differences: (10, 20, 30) against (12, 20, 25)
        // gives 2 + 0 + 5 = 7. On equal distances the earlier entry stays.
        const int distance = std::abs(red - e[0]) + std::abs(green - e[1]) + std::abs(blue - e[2]);
        if (distance < best) {
            best = distance;
            answer = i;
        }
    }
    return answer;
}

const cPalette::Entry& cPalette::entry(int iIndex) const {
    if (iIndex < 1 || iIndex > Count())
        raiseRuntimeError(Err::SubscriptOutOfRange, paletteClass);
    return m_entries[std::size_t(iIndex - 1)];
}

} // namespace workspace
