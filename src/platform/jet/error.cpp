/*
 * Turns SQLite failures into the numbered errors that code written for Jet branches on. The result
 * code decides first: its low byte picks the error group, and constraint failures are split
 * further by the extended code. Only the general SQLITE_ERROR has to be told apart by the wording
 * of SQLite's message, so those branches depend on SQLite's English texts. The overload taking a
 * connection collects code and message and hands them to the one that classifies. The functions
 * return the JetError and leave throwing to the caller.
 */
#include "error.h"
#include "sqltranslate.h"

#include <sqlite3.h>

#include <QRegularExpression>

namespace jet {

// The base class gets a UTF-8 copy, so what() works for handlers that know only std::exception,
// while the QString is kept for display.
JetError::JetError(long number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

namespace {

// The name SQLite puts after "no such table: " and the like, without the schema
// prefix and quotes it may carry.
QString nameAfter(const QString& message, const QString& lead) {
    // The lead must occur in the message: indexOf gives -1 otherwise and the cut would fall at the
    // wrong place. The callers in plainError test startsWith first.
    QString name = message.mid(message.indexOf(lead) + lead.size()).trimmed();
    // The prefix goes before the quotes, so main."Orders" loses both and becomes Orders.
    if (name.startsWith(QLatin1String("main.")))
        name = name.mid(5);
    // The size test keeps front() off an empty string and stops a lone quote from counting as a
    // pair.
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') &&
        name.back() == name.front())
        name = name.mid(1, name.size() - 2);
    return name;
}

// Needs the full extended code; the primary code 19 alone matches no case and ends in the default.
JetError constraintError(int extended, const QString& message) {
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return JetError(Err::DuplicateKey,
                        QStringLiteral("The changes you requested to the table were not "
                                       "successful because they would create duplicate values in "
                                       "the index, primary key, or relationship."));
    case SQLITE_CONSTRAINT_NOTNULL: {
        // "NOT NULL constraint failed: Orders.Customer" gives Orders.Customer, so the table name
        // stays in the text shown.
        const QString field = nameAfter(message, QStringLiteral("failed:"));
        return JetError(Err::NullNotAllowed,
                        QStringLiteral("The field '%1' cannot contain a Null value because the "
                                       "Required property for this field is set to True.")
                            .arg(field));
    }
    case SQLITE_CONSTRAINT_CHECK:
        // The only checks the engine declares are the sizes of TEXT(n) columns.
        if (message.contains(QLatin1String("length("), Qt::CaseInsensitive))
            return JetError(Err::FieldTooSmall,
                            QStringLiteral("The field is too small to accept the amount of data "
                                           "you attempted to add.  Try inserting or pasting less "
                                           "data."));
        return JetError(Err::ValidationRule,
                        QStringLiteral("One or more values are prohibited by the validation rule "
                                       "set for the table. (%1)")
                            .arg(message));
    default:
        // Other constraints, such as foreign keys, pass on SQLite's message unchanged.
        return JetError(Err::ValidationRule, message);
    }
}

// SQLite reports all of these under one code, leaving the text as the only distinction. The tests
// for names come first, so a missing table called "syntax error" is still reported as a missing
// table.
JetError plainError(const QString& message) {
    static const QString noTable = QStringLiteral("no such table:");
    static const QString noColumn = QStringLiteral("no such column:");
    static const QString noFunction = QStringLiteral("no such function:");
    static const QString ambiguous = QStringLiteral("ambiguous column name:");
    if (message.startsWith(noTable))
        return JetError(Err::NoSuchTable,
                        QStringLiteral("The Microsoft Jet database engine cannot find the input "
                                       "table or query '%1'.  Make sure it exists and that its "
                                       "name is spelled correctly.")
                            .arg(nameAfter(message, noTable)));
    // Jet takes a name it cannot resolve for a parameter without a value, hence this number for an
    // unknown column.
    if (message.startsWith(noColumn))
        return JetError(Err::TooFewParameters,
                        QStringLiteral("Too few parameters. Expected 1. (unknown name '%1')")
                            .arg(nameAfter(message, noColumn)));
    if (message.startsWith(noFunction))
        return JetError(Err::UndefinedFunction,
                        QStringLiteral("Undefined function '%1' in expression.")
                            .arg(nameAfter(message, noFunction)));
    if (message.startsWith(ambiguous))
        return JetError(Err::AmbiguousField,
                        QStringLiteral("The specified field '%1' could refer to more than one "
                                       "table listed in the FROM clause of your SQL statement.")
                            .arg(nameAfter(message, ambiguous)));
    static const QRegularExpression exists(QStringLiteral("^(table|index) (.+) already exists"));
    if (const auto m = exists.match(message); m.hasMatch()) {
        QString name = m.captured(2);
        if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
            name = name.mid(1, name.size() - 2);
        // Only tables have a number of their own here; an index that exists shares ReservedError
        // and differs just in its text.
        return JetError(m.captured(1) == QLatin1String("table") ? Err::TableExists
                                                                : Err::ReservedError,
                        m.captured(1) == QLatin1String("table")
                            ? QStringLiteral("Table '%1' already exists.").arg(name)
                            : QStringLiteral("Index '%1' already exists.").arg(name));
    }
    // Searched for anywhere, because SQLite puts the offending token first, as in: near "FORM":
    // syntax error.
    if (message.contains(QLatin1String("syntax error")) ||
        message.startsWith(QLatin1String("incomplete input")) ||
        message.startsWith(QLatin1String("unrecognized token")))
        return JetError(Err::SyntaxErrorInStatement,
                        QStringLiteral("Syntax error in statement (%1).").arg(message));
    if (message.startsWith(QLatin1String("wrong number of arguments")) ||
        message.startsWith(QLatin1String("misuse of aggregate")))
        return JetError(Err::SyntaxError,
                        QStringLiteral("Syntax error in query expression (%1).").arg(message));
    return JetError(Err::ReservedError, QStringLiteral("Reserved error (%1).").arg(message));
}

} // namespace

