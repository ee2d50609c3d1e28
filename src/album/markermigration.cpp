#include "markermigration.h"

#include "albumdb/albumschema.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace album {
namespace {

const QString kMigCrLf = QStringLiteral("\r\n");

// The statements, fixed German names as in every album made before the
// marker column. The first one only clears a leftover of an interrupted run.
const QString kMigDropLeftover = QStringLiteral("DROP TABLE NeuVadud");
const QString kMigEmptyScratch = QStringLiteral("DELETE * FROM Temp_Haken;");
const QString kMigFillScratch =
    QStringLiteral("INSERT INTO Temp_haken ( Dateiname ) SELECT Vadud.Dateiname FROM Vadud;");
const QString kMigJoinIntoNew = QStringLiteral(
    "SELECT Temp_Haken.Merker, Vadud.* INTO NeuVadud FROM Vadud INNER JOIN Temp_Haken ON "
    "Vadud.Dateiname = Temp_Haken.Dateiname;");
// The join above drops every row without a partner in the scratch table (a
// Null file name, a name the scratch table refused); they come over as well,
// with the marker No, so that no record is lost.
const QString kMigRowsWithoutPartner = QStringLiteral(
    "INSERT INTO NeuVadud SELECT 0 AS Merker, Vadud.* FROM Vadud LEFT JOIN Temp_Haken ON "
    "Vadud.Dateiname = Temp_Haken.Dateiname WHERE Temp_Haken.Dateiname Is Null;");
const QString kMigDropAlbum = QStringLiteral("DROP TABLE Vadud");
const QString kMigDropFirstMatch = QStringLiteral("DROP TABLE Vadud_ErsterTreffer");
const QString kMigNewAlbum = QStringLiteral("SELECT NeuVadud.* INTO Vadud FROM NeuVadud;");
const QString kMigNewFirstMatch =
    QStringLiteral("SELECT NeuVadud.* INTO Vadud_ErsterTreffer FROM NeuVadud;");
const QString kMigDropNew = QStringLiteral("DROP TABLE NeuVadud");

// A failing statement of the rebuild, carried to the one place that rolls
// back and reports.
struct MigStatementFailed {
    QString statement;
    jet::JetError error;
};

void runMigStatement(jet::Database& db, const QString& statement) {
    try {
        db.execute(statement);
    } catch (const jet::JetError& e) {
        throw MigStatementFailed{statement, e};
    }
}

} // namespace

MarkerMigration::MarkerMigration(QString appPath, bool lesemodus,
                                 std::function<void()> closeConnections)
    : m_appPath(std::move(appPath)), m_lesemodus(lesemodus),
      m_closeConnections(std::move(closeConnections)) {}

QStringList MarkerMigration::statements() {
    return {kMigDropLeftover,       kMigEmptyScratch, kMigFillScratch,    kMigJoinIntoNew,
            kMigRowsWithoutPartner, kMigDropAlbum,    kMigDropFirstMatch, kMigNewAlbum,
            kMigNewFirstMatch,      kMigDropNew};
}

QString MarkerMigration::errorText(const QString& statement) {
    QString shown = statement;
    if (shown.endsWith(u';'))
        shown.chop(1);
    return QStringLiteral("Error on '") + shown + u'\'';
}

QString MarkerMigration::albumPath() const {
    return m_appPath + QStringLiteral("/vadud.mdb");
}

QString MarkerMigration::sideFilePath() const {
    return albumdb::exportDatenbankPfad(m_appPath);
}

void MarkerMigration::run() {
    if (!askConsent()) {
        platform::End();
        return;
    }
    if (m_lesemodus) {
        platform::msgBox(QDir::toNativeSeparators(albumPath()) + kMigCrLf + settings::text(2210));
        platform::End();
        return;
    }
    if (!sideFileUsable()) {
        platform::End();
        return;
    }
    platform::setMousePointer(platform::Pointer::Hourglass);
    Failure failure;
    if (!rebuild(failure)) {
        platform::setMousePointer(platform::Pointer::Default);
        showFailure(failure);
        platform::End();
        return;
    }
    remakeSideFile();
    platform::setMousePointer(platform::Pointer::Default);
    platform::msgBox(settings::text(2207));
    platform::End();
}

bool MarkerMigration::askConsent() const {
    const QString text = settings::text(2204) + kMigCrLf + settings::text(2205) + kMigCrLf +
                         settings::text(2211) + kMigCrLf + settings::text(2206);
    return platform::msgBox(text, platform::Buttons::YesNo, platform::Icon::None, {}, 1) ==
           platform::Answer::Yes;
}

