#pragma once

#include <QProcess>
#include <QString>
#include <QVariant>

#include <memory>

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
void execute(const QString& folder, const QString& jetSql);
// Creates the picture file a stored name "+:\..." stands for.
void createFile(const QString& folder, const QString& storedName);
// An album with one good record whose file exists.
QString makeGoodAlbum(const QString& folder, int sprache);

// The test executable started again as another program that opens the album:
// mode "shared", "exclusive" or "readonly". hold() returns 0 when the other
// program has the file open, else the Jet error number of its open.
class OtherProgram {
public:
    ~OtherProgram();
    long hold(const QString& path, const QString& mode);
    void release();

private:
    std::unique_ptr<QProcess> m_process;
};

// In the other program's role: opens, answers, holds until the input closes.
// -1 when this process is not such a program. main() calls it first.
int runOtherProgram();

} // namespace startupfixture
