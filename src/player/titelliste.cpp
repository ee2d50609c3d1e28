/*
 * Turns a folder into a play list: the folder is listed into bare file names, which are then
 * either sorted or shuffled. The shuffle draws a number for each pick, cuts it down to a valid
 * index and takes that entry out of the remaining list, so each title comes up exactly once.
 */
#include "player/titelliste.h"

#include <QCollator>
#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>

namespace player {

QStringList titelImOrdner(const QString& ordner) {
    static const std::array<QLatin1String, 4> arten = {QLatin1String("WAV"), QLatin1String("MID"),
                                                       QLatin1String("MP3"), QLatin1String("WMA")};
    const QDir dir(ordner);
    QStringList titel;
    for (const QLatin1String art : arten) {
        // The pattern only narrows the listing; the name's last three
        // characters decide.
        const QStringList namen =
            dir.entryList({QLatin1String("*.") + art}, QDir::Files | QDir::NoDotAndDotDot);
        for (const QString& name : namen) {
            if (name.right(3).toUpper() == art)
                titel << name;
        }
    }
    return titel;
}

void alphabetischSortieren(QStringList& titel) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal but for case keep one order from run to run.
    std::stable_sort(titel.begin(), titel.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

int zufallsZahl(double R) {
    // R = 0 gives 1; R = 0.5 gives floor(5000.5) = 5000.
    return int(std::floor(9999 * R + 1));
}

int zufallsEintrag(int r, int n) {
    // With n = 5, 4821 shrinks to 482, 48 and then 4. The test r > 0 ends the loop for n = 0,
    // where the 0 returned names no entry.
    while (r >= n && r > 0)
        r /= 10;
    return r;
}

QStringList zufälligeReihenfolge(QStringList titel, const std::function<double()>& zufall) {
    QStringList reihenfolge;
    reihenfolge.reserve(titel.size());
    while (!titel.isEmpty()) {
        const int eintrag = zufallsEintrag(zufallsZahl(zufall()), int(titel.size()));
        reihenfolge << titel.takeAt(eintrag);
    }
    return reihenfolge;
}

} // namespace player
