#pragma once

#include "viewerfixture.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace jet {
class Database;
class Recordset;
} // namespace jet

// Albums with real files for the export and the import: a program folder
// with vadud.mdb, its side file $vadud.mdb and the files its records name.
namespace exchangefixture {

using viewerfixture::Zeile;

// A record whose stored name is "+:\" + relativ (with "\"); marked: Merker -1.
Zeile datensatz(const QString& relativ, int jahr = 2004, bool markiert = false);
// A file below folder (relative path with "/") holding bytes bytes.
void datei(const QString& folder, const QString& relativ, int bytes = 1000);
// The album in folder with the records, the file of each record whose name
// begins "+:\" (unless ohneDateien), and $vadud.mdb compacted from it.
void album(const QString& folder, const QList<Zeile>& rows, const QStringList& userColumns = {},
           bool ohneDateien = false, int sprache = 0);
// Re-makes $vadud.mdb from the album as it is now.
void exportDatenbankMachen(const QString& folder);
// Every file below folder, relative, sorted ("2004/a.jpg").
QStringList dateien(const QString& folder);
// The first column of a statement's rows on a database file.
QVariantList spalte(const QString& databaseFile, const QString& jetSql);
// Sets a file's last modification.
void geaendert(const QString& path, const QDateTime& when);

// The current result of a search: a recordset on the album of folder.
struct Ergebnis {
    // type: a jet::RecordsetType (a Dynaset, read by key, unless given).
    Ergebnis(const QString& folder, const QString& statement, int type = -1);
    ~Ergebnis();
    std::unique_ptr<jet::Database> db;
    std::unique_ptr<jet::Recordset> rs;
};

} // namespace exchangefixture
