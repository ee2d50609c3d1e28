#include "databasestartup.h"

#include "album/datacontrol.h"
#include "album/markermigration.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "albumdb/startupmessages.h"
#include "dialogs/program.h"
#include "files/storedname.h"
#include "jet/backgroundrowcheck.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "window/mousepointer.h"

#include <QFileInfo>

#include <system_error>

namespace album {

void closeConnections(StartupConnections& connections) {
    connections.Adodc1.Recordset = nullptr;
    connections.adoRs.reset();
    connections.adoCn.close();
    if (connections.daoDb && connections.daoWorkspace)
        connections.daoWorkspace->closeDatabase(connections.daoDb);
    connections.daoDb = nullptr;
}

DatabaseStartup::DatabaseStartup(QString appPath, int sprache, StartupConnections connections,
                                 StartupSurface& surface, VadudState& state)
    : m_appPath(std::move(appPath)), m_sprache(sprache), m_cn(connections), m_surface(surface),
      m_state(state) {}

void DatabaseStartup::setMarkerMigration(std::function<void()> migration) {
    m_migration = std::move(migration);
}

QString DatabaseStartup::connectionString(const QString& appPath) {
    return QLatin1String("Provider=Microsoft.Jet.OLEDB.4.0;") + QLatin1String("Data Source=") +
           appPath + QLatin1String("\\vadud.mdb;") + QLatin1String("Persist Security Info=False");
}

StartupResult DatabaseStartup::run() {
    StartupResult result;
    try {
        result.outcome = runSteps(result.lists);
    } catch (const jet::JetError& e) {
        // Failures no step expects (another program holding the album for
        // itself, a damaged file, ...) end the program with their number and
        // text instead of leaving it half started.
        endWith(albumdb::startupmsg::startupError(e.number(), e.description()));
        result.outcome = StartupOutcome::Ended;
    } catch (const std::exception& e) {
        endWith(albumdb::startupmsg::startupError(jet::Err::ReservedError,
                                                  QString::fromLocal8Bit(e.what())));
        result.outcome = StartupOutcome::Ended;
    }
    if (result.outcome != StartupOutcome::Ready)
        result.lists = {};
    if (result.outcome == StartupOutcome::EmptyAlbum)
        platform::setMousePointer(platform::Pointer::Default);
    return result;
}

StartupOutcome DatabaseStartup::runSteps(CriteriaLists& lists) {
    platform::setMousePointer(platform::Pointer::Hourglass);
    m_state.Lesemodus = false;

    if (openAlbum() == Step::Stop)
        return StartupOutcome::Ended;

    m_state.SQLTextGeaendert = false;
    m_surface.showWhileChecking();

    if (versionChecks() == Step::Stop)
        return StartupOutcome::Ended;
    std::unique_ptr<jet::BackgroundRowCheck> recordCount;
    if (!m_state.Lesemodus)
        recordCount = indexStep();

    if (m_state.DatenbankLeer) {
        m_surface.setOkEnabled(true);
        return StartupOutcome::EmptyAlbum;
    }

    // The lists are read while the pass over the names runs; they are given
    // out only when the checks after them let the start-up go on.
    std::unique_ptr<jet::BackgroundRowCheck> namesCheck = startNamesCheck();
    const albumdb::AlbumNames names(m_sprache);
    lists = readCriteriaLists(m_cn.adoCn, names, [this] { m_surface.processPendingEvents(); });
    m_cn.Adodc1.Recordset = m_cn.adoRs.get();
    m_state.ND = readUserDefinedColumns(*m_cn.daoDb, names);
    if (recordCount)
        statisticsStep(std::move(recordCount));

    if (fileNameChecks(std::move(namesCheck)) == Step::Stop)
        return StartupOutcome::Ended;
    return StartupOutcome::Ready;
}

DatabaseStartup::Step DatabaseStartup::openAlbum() {
    const QString path = albumdb::startupmsg::albumPath(m_appPath);
    if (!QFileInfo(path).isFile()) {
        endWith(albumdb::startupmsg::albumMissing(m_appPath));
        return Step::Stop;
    }
    upgradeStep(path);
    m_cn.adoCn.open(connectionString(m_appPath));
    albumdb::declareRecordIdentity(m_cn.adoCn.database(), m_sprache);
    m_cn.adoRs = std::make_unique<jet::Recordset>(m_cn.adoCn.database(),
                                                  QLatin1String("SELECT * FROM ") +
                                                      albumdb::AlbumNames(m_sprache).table(),
                                                  jet::RecordsetType::Snapshot);

    m_cn.daoWorkspace = &jet::Workspace::defaultWorkspace();
    try {
        m_cn.daoDb = m_cn.daoWorkspace->openDatabase(path, false, false);
        albumdb::declareRecordIdentity(*m_cn.daoDb, m_sprache);
    } catch (const jet::JetError& e) {
        if (e.number() == jet::Err::CannotOpenForWriting || e.number() == jet::Err::CouldNotUse)
            return openReadOnly();
        endWith(albumdb::startupmsg::startupError(e.number(), e.description()));
        return Step::Stop;
    }
    return openWritable();
}

void DatabaseStartup::openSetUpRecordset(bool dynamicCursor) {
    m_cn.Adodc1.Recordset = nullptr;
    m_cn.adoRs.reset();
    m_cn.adoRs = std::make_unique<jet::Recordset>(
        m_cn.adoCn.database(),
        QLatin1String("Select * FROM ") + albumdb::AlbumNames(m_sprache).table(),
        dynamicCursor ? jet::RecordsetType::Dynaset : jet::RecordsetType::Snapshot);
    m_cn.Adodc1.Recordset = m_cn.adoRs.get();
}

void DatabaseStartup::upgradeStep(const QString& path) {
    try {
        const auto db = jet::Database::open(path);
        // Only an album is converted: a file without the album's table (an
        // empty file, another program's database) is left to the last byte
        // for the start-up to refuse.
        if (db->hasTable(albumdb::AlbumNames(m_sprache).table()))
            db->upgradeFormat();
    } catch (const jet::JetError&) {
        // Write-protected, or another program keeps it busy: the engine reads
        // such an album as the earlier builds did, and the next start tries
        // again. A file that does not open at all is reported by the
        // connections next.
    }
}

DatabaseStartup::Step DatabaseStartup::openWritable() {
    m_surface.setCheckDifferenzenVisible(true);
    m_surface.setOkEnabled(true);
    openSetUpRecordset(true);
    return emptyAlbumCheck();
}

DatabaseStartup::Step DatabaseStartup::openReadOnly() {
    m_state.Lesemodus = true;
    m_surface.setCheckDifferenzenVisible(false);
    m_surface.setOkEnabled(false);
    if (ask(albumdb::startupmsg::readOnlyQuestion(m_appPath)) != platform::Answer::Yes) {
        platform::End();
        return Step::Stop;
    }
    platform::setMousePointer(platform::Pointer::Hourglass);
    m_surface.setCheckDifferenzenVisible(true);
    m_surface.setOkEnabled(true);
    // Held for this program alone for the whole run: nobody changes the album
    // under a read-only search.
    m_cn.daoDb =
        m_cn.daoWorkspace->openDatabase(albumdb::startupmsg::albumPath(m_appPath), true, true);
    albumdb::declareRecordIdentity(*m_cn.daoDb, m_sprache);
    openSetUpRecordset(false);
    // An empty album that can only be read gets the same question as a
    // writable one: its later checks need a record.
    return emptyAlbumCheck();
}

DatabaseStartup::Step DatabaseStartup::emptyAlbumCheck() {
    try {
        // One record is enough to tell: the first, not the last, so that the
        // check does not read the keys of the whole album.
        m_cn.adoRs->MoveFirst();
        return Step::GoOn;
    } catch (const jet::JetError&) {
    }
    if (ask(albumdb::startupmsg::emptyAlbumQuestion(m_appPath)) != platform::Answer::Yes) {
        m_surface.hideViewer();
        platform::End();
        return Step::Stop;
    }
    m_state.DatenbankLeer = true;
    return Step::GoOn;
}

bool DatabaseStartup::canOpen(const QString& statement) {
    try {
        jet::Recordset test(*m_cn.daoDb, statement, jet::RecordsetType::Dynaset);
        return true;
    } catch (const jet::JetError&) {
        return false;
    }
}

DatabaseStartup::Step DatabaseStartup::versionChecks() {
    const albumdb::AlbumNames names(m_sprache);
    const QString from = QLatin1String(" From ") + names.table() + QLatin1Char(';');
    if (!canOpen(QLatin1String("SELECT ") + names.marker() + from)) {
        if (m_migration) {
            m_migration();
        } else {
            MarkerMigration(m_appPath, m_state.Lesemodus, [this] { closeConnections(m_cn); }).run();
        }
        return Step::Stop;
    }
    const QString shortName = names.shortFileName();
    const QString fileDate = names.standardColumns().at(10);
    for (const QString& column : {shortName, fileDate}) {
        if (!canOpen(QLatin1String("SELECT ") + column + from)) {
            endWith(albumdb::startupmsg::version9ColumnsMissing());
            return Step::Stop;
        }
    }
    return Step::GoOn;
}

std::unique_ptr<jet::BackgroundRowCheck> DatabaseStartup::indexStep() {
    const albumdb::AlbumNames names(m_sprache);
    try {
        if (!m_cn.daoDb->createMissingIndexes(names.table(), albumdb::albumIndexes(names))
                 .isEmpty())
            return nullptr; // their statistics were gathered with them
    } catch (const jet::JetError&) {
        // The album works without them, only slower (another program kept it
        // busy, say); the next start tries again.
        return nullptr;
    }
    try {
        return std::make_unique<jet::BackgroundRowCheck>(
            *m_cn.daoDb, QLatin1String("SELECT count(*) FROM ") + names.table());
    } catch (const jet::JetError&) {
    } catch (const std::system_error&) {
    }
    // Counted here instead.
    statisticsStep(nullptr);
    return nullptr;
}

void DatabaseStartup::statisticsStep(std::unique_ptr<jet::BackgroundRowCheck> recordCount) {
    try {
        m_cn.daoDb->refreshStatistics(albumdb::AlbumNames(m_sprache).table(), false,
                                      recordCount ? recordCount->firstRow() : std::nullopt);
    } catch (const jet::JetError&) {
        // As for the indexes: SQLite then chooses by the statistics it has.
    }
}

QString DatabaseStartup::disagreeingNamesStatement(int sprache) {
    // Every record's file name holds its short name: no record where InStr
    // finds nothing or, with a Null on either side, gives Null. One pass
    // that stops at the first such record, instead of counting the album
    // twice (all records, and those whose names agree) and comparing.
    const albumdb::AlbumNames names(sprache);
    const QString table = names.table();
    const QString name = names.fileName();
    const QString shortName = names.shortFileName();
    return QLatin1String("SELECT ") + table + QLatin1String(".* From ") + table +
           QLatin1String(" WHERE ") + name + QLatin1String(" Is Null OR ") + shortName +
           QLatin1String(" Is Null OR InStr(1,") + name + QLatin1Char(',') + shortName +
           QLatin1String(")=0;");
}

std::unique_ptr<jet::BackgroundRowCheck> DatabaseStartup::startNamesCheck() {
    try {
        return std::make_unique<jet::BackgroundRowCheck>(*m_cn.daoDb,
                                                         disagreeingNamesStatement(m_sprache));
    } catch (const jet::JetError&) {
    } catch (const std::system_error&) {
    }
    // Checked here instead, where a refusal is reported as any other.
    return nullptr;
}

DatabaseStartup::Step
DatabaseStartup::fileNameChecks(std::unique_ptr<jet::BackgroundRowCheck> namesCheck) {
    const albumdb::AlbumNames names(m_sprache);
    const QString table = names.table();
    bool disagree = false;
    if (namesCheck) {
        disagree = namesCheck->hasRow();
    } else {
        jet::Recordset rs(*m_cn.daoDb, disagreeingNamesStatement(m_sprache),
                          jet::RecordsetType::Snapshot);
        disagree = !rs.isEOF();
    }
    if (disagree) {
        endWith(albumdb::startupmsg::shortNamesDisagree());
        return Step::Stop;
    }

    jet::Recordset first(*m_cn.daoDb, table, jet::RecordsetType::Table);
    first.MoveFirst();
    const QVariant value = first.value(names.fileName());
    const QString stored = value.isNull() ? QString() : value.toString();
    first.close();

    if (!stored.startsWith(platform::files::FolderMark)) {
        if (ask(albumdb::startupmsg::storedNameNotInProgramFolder()) != platform::Answer::Yes) {
            platform::End();
            return Step::Stop;
        }
        platform::setMousePointer(platform::Pointer::Hourglass);
    }
    // Resolved as everywhere else, letter case looked up for albums made on
    // Windows: a file the viewer shows is not reported missing here.
    const QString resolved = platform::files::resolveStoredName(stored, m_appPath);
    if (!QFileInfo(resolved).isFile()) {
        if (ask(albumdb::startupmsg::firstFileMissing(resolved)) != platform::Answer::Yes) {
            platform::End();
            return Step::Stop;
        }
        platform::setMousePointer(platform::Pointer::Hourglass);
    }
    return Step::GoOn;
}

platform::Answer DatabaseStartup::ask(const platform::MessageBox& box) {
    platform::setMousePointer(platform::Pointer::Default);
    return platform::msgBox(box);
}

void DatabaseStartup::endWith(const platform::MessageBox& box) {
    platform::setMousePointer(platform::Pointer::Default);
    platform::msgBox(box);
    platform::End();
}

} // namespace album
