#pragma once

#include "jet/sqltranslate.h"
#include "otherprocess.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(jet::Dialect)

// Fixtures and a second program for the database tests.
namespace dbtest {

std::unique_ptr<QObject> newOpenTest();
std::unique_ptr<QObject> newExecuteTest();
std::unique_ptr<QObject> newCompactTest();
std::unique_ptr<QObject> newFileTest();
std::unique_ptr<QObject> newSharingTest();
std::unique_ptr<QObject> newIndexTest();
std::unique_ptr<QObject> newTransactionTest();
std::unique_ptr<QObject> newFormatTest();

// The test executable started again as another program: it does what the
// environment variable JETDB_CHILD says and ends. Returns -1 when this process
// is not such a child. (A program that only holds a file open is
// OtherProcess.)
int runChild();

// Starts the test executable as a child with the given role and settings.
std::unique_ptr<QProcess> startChild(const QString& role,
                                     const QList<QPair<QString, QString>>& settings);

// An album vadud.mdb with the table Vadud and rows rows (umlauts, Nulls,
// dates, Yes/No values), made through the engine.
void makeAlbum(const QString& path, int rows);

// The records of an album's table Vadud: how many, and a hash over every value
// of every row in key order.
struct Digest {
    qint64 rows = -1;
    QByteArray hash;
    bool operator==(const Digest&) const = default;
};
Digest digest(const QString& path, const QString& table = QStringLiteral("Vadud"));

QByteArray fileBytes(const QString& path);

// The Jet error number body throws, 0 when it throws nothing.
long errorOf(const std::function<void()>& body);

} // namespace dbtest
