#pragma once

#include <QString>

// The finding lines of the check log, in the program's language. Numbers are
// written in decimal, pieces follow each other directly; "Die Datei  " ends
// and "  ist nicht vorhanden" begins with two blanks, so a missing file reads
// "DatensatzNr. 7 Die Datei  +:\2004\a.jpg   ist nicht vorhanden".
namespace maintenance::logzeile {

// Check 1: a record without file name (offered for deletion).
QString keinDateiname(long satzNummer);
// Such a record in the deletion list: its number, as no name can show it.
QString ohneDateiname(long satzNummer);
// Check 1: a record without year.
QString keinJahr(long satzNummer, const QString& prüfDateiname);
// Check 1: a record whose file does not exist.
QString dateiFehlt(long satzNummer, const QString& prüfDateiname);
// Check 1: a record whose name leads out of the album's folder (through a
// symbolic link): its file is not looked at.
QString nameAußerhalb(long satzNummer, const QString& prüfDateiname);
// Check 1: the colour code does not fit the kind of file.
QString swfWiderspruch(long satzNummer, const QString& prüfDateiname);
// Check 2: the year is not in the stored name.
QString jahrWiderspruch(const QString& jahr, const QString& prüfDateiname);
// Check 3: a file that has no record in the album (datenbank: its full path).
QString nichtInDatenbank(const QString& prüfDateiname, const QString& datenbank);

// The programs' own icon files, which check 3 never reports: a file named
// "magnify.ico", "mouse01.ico", "miscA55.ico" or "G.ico" in any letter case,
// in whatever folder. "Flag.ico" or "Weg.ico" is a file of the album.
bool istProgrammSymbol(const QString& prüfDateiname);

} // namespace maintenance::logzeile