bool MarkerMigration::sideFileUsable() const {
    const QString shownPath = QDir::toNativeSeparators(sideFilePath());
    jet::Workspace& ws = jet::Workspace::defaultWorkspace();
    try {
        jet::Database* test = ws.openDatabase(sideFilePath(), false, false);
        ws.closeDatabase(test);
    } catch (const jet::JetError& e) {
        if (e.number() == jet::Err::CannotOpenForWriting || e.number() == jet::Err::CouldNotUse) {
            platform::msgBox(shownPath + kMigCrLf + settings::text(2210));
            return false;
        }
        if (e.number() == jet::Err::FileNotFound) {
            platform::msgBox(shownPath + kMigCrLf + settings::text(2311) + kMigCrLf +
                             settings::text(2212));
            return false;
        }
        // Any other failure is left to the rebuild and its remaking of the file.
    }
    return true;
}

bool MarkerMigration::rebuild(Failure& failure) {
    // The album is rebuilt by dropping its table; nobody else may see it
    // meanwhile, so our own connections go first and the album is held alone.
    if (m_closeConnections)
        m_closeConnections();
    std::unique_ptr<jet::Database> db;
    try {
        jet::OpenOptions options;
        options.exclusive = true;
        db = jet::Database::open(albumPath(), options);
    } catch (const jet::JetError& e) {
        // The first statement that needs the album alone reports it.
        failure = {kMigDropAlbum, e.number(), e.description()};
        return false;
    }
    try {
        db->beginTrans();
        runStatements(*db);
        // Commit makes the last statement's change durable: its failure is
        // that statement's.
        try {
            db->commitTrans();
        } catch (const jet::JetError& e) {
            throw MigStatementFailed{kMigDropNew, e};
        }
    } catch (const MigStatementFailed& f) {
        failure = {f.statement, f.error.number(), f.error.description()};
        try {
            if (db->inTransaction())
                db->rollback();
        } catch (const jet::JetError&) {
            // SQLite has already rolled back on its own: nothing was kept.
        }
        db->close();
        return false;
    } catch (const jet::JetError& e) {
        // Beginning the transaction failed: nothing has run.
        failure = {kMigDropAlbum, e.number(), e.description()};
        db->close();
        return false;
    }
    db->close();
    return true;
}

void MarkerMigration::runStatements(jet::Database& db) {
    try {
        db.execute(kMigDropLeftover);
    } catch (const jet::JetError&) {
        // Usually there is no leftover to drop.
    }
    runMigStatement(db, kMigEmptyScratch);
    runMigStatement(db, kMigFillScratch);
    runMigStatement(db, kMigJoinIntoNew);
    keepRowsWithoutPartner(db);
    runMigStatement(db, kMigDropAlbum);
    runMigStatement(db, kMigDropFirstMatch);
    runMigStatement(db, kMigNewAlbum);
    runMigStatement(db, kMigNewFirstMatch);
    runMigStatement(db, kMigDropNew);
}

void MarkerMigration::keepRowsWithoutPartner(jet::Database& db) {
    runMigStatement(db, kMigRowsWithoutPartner);
    // DAO's execute skips rows it cannot write; the new table must hold every
    // record before the old one may go.
    long before = 0;
    long after = 0;
    try {
        before = albumdb::countRows(db, QStringLiteral("Vadud"));
        after = albumdb::countRows(db, QStringLiteral("NeuVadud"));
    } catch (const jet::JetError& e) {
        throw MigStatementFailed{kMigRowsWithoutPartner, e};
    }
    if (before != after)
        throw MigStatementFailed{
            kMigRowsWithoutPartner,
            jet::JetError(jet::Err::ReservedError,
                          QStringLiteral("NeuVadud holds %1 of the %2 records of Vadud.")
                              .arg(after)
                              .arg(before))};
}

void MarkerMigration::remakeSideFile() {
    // Nothing here is reported: the album is migrated already.
    QFile::remove(sideFilePath());
    try {
        jet::compactDatabase(albumPath(), sideFilePath());
    } catch (...) {
    }
}

void MarkerMigration::showFailure(const Failure& failure) const {
    platform::msgBox(errorText(failure.statement) + QStringLiteral("Errornumber=") +
                     QString::number(failure.number) + kMigCrLf + QStringLiteral("Errortext=") +
                     failure.description);
}

} // namespace album
