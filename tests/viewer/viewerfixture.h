#pragma once

#include "albumfiles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace album {
class Query;
}
namespace viewer {
class DbGridForm;
}

// Small albums for the list window, made through the engine in a program
// folder of the test's own.
namespace viewerfixture {

// One record of the album table in column order; Null where a QVariant is
// null. extra: values of the user-defined columns in table order.
struct Zeile {
    QVariant Merker = 0;
    QVariant Jahr;
    QVariant Situation;
    QVariant Ort;
    QVariant Land;
    QVariant Personen;
    QVariant Dateiname;
    QVariant SWF;
    QVariant Kommentar;
    QVariant DateinameKurz;
    QVariant DDatum; // ISO text
    QVariant BreitePixel;
    QVariant HoehePixel;
    QVariantList extra;
};

// A record whose stored name is "+:\<year>\<name>".
Zeile zeile(const QVariant& jahr, const QString& name, const QString& ort);

// The delivered album in folder with user-defined text columns added.
void makeAlbum(const QString& folder, int sprache, const QStringList& userColumns = {});
void addRows(const QString& folder, int sprache, const QList<Zeile>& rows);
using albumfiles::execute;
// The first column of a statement's rows, in order.
QVariantList values(const QString& folder, const QString& jetSql);

// The standard album of these tests: five records, one of them without a
// year (outside "Jahr >= 0"), and the user-defined columns "Anlass" and
// "Mit Blank". In "Jahr >= 0 ORDER BY Jahr,Dateiname" order the stored names
// are +:\2003\a.avi, +:\2004\a.jpg, +:\2004\b.jpg, +:\2005\c.JPG.
void makeStandardAlbum(const QString& folder, int sprache = 0);
inline const QString kSuche =
    QStringLiteral("Select * from Vadud  where Jahr >= 0 ORDER BY Jahr,Dateiname ASC");

// A fresh run state: program folder, language, command line, read-only mode.
void resetRun(const QString& folder, int sprache, const QString& commandLine = {},
              bool lesemodus = false);
// Opens the search form's connection on the album of folder.
void openConnection(album::Query& query, const QString& folder, bool readOnly = false);

// A list window over the search's statement on the album of folder, as a
// run of the program has it after a search.
struct ListRun {
    ListRun(const QString& folder, const QString& statement = kSuche, int sprache = 0,
            const QString& commandLine = {}, bool lesemodus = false);
    ~ListRun();
    std::unique_ptr<album::Query> query;
    std::unique_ptr<viewer::DbGridForm> form;
};

} // namespace viewerfixture
