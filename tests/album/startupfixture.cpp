#include "startupfixture.h"

#include "album/albumschema.h"
#include "platform/jet/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cstdio>

namespace startupfixture {
namespace {

const char* const kPathVariable = "VADUD_TEST_OTHER_PROGRAM";
const char* const kModeVariable = "VADUD_TEST_OTHER_MODE";

QString literal(const QVariant& value) {
    if (value.isNull())
        return QStringLiteral("Null");
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toString();
    QString text = value.toString();
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString albumFile(const QString& folder) {
    return folder + QLatin1String("/vadud.mdb");
}

} // namespace

Record record(int year, const QString& name, const QString& situation, const QString& ort,
              const QString& land, const QString& personen, const QString& swf) {
    Record r;
    r.Jahr = year;
    r.Situation = situation;
    r.Ort = ort;
    r.Land = land;
    r.Personen = personen;
    r.Dateiname = QStringLiteral("+:\\%1\\%2").arg(year).arg(name);
    r.SWF = swf;
    r.DateinameKurz = name;
    return r;
}

QString makeAlbum(const QString& folder, int sprache) {
    QDir().mkpath(folder);
    album::createAlbumDatabase(albumFile(folder), sprache);
    return albumFile(folder);
}

void addRecords(const QString& folder, int sprache, const QList<Record>& records) {
    const album::AlbumNames n(sprache);
    const QStringList c = n.standardColumns();
    auto db = jet::Database::open(albumFile(folder));
    db->beginTrans();
    for (const Record& r : records) {
        db->execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) VALUES "
                                   "(0, %11, %12, %13, %14, %15, %16, %17, %18)")
                        .arg(n.table(), c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7])
                        .arg(c[9], literal(r.Jahr), literal(r.Situation), literal(r.Ort),
                             literal(r.Land), literal(r.Personen), literal(r.Dateiname),
                             literal(r.SWF), literal(r.DateinameKurz)));
    }
    db->commitTrans();
    db->close();
}

void execute(const QString& folder, const QString& jetSql) {
    auto db = jet::Database::open(albumFile(folder));
    db->execute(jetSql);
    db->close();
}

void createFile(const QString& folder, const QString& storedName) {
    QString relative = storedName.mid(3);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = folder + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("GIF89a");
}

QString makeGoodAlbum(const QString& folder, int sprache) {
    const QString path = makeAlbum(folder, sprache);
    const Record r = record(2004, QStringLiteral("a.jpg"));
    addRecords(folder, sprache, {r});
    createFile(folder, r.Dateiname.toString());
    return path;
}

OtherProgram::~OtherProgram() {
    release();
}

long OtherProgram::hold(const QString& path, const QString& mode) {
    release();
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPathVariable), path);
    env.insert(QString::fromLatin1(kModeVariable), mode);
    m_process->setProcessEnvironment(env);
    m_process->start(QCoreApplication::applicationFilePath(), {});
    if (!m_process->waitForStarted(10000))
        return -1;
    while (!m_process->canReadLine()) {
        if (!m_process->waitForReadyRead(10000))
            return -1;
    }
    const QByteArray line = m_process->readLine().trimmed();
    if (line == "ready")
        return 0;
    return line.startsWith("error ") ? line.mid(6).toLong() : -1;
}

void OtherProgram::release() {
    if (!m_process)
        return;
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(10000)) {
        m_process->kill();
        m_process->waitForFinished(10000);
    }
    m_process.reset();
}

int runOtherProgram() {
    const QString path = qEnvironmentVariable(kPathVariable);
    if (path.isEmpty())
        return -1;
    const QString mode = qEnvironmentVariable(kModeVariable);
    jet::OpenOptions options;
    options.exclusive = mode == QLatin1String("exclusive");
    options.readOnly = mode == QLatin1String("readonly");
    std::unique_ptr<jet::Database> db;
    try {
        db = jet::Database::open(path, options);
        std::printf("ready\n");
    } catch (const jet::JetError& e) {
        std::printf("error %ld\n", e.number());
    }
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

} // namespace startupfixture
