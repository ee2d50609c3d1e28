#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace jet {
class Database;
class JetError;
} // namespace jet

namespace album {

// Puts the marker column in front of an album made before it existed: asks the
// user, rebuilds the album table `Vadud` and its copy `Vadud_ErsterTreffer`
// with `Merker` first (every marker No), re-makes `$vadud.mdb`, asks for a
// restart and ends the program. It names its tables with fixed German names.
//
// The rebuild runs as one transaction on a connection that holds the album
// for this program alone: whatever fails (a statement, another program holding
// the album, a row that would not reach the new table) leaves the album as it
// was, and the failure is reported with the statement it belongs to.
class MarkerMigration {
public:
    // appPath: the program folder; lesemodus: the album is open read-only;
    // closeConnections closes the search form's `daoDb` and `Query.adoCn`,
    // which must be closed before the album can be held alone.
    MarkerMigration(QString appPath, bool lesemodus, std::function<void()> closeConnections);

    // The whole migration with its messages. Always ends the program
    // (platform::End); the caller returns straight after it.
    void run();

    // The rebuilding statements in their order, as they run on the album.
    static QStringList statements();
    // The first part of the failure message of a statement: "Error on '...'".
    static QString errorText(const QString& statement);

    QString albumPath() const;
    QString sideFilePath() const; // $vadud.mdb

private:
    struct Failure {
        QString statement;
        long number = 0;
        QString description;
    };

    bool askConsent() const;
    // False when $vadud.mdb is write-protected or missing; the message was shown.
    bool sideFileUsable() const;
    // True when the album was rebuilt and committed; otherwise the album is
    // unchanged and failure tells why.
    bool rebuild(Failure& failure);
    void runStatements(jet::Database& db);
    void keepRowsWithoutPartner(jet::Database& db);
    void remakeSideFile();
    void showFailure(const Failure& failure) const;

    QString m_appPath;
    bool m_lesemodus;
    std::function<void()> m_closeConnections;
};

} // namespace album
