#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace player {

// The titles of a folder: the bare names of its normal files (no folders, no
// hidden files) that end in ".wav", ".mid", ".mp3" or ".wma", letter case
// ignored, read kind by kind in that order. Only the last three characters
// count, so "x.wave" is no title.
QStringList titelImOrdner(const QString& ordner);

// The order of the sorted title list: alphabetical by the whole name, letter
// case ignored, whatever the extension.
void alphabetischSortieren(QStringList& titel);

// The random pick: the number r drawn from R (0 <= R < 1) is 1 to 9999, and
// is cut down by its last digit until it names one of the n entries left. It
// picks by the leading digits of r, so the choice is not even: with 5 entries
// left r = 37 picks entry 3 and r = 7 entry 0.
int zufallsZahl(double R);
int zufallsEintrag(int r, int n);

// The titles in random order, each step picking from those left with a fresh
// R of `zufall`.
QStringList zufälligeReihenfolge(QStringList titel, const std::function<double()>& zufall);

} // namespace player