// Call it only for failures: success codes are not filtered out and would come back as
// ReservedError.
JetError errorFromSqlite(int rc, const QString& message) {
    // Extended codes carry the primary code in their low byte: 2067 (SQLITE_CONSTRAINT_UNIQUE) &
    // 0xff is 19, SQLITE_CONSTRAINT. The unmasked rc goes on to constraintError, which needs the
    // upper bits.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        return constraintError(rc, message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return JetError(Err::Locked,
                        QStringLiteral("Could not update; currently locked by another program."));
    case SQLITE_READONLY:
        return JetError(Err::ReadOnly,
                        QStringLiteral("Cannot update.  Database or object is read-only."));
    case SQLITE_NOTADB:
        return JetError(Err::NotADatabase, QStringLiteral("Unrecognized database format."));
    case SQLITE_CORRUPT:
        return JetError(Err::CorruptDatabase,
                        QStringLiteral("The database file is damaged (%1).").arg(message));
    case SQLITE_FULL:
        return JetError(Err::QueryTooLarge,
                        QStringLiteral("The query cannot be completed: there is not enough space "
                                       "on the disk."));
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return JetError(Err::DiskError, QStringLiteral("Disk or network error (%1).").arg(message));
    case SQLITE_INTERRUPT:
        return JetError(Err::AdoOperationCanceled, QStringLiteral("Operation cancelled."));
    case SQLITE_ERROR:
        return plainError(message);
    default:
        return JetError(Err::ReservedError, QStringLiteral("Reserved error (%1).").arg(message));
    }
}

// Call this before anything else uses the connection, since a later SQLite call can replace the
// error code and message read here.
JetError errorFromSqlite(sqlite3* db, int rc) {
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // The extended code tells the constraints apart; keep rc's primary code when
    // the connection's last error is something else.
    const int code = (extended & 0xff) == (rc & 0xff) ? extended : rc;
    // fromUtf8 copies the text, which SQLite owns and may overwrite at its next call. Without a
    // connection the message is empty, so an SQLITE_ERROR then becomes ReservedError.
    return errorFromSqlite(code, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString());
}

} // namespace jet
