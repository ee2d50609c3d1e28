/*
 * Computes the index a step leads to; the position stays with the caller, and only the random
 * generator is kept between calls.
 */
#include "slideshow/bildfolge.h"

#include <QtGlobal>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>

namespace slideshow {

int Bildfolge::ziel(Schritt schritt, int aktuell, int anzahl,
                    const std::function<bool()>& zufällig) {
    if (anzahl <= 0)
        return -1;
    switch (schritt) {
    case Schritt::Erstes:
        return 0;
    case Schritt::Letztes:
        return anzahl - 1;
    case Schritt::Naechstes:
        // From the last picture, index 4 of 5, the step wraps to 0 and returns before zufällig is
        // asked.
        if (aktuell + 1 >= anzahl)
            return 0;
        break;
    case Schritt::Vorheriges:
        if (aktuell <= 0)
            return anzahl - 1;
        break;
    }
    const int schrittZiel = schritt == Schritt::Naechstes ? aktuell + 1 : aktuell - 1;
    if (!zufällig || !zufällig())
        return schrittZiel;
    return zufallsIndex(anzahl);
}

void Bildfolge::setZufall(std::function<double()> zufall) {
    m_zufall = std::move(zufall);
}

int Bildfolge::zufallsIndex(int n) {
    if (!m_zufall) {
        // Seeded once from the clock: seeding at every draw, as quick steps
        // do, would repeat the same draws.
        auto generator = std::make_shared<std::mt19937>(
            std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
        // The lambda shares ownership of the generator, so copies of the function go on drawing
        // from one sequence.
        m_zufall = [generator] { return std::generate_canonical<double, 32>(*generator); };
    }
    // A draw of 0.7 with n = 5 gives 3; the bound keeps a draw rounded up to 1 inside the list.
    return qBound(0, int(m_zufall() * n), n - 1);
}

} // namespace slideshow
