#include "sprachumstellung.h"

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
#include <QFileInfo>

#include <utility>

namespace album {
namespace {

const QString kSprCrLf = QStringLiteral("\r\n");

// A failure inside the rebuild, carried to the one place that rolls back and
// reports: a source table that cannot be opened, or a failing statement.
struct SprFehler {
    bool fehlendeTabelle;
    QString name; // the missing table, or the failing statement
    jet::JetError error;
};

void runSprStatement(jet::Database& db, const QString& statement) {
    try {
        db.execute(statement);
    } catch (const jet::JetError& e) {
        throw SprFehler{false, statement, e};
    }
}

void sprRollBack(jet::Database& db) {
    try {
        if (db.inTransaction())
            db.rollback();
    } catch (const jet::JetError&) {
        // SQLite has already rolled back on its own: nothing was kept.
    }
}

} // namespace

Sprachumstellung::Sprachumstellung(QString appPath, QStringList nutzerdefinierteFelder,
                                   std::function<void()> closeConnections,
                                   settings::Module1& module1)
    : m_appPath(std::move(appPath)), m_felder(std::move(nutzerdefinierteFelder)),
      m_closeConnections(std::move(closeConnections)), m_module1(module1) {}

QString Sprachumstellung::albumPath() const {
    return m_appPath + QStringLiteral("/vadud.mdb");
}

QString Sprachumstellung::sideFilePath() const {
    return albumdb::exportDatenbankPfad(m_appPath);
}

QString Sprachumstellung::iniPath() const {
    return m_appPath + QStringLiteral("/vadud.ini");
}

QString Sprachumstellung::fehlerText(const QString& statement, long number,
                                     const QString& description) {
    return QStringLiteral("Error on '") + statement + QStringLiteral("'Errornumber=") +
           QString::number(number) + kSprCrLf + QStringLiteral("Errortext=") + description;
}

QString Sprachumstellung::belegtText(const QString& appPath, long number,
                                     const QString& description) {
    return QStringLiteral("Sie müssen alle anderen Anwendungen schliessen, die mit der Datenbank") +
           kSprCrLf + QDir::toNativeSeparators(appPath + QStringLiteral("/vadud.mdb")) +
           QStringLiteral(" arbeiten") + kSprCrLf + QStringLiteral("Errornumber=") +
           QString::number(number) + kSprCrLf + QStringLiteral("Errortext=") + description;
}

Sprachumstellung::Ausgang Sprachumstellung::run(Zielsprache ziel) {
    std::unique_ptr<jet::Database> db;
    if (!holdAlbum(db))
        return Ausgang::Abgebrochen;
    // The language is recorded after the commit; a file that could not take
    // it then would name a language the album no longer has.
    if (!iniWritable()) {
        db->close();
        platform::msgBox(QDir::toNativeSeparators(iniPath()) + kSprCrLf +
                         QStringLiteral("Die Datei ist schreibgeschützt, die Sprache kann "
                                        "nicht gewechselt werden."));
        return Ausgang::Abgebrochen;
    }
    platform::msgBox(settings::text(2131));
    // Our own connections would keep the rebuild from committing and the
    // compaction from reading the album.
    try {
        if (m_closeConnections)
            m_closeConnections();
    } catch (...) {
    }

    Failure failure;
    if (!rebuild(*db, ziel, failure)) {
        db->close();
        platform::setMousePointer(platform::Pointer::Default);
        if (failure.kind == Failure::Missing) {
            platform::msgBox(QStringLiteral("Tabelle ") + failure.name +
                             QStringLiteral(" nicht vorhanden"));
            return Ausgang::Abgebrochen;
        }
        platform::msgBox(fehlerText(failure.name, failure.number, failure.description));
        platform::End();
        return Ausgang::Beendet;
    }
    db->close();
    const bool englisch = ziel == Zielsprache::English;
    if (m_module1.IniDatei.isEmpty())
        m_module1.IniDatei = iniPath();
    m_module1.WriteGlL(englisch ? QStringLiteral("1") : QStringLiteral("0"));
    m_module1.Sprache = englisch ? 3000 : 0;
    remakeSideFile();
    platform::setMousePointer(platform::Pointer::Default);
    platform::End();
    return Ausgang::Beendet;
}

bool Sprachumstellung::holdAlbum(std::unique_ptr<jet::Database>& db) {
    try {
        jet::OpenOptions options;
        options.exclusive = true;
        db = jet::Database::open(albumPath(), options);
        return true;
    } catch (const jet::JetError& e) {
        platform::msgBox(belegtText(m_appPath, e.number(), e.description()));
        platform::setMousePointer(platform::Pointer::Default);
        return false;
    }
}

bool Sprachumstellung::iniWritable() const {
    // The settings file is replaced through a new file beside it.
    if (jet::isWriteProtected(m_appPath))
        return false;
    return !QFileInfo::exists(iniPath()) || !jet::isWriteProtected(iniPath());
}

bool Sprachumstellung::rebuild(jet::Database& db, Zielsprache ziel, Failure& failure) {
    const QString lastStatement = umstellungsSchritte(ziel, m_felder).last().anweisung;
    try {
        db.beginTrans();
        runSteps(db, ziel);
        // Commit makes the last statement's change durable: its failure is
        // that statement's.
        try {
            db.commitTrans();
        } catch (const jet::JetError& e) {
            throw SprFehler{false, lastStatement, e};
        }
    } catch (const SprFehler& f) {
        failure = {f.fehlendeTabelle ? Failure::Missing : Failure::Statement, f.name,
                   f.error.number(), f.error.description()};
        sprRollBack(db);
        return false;
    } catch (const jet::JetError& e) {
        // Beginning the transaction, or asking the album for a table, failed.
        failure = {Failure::Statement, umstellungsSchritte(ziel, m_felder).first().anweisung,
                   e.number(), e.description()};
        sprRollBack(db);
        return false;
    }
    return true;
}

void Sprachumstellung::runSteps(jet::Database& db, Zielsprache ziel) {
    const QList<UmstellungsSchritt> schritte = umstellungsSchritte(ziel, m_felder);
    for (qsizetype i = 0; i < schritte.size(); ++i) {
        const UmstellungsSchritt& s = schritte.at(i);
        try {
            jet::Recordset check(db, s.prüfName, jet::RecordsetType::ForwardOnly);
            check.close();
        } catch (const jet::JetError& e) {
            throw SprFehler{true, s.quelle, e};
        }
        if (i == 0)
            platform::setMousePointer(platform::Pointer::Hourglass);
        if (!s.kopie) {
            runSprStatement(db, s.dropQuelle());
            runSprStatement(db, s.anweisung);
            continue;
        }
        // A leftover target goes first; only one that exists is dropped, so
        // that every drop that runs must succeed.
        if (db.hasTable(s.ziel))
            runSprStatement(db, s.dropZiel());
        runSprStatement(db, s.anweisung);
        // The source may go only when the copy holds every one of its rows.
        try {
            const long source = albumdb::countRows(db, s.quelle);
            const long target = albumdb::countRows(db, s.ziel);
            if (source != target)
                throw jet::JetError(jet::Err::ReservedError,
                                    QStringLiteral("%1 holds %2 of the %3 records of %4.")
                                        .arg(s.ziel)
                                        .arg(target)
                                        .arg(source)
                                        .arg(s.quelle));
        } catch (const jet::JetError& e) {
            throw SprFehler{false, s.anweisung, e};
        }
        runSprStatement(db, s.dropQuelle());
    }
}

void Sprachumstellung::remakeSideFile() {
    // Nothing here is reported: the album is converted already. The copy is
    // made beside the side file first, so that a compaction that fails (the
    // album still open somewhere) leaves the old side file rather than none.
    platform::setMousePointer(platform::Pointer::Hourglass);
    const QString fresh = sideFilePath() + QStringLiteral(".neu");
    QFile::remove(fresh);
    try {
        jet::compactDatabase(albumPath(), fresh);
    } catch (...) {
        QFile::remove(fresh);
        return;
    }
    QFile::remove(sideFilePath());
    if (!QFile::rename(fresh, sideFilePath()))
        QFile::remove(fresh);
}

} // namespace album
