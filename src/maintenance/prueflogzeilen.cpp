/*
 * Builds the finding lines of the check log from catalogue texts, record numbers and stored names.
 * The functions that take a record number start their line with the same prefix, and a stored name
 * passes through one conversion before it enters a line. Nothing is written here: each line is
 * returned without its line end.
 */
#include "maintenance/prueflogzeilen.h"

#include "files/displayname.h"
#include "settings/module1.h"

namespace maintenance::logzeile {
namespace {

// A record's name as the log holds it.
QString name(const QString& prüfDateiname) {
    return platform::files::loggedName(prüfDateiname);
}

// "DatensatzNr. <n> "
QString satz(long satzNummer) {
    return settings::text(1008) + QLatin1Char(' ') + QString::number(satzNummer) + QLatin1Char(' ');
}

} // namespace

QString keinDateiname(long satzNummer) {
    return satz(satzNummer) + settings::text(1480);
}

QString ohneDateiname(long satzNummer) {
    return satz(satzNummer) + settings::text(1481);
}

QString keinJahr(long satzNummer, const QString& prüfDateiname) {
    return satz(satzNummer) + settings::text(2035) + name(prüfDateiname) + QLatin1Char(' ') +
           settings::text(2214);
}

QString dateiFehlt(long satzNummer, const QString& prüfDateiname) {
    return satz(satzNummer) + settings::text(2035) + name(prüfDateiname) + QLatin1Char(' ') +
           settings::text(2036);
}

QString nameAußerhalb(long satzNummer, const QString& prüfDateiname) {
    return satz(satzNummer) + settings::text(2035) + name(prüfDateiname) + QLatin1Char(' ') +
           settings::text(2232);
}

QString swfWiderspruch(long satzNummer, const QString& prüfDateiname) {
    // No blank is added after the name, unlike in the lines on a missing year or file; a gap has
    // to come from the text itself.
    return satz(satzNummer) + settings::text(2035) + name(prüfDateiname) + settings::text(1398);
}

QString jahrWiderspruch(const QString& jahr, const QString& prüfDateiname) {
    return settings::text(1023) + QStringLiteral(": ") + jahr + QLatin1Char(' ') +
           settings::text(2035) + name(prüfDateiname) + settings::text(1399);
}

QString nichtInDatenbank(const QString& prüfDateiname, const QString& datenbank) {
    return settings::text(2035) + name(prüfDateiname) + settings::text(1400) + datenbank +
           settings::text(1401);
}

bool istProgrammSymbol(const QString& prüfDateiname) {
    // The file's own name, not any part of the path: "Weg.ico" or a folder
    // "magnify.ico" holds no icon of the programs.
    const qsizetype trenner =
        qMax(prüfDateiname.lastIndexOf(QLatin1Char('\\')), prüfDateiname.lastIndexOf(u'/'));
    // In "+:\2004\G.ico" the last separator is at index 7, so mid(8) leaves "G.ico". A name
    // without a separator gives -1 twice, and mid(0) keeps it whole.
    const QStringView name = QStringView(prüfDateiname).mid(trenner + 1);
    for (const char* symbol : {"magnify.ico", "mouse01.ico", "miscA55.ico", "G.ico"}) {
        // The whole name has to match, so "G.ICO" is found but "Flag.ico" is not.
        if (name.compare(QLatin1String(symbol), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace maintenance::logzeile
