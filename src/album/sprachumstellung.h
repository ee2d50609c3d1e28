#pragma once

#include "album/sprachumstellungsql.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace jet {
class Database;
class JetError;
} // namespace jet

namespace settings {
class Module1;
}

namespace album {

// Converts the album between the German and the English table and column
// names: holds the album alone, tells the user to restart, rebuilds the five
// tables under the other language's names with the user-defined columns,
// records the language in vadud.ini, re-makes $vadud.mdb and ends the program.
//
// The rebuild runs as one transaction on the connection that holds the album
// alone: whatever fails, the album stays as it was and vadud.ini keeps naming
// the language the album has. vadud.ini is written only after the commit, and
// the conversion does not start when it could not be written then.
class Sprachumstellung {
public:
    enum class Ausgang {
        Beendet,    // the program was ended (platform::End); the caller returns
        Abgebrochen // stopped with a message, album unchanged; the program goes on
    };

    // appPath: the program folder; nutzerdefinierteFelder: the album table's
    // user-defined columns in table order; closeConnections closes the search
    // form's connections to the album, which must be closed before the album
    // is rebuilt and compacted.
    Sprachumstellung(QString appPath, QStringList nutzerdefinierteFelder,
                     std::function<void()> closeConnections, settings::Module1& module1);

    Ausgang run(Zielsprache ziel);

    QString albumPath() const;    // vadud.mdb
    QString sideFilePath() const; // $vadud.mdb
    QString iniPath() const;      // vadud.ini

    // The message of a failing statement: "Error on '<statement>'Errornumber=...".
    static QString fehlerText(const QString& statement, long number, const QString& description);
    // The message when the album cannot be held alone: the user is to close
    // the other programs that work with it.
    static QString belegtText(const QString& appPath, long number, const QString& description);

private:
    struct Failure {
        enum Kind { None, Missing, Statement } kind = None;
        QString name; // the missing table, or the failing statement
        long number = 0;
        QString description;
    };

    bool holdAlbum(std::unique_ptr<jet::Database>& db);
    bool iniWritable() const;
    // True when every table was converted and committed; otherwise the
    // transaction is rolled back and failure tells why.
    bool rebuild(jet::Database& db, Zielsprache ziel, Failure& failure);
    void runSteps(jet::Database& db, Zielsprache ziel);
    void remakeSideFile();

    QString m_appPath;
    QStringList m_felder;
    std::function<void()> m_closeConnections;
    settings::Module1& m_module1;
};

} // namespace album
