#include "database.h"

#include <algorithm>

namespace jet {

// ---- Workspace -------------------------------------------------------------

Workspace& Workspace::defaultWorkspace() {
    static Workspace workspace(QStringLiteral("Admin"));
    return workspace;
}

std::unique_ptr<Workspace> Workspace::create(const QString& user, const QString& /*password*/) {
    // One user, "Admin" with an empty password, as the programs log on; there
    // is nothing to check a password against.
    return std::unique_ptr<Workspace>(
        new Workspace(user.isEmpty() ? QStringLiteral("Admin") : user));
}

Database* Workspace::openDatabase(const QString& path, bool exclusive, bool readOnly,
                                  const QString& /*connect*/) {
    // The connect text ("MS Access;" or empty) names the file's kind; every
    // file this engine opens is of that kind.
    OpenOptions options;
    options.exclusive = exclusive;
    options.readOnly = readOnly;
    options.dialect = Dialect::Dao;
    m_databases.push_back(Database::open(path, options));
    return m_databases.back().get();
}

void Workspace::closeDatabase(Database* db) {
    const auto it = std::find_if(m_databases.begin(), m_databases.end(),
                                 [db](const auto& owned) { return owned.get() == db; });
    if (it != m_databases.end())
        m_databases.erase(it); // closes it; the pointer is gone, as the object is
}

void Workspace::close() {
    // Closing the default workspace has no effect. Other workspaces close their
    // databases but keep the objects, so a caller's pointer reports closed.
    if (this == &defaultWorkspace())
        return;
    for (const auto& db : m_databases)
        db->close();
}

// ---- Connection ------------------------------------------------------------

QString Connection::dataSource(const QString& connectionString) {
    for (const QString& part : connectionString.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // The programs build the path the Windows way, folder + "\vadud.mdb".
        value.replace(u'\\', u'/');
        return value;
    }
    return {};
}

void Connection::open(const QString& connectionString) {
    close();
    OpenOptions options;
    options.dialect = Dialect::Ado;
    bool modeGiven = false;
    for (const QString& part : connectionString.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0 || part.left(eq).trimmed().compare(QLatin1String("Mode"), Qt::CaseInsensitive))
            continue;
        const QString mode = part.mid(eq + 1).trimmed();
        modeGiven = true;
        options.readOnly = mode.compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0;
        options.exclusive = mode.contains(QLatin1String("Exclusive"), Qt::CaseInsensitive);
    }
    const QString path = dataSource(connectionString);
    try {
        try {
            m_db = Database::open(path, options);
        } catch (const JetError& e) {
            // Without a mode the provider takes what the file allows: a
            // write-protected album opens read-only, and only writing fails
            // (3027). A mode that asks for writing keeps the refusal.
            if (modeGiven || e.number() != Err::CannotOpenForWriting)
                throw;
            options.readOnly = true;
            m_db = Database::open(path, options);
        }
    } catch (const JetError& e) {
        m_errors.clear();
        addError(e);
        throw;
    }
}

void Connection::close() {
    m_db.reset();
}

Database& Connection::database() {
    if (!m_db || !m_db->isOpen())
        throw JetError(Err::ObjectNotSet,
                       QStringLiteral("Operation is not allowed when the object is closed."));
    return *m_db;
}

int Connection::execute(const QString& jetSql) {
    try {
        return database().execute(jetSql);
    } catch (const JetError& e) {
        // A new failure replaces the list, as ADO's Errors collection does.
        m_errors.clear();
        addError(e);
        throw;
    }
}

} // namespace jet
