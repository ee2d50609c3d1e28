/*
 * Plans the language conversion as data and touches no database. Column lists are written once, as
 * German names with catalogue ids, and turned into old and new name pairs for the chosen
 * direction. umstellungsSchritte feeds these pairs to makeTableStatement for four copied tables,
 * then adds a scratch table that is created empty. The steps come out in the order in which they
 * are to run.
 */
#include "sprachumstellungsql.h"

#include "albumdb/albumschema.h"
#include "catalogue/textkatalog.h"

#include <utility>

namespace album {
namespace {

// The English column name: the catalogue's English row of the German id.
QString englischerName(int id) {
    return Textkatalog::row(Textkatalog::EnglishOffset + id);
}

// The 13 standard columns: German name and catalogue id, in table order.
const std::pair<const char*, int> kStandardSpalten[] = {
    {"Merker", 2524},    {"Jahr", 1023},          {"Situation", 1024}, {"Ort", 1025},
    {"Land", 1026},      {"Personen", 1027},      {"Dateiname", 1028}, {"SWF", 1029},
    {"Kommentar", 1030}, {"DateinameKurz", 1031}, {"DDatum", 1032},    {"BreitePixel", 1106},
    {"HoehePixel", 1107}};

using Spalten = QList<std::pair<QString, QString>>;

// (old name, new name) pairs of a column list given as German name and id.
Spalten spaltenPaare(const QList<std::pair<QString, int>>& deutsch, Zielsprache ziel) {
    // Converting to English, {"Jahr", 1023} becomes "Jahr" paired with catalogue row EnglishOffset
    // + 1023; converting to German swaps the two, so first is the name the source table has now.
    Spalten paare;
    for (const auto& [name, id] : deutsch) {
        if (ziel == Zielsprache::English)
            paare.append({name, englischerName(id)});
        else
            paare.append({englischerName(id), name});
    }
    return paare;
}

Spalten standardPaare(Zielsprache ziel) {
    QList<std::pair<QString, int>> deutsch;
    for (const auto& [name, id] : kStandardSpalten)
        deutsch.append({QString::fromLatin1(name), id});
    return spaltenPaare(deutsch, ziel);
}

} // namespace

QString makeTableStatement(const QString& quelle, const QString& ziel, const Spalten& spalten,
                           const QStringList& nutzerdefinierteFelder) {
    // A standard column gives "Vadud.Jahr AS year", a user-defined one "Vadud.[Kamera] as
    // [Kamera]". The brackets let a user's column name hold blanks or a reserved word.
    QStringList teile;
    for (const auto& [alt, neu] : spalten)
        teile << quelle + u'.' + alt + QStringLiteral(" AS ") + neu;
    for (const QString& feld : nutzerdefinierteFelder)
        teile << quelle + QStringLiteral(".[") + feld + QStringLiteral("] as [") + feld + u']';
    return QStringLiteral("SELECT ") + teile.join(u',') + QStringLiteral(" Into ") + ziel +
           QStringLiteral(" FROM ") + quelle + u';';
}

QList<UmstellungsSchritt> umstellungsSchritte(Zielsprache ziel,
                                              const QStringList& nutzerdefinierteFelder) {
    const bool englisch = ziel == Zielsprache::English;
    // Table names in both languages are fixed texts.
    const auto namen = [englisch](const char* deutsch, const char* english) {
        // The pair is (source, target): {"Vadud", "EVadud"} towards English, {"EVadud", "Vadud"}
        // towards German.
        const QString d = QString::fromLatin1(deutsch);
        const QString e = QString::fromLatin1(english);
        return englisch ? std::pair{d, e} : std::pair{e, d};
    };
    QList<UmstellungsSchritt> schritte;
    // Appends to schritte, so the order of the calls below is the order of conversion. The change
    // to prüfName after the first call relies on schritte.last() still being the album table.
    const auto kopie = [&](std::pair<QString, QString> tabellen, const Spalten& spalten,
                           const QStringList& felder) {
        UmstellungsSchritt s;
        s.quelle = tabellen.first;
        s.prüfName = tabellen.first;
        s.ziel = tabellen.second;
        s.anweisung = makeTableStatement(s.quelle, s.ziel, spalten, felder);
        schritte.append(s);
    };
    const Spalten standard = standardPaare(ziel);
    kopie(namen("Vadud", "EVadud"), standard, nutzerdefinierteFelder);
    // The album table's existence check has always named it in lower case.
    if (englisch)
        schritte.last().prüfName = QStringLiteral("vadud");
    // The German copy of the column-width table spells its column in lower case.
    const QString spaltenbreite =
        englisch ? QStringLiteral("SpaltenBreite") : QStringLiteral("Spaltenbreite");
    kopie(namen("SpaltenBreite", "ColumnWidth"), spaltenPaare({{spaltenbreite, 2525}}, ziel), {});
    kopie(namen("ErsterStart", "FirstStart"),
          spaltenPaare(
              {{QStringLiteral("ErsterStart"), 2527}, {QStringLiteral("DatumBreiteHoehe"), 2528}},
              ziel),
          {});
    // Takes the same columns as the album table, so both keep one layout after the conversion.
    kopie(namen("Vadud_ErsterTreffer", "Vadud_FirstMatch"), standard, nutzerdefinierteFelder);

    // No rows are carried over here, but quelle and prüfName are still filled, because dropQuelle
    // and the existence check need the old table's name.
    UmstellungsSchritt scratch;
    const auto tabellen = namen("Temp_Haken", "Temp_Hook");
    scratch.quelle = tabellen.first;
    scratch.prüfName = tabellen.first;
    scratch.ziel = tabellen.second;
    scratch.kopie = false;
    scratch.anweisung = albumdb::tempHookDdl(englisch ? Textkatalog::EnglishOffset : 0);
    schritte.append(scratch);
    return schritte;
}

} // namespace album
