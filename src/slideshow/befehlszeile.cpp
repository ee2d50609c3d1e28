/*
 * Joins the arguments into one line, splits such a line into picture names and sorts the names by
 * their endings. The functions keep no state, and bildnamePrüfen makes the decision that
 * öffnenAngeboten also rests on.
 */
#include "slideshow/befehlszeile.h"

namespace slideshow {

namespace {

// Three capitals each, because hatBildEndung compares them with the last three characters in upper
// case; a four-letter ending would never match.
const char* const kEndungen[] = {"BMP", "CUR", "DIB", "EMF", "GIF", "ICO", "JPG", "WMF"};

} // namespace

QString befehlszeile(const QStringList& arguments) {
    if (arguments.size() == 1 && istListendatei(arguments.first()))
        return arguments.first();
    QStringList teile;
    for (const QString& argument : arguments) {
        if (argument.contains(QLatin1Char(' ')))
            teile << QLatin1Char('"') + argument + QLatin1Char('"');
        else
            teile << argument;
    }
    return teile.join(QLatin1Char(' '));
}

QString anführungszeichenEntfernen(const QString& befehlszeile) {
    if (befehlszeile.startsWith(QLatin1Char('"')) && !befehlszeile.contains(QLatin1Char(' ')))
        return befehlszeile.mid(1, befehlszeile.size() - 2);
    return befehlszeile;
}

bool istListendatei(const QString& befehlszeile) {
    return befehlszeile.right(3).compare(QLatin1String("dia"), Qt::CaseInsensitive) == 0;
}

// With a.jpg "b c.jpg" d.gif the first blank ends a.jpg, the quotes around the second blank give b
// c.jpg, and the rest, d.gif, is the last name.
QStringList bildnamenTeilen(const QString& zeile) {
    QStringList namen;
    qsizetype p = 0;
    for (;;) {
        const qsizetype b = zeile.indexOf(QLatin1Char(' '), p);
        // Without a further blank the rest is one name, its quotes included; an empty line so
        // gives one empty name.
        if (b < 0) {
            namen << zeile.mid(p);
            return namen;
        }
        const qsizetype q1 = zeile.indexOf(QLatin1Char('"'), p);
        // Searched from the blank on, so that only a quote pair enclosing the blank counts.
        const qsizetype q2 = zeile.indexOf(QLatin1Char('"'), b);
        if (q1 >= 0 && q1 < b && q2 >= 0) {
            namen << zeile.mid(q1 + 1, q2 - q1 - 1);
            // Returning here keeps a closing quote at the line's end from adding an empty name.
            if (q2 == zeile.size() - 1)
                return namen;
            // The character after the closing quote is the separator.
            p = q2 + 2;
        } else {
            namen << zeile.mid(p, b - p);
            p = b + 1;
        }
    }
}

QString endungsListe() {
    QStringList liste;
    for (const char* endung : kEndungen)
        liste << QLatin1Char('\'') + QLatin1String(endung) + QLatin1Char('\'');
    return liste.join(QStringLiteral(", "));
}

bool hatBildEndung(const QString& name) {
    const QString endung = name.right(3).toUpper();
    for (const char* e : kEndungen)
        if (endung == QLatin1String(e))
            return true;
    return false;
}

Aufnahme bildnamePrüfen(const QString& name) {
    if (!hatBildEndung(name))
        return Aufnahme::FalscheEndung;
    // The length test comes first because at() needs a valid index: "jpg" is too short, and "xjpg"
    // has no dot in fourth place from the end.
    if (name.size() < 4 || name.at(name.size() - 4) != QLatin1Char('.'))
        return Aufnahme::Überspringen;
    return Aufnahme::Aufnehmen;
}

bool öffnenAngeboten(const QString& name) {
    return bildnamePrüfen(name) == Aufnahme::Aufnehmen;
}

} // namespace slideshow
