#pragma once

#include <functional>

namespace slideshow {

// The steps through a show's list of pictures, free of windows: the first and
// the last, the next and the previous with wrap-around, and during the
// automatic advance in random order a random picture after each step that
// did not wrap.
class Bildfolge {
public:
    enum class Schritt { Erstes, Letztes, Naechstes, Vorheriges };

    // The index a step leads to from aktuell (-1 for none) in a list of
    // anzahl pictures; -1 when the list is empty. zufällig is asked only
    // where a random picture may replace the step's own.
    int ziel(Schritt schritt, int aktuell, int anzahl, const std::function<bool()>& zufällig);

    // The generator: a number in [0, 1) per draw. Seeded from the clock
    // unless a test puts its own in.
    void setZufall(std::function<double()> zufall);

private:
    // An index from 0 to n - 1, each equally likely: Int(draw x n).
    int zufallsIndex(int n);

    std::function<double()> m_zufall;
};

} // namespace slideshow
