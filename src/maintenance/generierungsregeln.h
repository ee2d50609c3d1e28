#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// What the record generation decides for one entry of its list, apart from
// the window and the album.
namespace maintenance::generierung {

// Whether a text is a year as the album keeps it: exactly four decimal
// digits. Texts a looser numeric test would take ("1e03", "&H1F", " 200",
// "+200") are no year.
bool vierstelligeJahreszahl(QStringView text);

// The year of an entry by its folder names: the first folder name (the text
// between two backslashes, never the drive before the first one nor the
// file's name after the last one) that is a four-digit year. Empty when
// there is none: "C:\Album\2003\2004\x.jpg" gives "2003", "+:\Urlaub
// 2004\x.jpg" and "Bild2004.jpg" give "".
QString JahrAusPfad(QStringView eintrag);

// The stored name of an entry: an entry in stored form ("+:\2004\a.jpg")
// stays as it is; a path in Windows form below the program folder gets the
// folder replaced by "+:" ("<folder>\2004\a.jpg" in Windows form, below the
// program folder <folder>, gives "+:\2004\a.jpg"). This system's file names tell
// letter case apart, so the folder is compared exactly; anything else (a
// file outside the folder) is returned unchanged and so fails the "+:" test.
QString gespeicherterName(const QString& eintrag, const QString& appPath);

// A native path in the Windows form the rules work on: its stored form when
// it lies below the program folder (compared as written, else by the
// canonical path of its folder), else the path with "\" for "/".
QString eintragAusPfad(const QString& nativerPfad, const QString& appPath);

// The part of an entry after its last backslash.
QString dateinameKurz(const QString& eintrag);

// The colour code the option buttons of the window choose.
enum class Farbcode { Keiner, F, SW, FV, SV };
// The code as the album's language writes it ("SW", on an English album
// "BW"); empty for Keiner.
QString swfWert(Farbcode code);

// The two checks of the user-defined pairs before a run: a row with a
// column but no value, then a row with a value but no column (rows 1 to 5).
enum class Paarfehler { KeinFehler, WertFehlt, FeldnameFehlt };
struct Paarprüfung {
    Paarfehler fehler = Paarfehler::KeinFehler;
    int zeile = 0; // 1 to 5
};
Paarprüfung paarePrüfen(const QList<std::pair<QString, QString>>& paare);
// The fixed texts of the two checks, German in both languages.
QString paarfehlerText(Paarfehler fehler);

} // namespace maintenance::generierung
