#pragma once

#include "album/criterialists.h"
#include "dialogs/dialogs.h"

#include <QString>

#include <functional>
#include <memory>

namespace jet {
class BackgroundRowCheck;
class Connection;
class Database;
class Recordset;
class Workspace;
} // namespace jet

namespace album {

struct DataControl;
struct VadudState;

// What the database start-up asks of the search form while it runs.
class StartupSurface {
public:
    virtual ~StartupSurface() = default;
    virtual void setCheckDifferenzenVisible(bool visible) = 0;
    virtual void setOkEnabled(bool enabled) = 0;
    // The form shows itself at once, not modally, with its work buttons
    // disabled, so that it is seen while the checks run.
    virtual void showWhileChecking() = 0;
    virtual void hideViewer() = 0;
    // Lets pending window events run (the form is painted), not user input.
    virtual void processPendingEvents() = 0;
};

// The search form's connections, which the start-up opens and leaves open.
struct StartupConnections {
    jet::Connection& adoCn;
    std::unique_ptr<jet::Recordset>& adoRs;
    DataControl& Adodc1;
    jet::Database*& daoDb;         // opened through daoWorkspace, which owns it
    jet::Workspace*& daoWorkspace; // the default workspace, taken by the start-up
};

// Closes what the start-up opened: the set-up recordset, the ADO connection
// and the DAO database (through its workspace). Safe to call twice.
void closeConnections(StartupConnections& connections);

enum class StartupOutcome {
    Ready,      // the criteria lists are read; the set-up goes on to its end
    EmptyAlbum, // the user goes on with an empty album: no lists, only the search button
    Ended       // the program was ended (with a message, or by the migration)
};

struct StartupResult {
    StartupOutcome outcome = StartupOutcome::Ended;
    CriteriaLists lists; // Ready only
};

// The main program's database start-up: opens the album through both
// connections, handles a write-protected and an empty album, checks the
// album's version requirements, hands an album without marker column to the
// marker migration, converts an album of an earlier build to the engine's own
// text collation, gives a writable album the indexes it lacks, checks the
// first stored file name, and reads the criteria lists and the user-defined
// columns (into state.ND). Every message it shows goes through platform::msgBox; every stop ends
// the program with platform::End and returns Ended. Errors that no step expects are reported with
// their number and text and end the program too.
class DatabaseStartup {
public:
    DatabaseStartup(QString appPath, int sprache, StartupConnections connections,
                    StartupSurface& surface, VadudState& state);

    // Runs when the album has no marker column instead of the marker
    // migration (which always ends the program); for tests.
    void setMarkerMigration(std::function<void()> migration);

    StartupResult run();

    static QString connectionString(const QString& appPath);
    // The records whose stored file name does not hold their short name (or
    // either is Null): the start-up refuses an album that has one.
    static QString disagreeingNamesStatement(int sprache);

private:
    enum class Step { GoOn, Stop };

    StartupOutcome runSteps(CriteriaLists& lists);
    Step openAlbum();
    // Converts an album of an earlier build to the engine's own text
    // collation, once; the album works as before while that cannot be done.
    void upgradeStep(const QString& path);
    Step openWritable();
    Step openReadOnly();
    void openSetUpRecordset(bool dynamicCursor);
    Step emptyAlbumCheck();
    Step versionChecks();
    // Gives a writable album table the indexes it lacks (a table rebuilt by
    // make-table has none) before the criteria lists are read. When it has
    // them all, their statistics are refreshed after the lists
    // (statisticsStep) by the album's records, counted meanwhile on a thread
    // of their own where they can be (the count passes over every record);
    // statisticsStep(nullptr) counts them here.
    std::unique_ptr<jet::BackgroundRowCheck> indexStep();
    void statisticsStep(std::unique_ptr<jet::BackgroundRowCheck> recordCount);
    // Whether a record's names disagree: on a thread of its own where it can
    // run there (the pass goes over every record), so that the criteria
    // lists are read meanwhile; the answer is waited for before any question
    // of the start-up's later checks.
    std::unique_ptr<jet::BackgroundRowCheck> startNamesCheck();
    Step fileNameChecks(std::unique_ptr<jet::BackgroundRowCheck> namesCheck);

    bool canOpen(const QString& statement);
    platform::Answer ask(const platform::MessageBox& box);
    void endWith(const platform::MessageBox& box);

    QString m_appPath;
    int m_sprache;
    StartupConnections m_cn;
    StartupSurface& m_surface;
    VadudState& m_state;
    std::function<void()> m_migration;
};

} // namespace album
