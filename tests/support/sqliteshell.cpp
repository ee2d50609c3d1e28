/*
 * Runs the sqlite3 program once per call and turns its result into lines, with any failure folded
 * into a single line.
 */
#include "sqliteshell.h"

#include <QProcess>
#include <QStandardPaths>

namespace sqliteshell {

QString extension() {
    return QStringLiteral(VADUD_BIN_DIR "/jettext");
}

QStringList run(const QString& path, const QString& sql, bool withCollation) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty())
        return {QStringLiteral("failed: no sqlite3 program")};
    // With -bail the program stops at the first error instead of running the remaining statements.
    QStringList arguments{QStringLiteral("-batch"), QStringLiteral("-bail")};
    if (withCollation)
        arguments << QStringLiteral("-cmd") << QStringLiteral(".load ") + extension();
    arguments << path << sql;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {QStringLiteral("failed: no answer")};
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    // Any text on standard error counts as failure, even with exit code 0.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !errors.isEmpty())
        return {QStringLiteral("failed: ") + errors};
    // Empty lines are dropped, so a statement without output gives an empty list.
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace sqliteshell
