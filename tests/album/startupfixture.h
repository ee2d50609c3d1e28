#pragma once

#include "albumfiles.h"

#include <QString>
#include <QVariant>

// Small albums for the start-up and the search form, made through the engine
// in a program folder of the test's own.
namespace startupfixture {

// One record of the album table; Null where a QVariant is null.
struct Record {
    QVariant Jahr;
    QVariant Situation;
    QVariant Ort;
    QVariant Land;
    QVariant Personen;
    QVariant Dateiname;
    QVariant SWF;
    QVariant DateinameKurz;
};

// A record whose stored name "+:\<year>\<name>" and short name agree.
Record record(int year, const QString& name, const QString& situation = QStringLiteral("Urlaub"),
              const QString& ort = QStringLiteral("Rom"),
              const QString& land = QStringLiteral("Italien"),
              const QString& personen = QStringLiteral("Ina Tom"),
              const QString& swf = QStringLiteral("F"));

// The delivered album in folder (sprache 0 German, 3000 English).
QString makeAlbum(const QString& folder, int sprache);
// Adds records to the album table, in the names of sprache.
void addRecords(const QString& folder, int sprache, const QList<Record>& records);
// Runs one statement on the album (DAO).
using albumfiles::execute;
// Creates the picture file a stored name "+:\..." stands for.
void createFile(const QString& folder, const QString& storedName);
// An album with one good record whose file exists.
QString makeGoodAlbum(const QString& folder, int sprache);

} // namespace startupfixture
