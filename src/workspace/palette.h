#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace workspace {

// A list of colours read from a text file, and the nearest of them to any
// colour. The file holds one colour a line, lines ended by carriage return
// and line feed: red, green and blue as decimal numbers 0..255 separated by
// single blanks. A line that does not split into exactly three fields at
// single blanks is skipped, so it serves as a comment. Errors are raised as
// PictureError with the source "Vadud.cPalette".
class cPalette {
public:
    // Empties the palette, then reads the file. A file that cannot be read
    // leaves it empty; a field that is no number (type mismatch) or a number
    // outside 0..255 (overflow) stops the loading with the lines before it
    // loaded. True when the whole file was read.
    bool LoadFromFile(const QString& sfileName);

    int Count() const { return int(m_entries.size()); }
    // The entries are numbered from 1; a number outside 1..Count() raises
    // the subscript-out-of-range error.
    std::uint8_t Red(int iIndex) const { return entry(iIndex)[0]; }
    std::uint8_t Green(int iIndex) const { return entry(iIndex)[1]; }
    std::uint8_t Blue(int iIndex) const { return entry(iIndex)[2]; }

    // The number of the entry nearest to the colour by the sum of the three
    // channel differences; the earliest on a tie, an exact match at once, and
    // 0 when no entry is closer than 765 (or the palette is empty).
    int ClosestIndex(int red, int green, int blue) const;

private:
    using Entry = std::array<std::uint8_t, 3>; // red, green, blue
    const Entry& entry(int iIndex) const;

    std::vector<Entry> m_entries;
};

} // namespace workspace
