/*
 * Finds the program's folder, joins its arguments, ends the process and writes time marks for
 * measurements. End obeys the handler set by setEndHandler, if there is one, and then returns to
 * its caller.
 */
#include "program.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
std::function<void(int)> endHandler;
}

QString programFolder(const QString& argv0, const QString& executablePath) {
    QString folder;
    if (argv0.contains(QLatin1Char('/'))) {
        // Not canonical: a symlink's own folder is the album.
        folder = QFileInfo(QDir::current().absoluteFilePath(argv0)).absolutePath();
        folder = QDir::cleanPath(folder);
    } else {
        folder = QFileInfo(executablePath).absolutePath();
    }
    // The size test keeps the root folder "/" from becoming empty.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString commandLine(const QStringList& arguments, bool upperCase) {
    const QString line = arguments.join(QLatin1Char(' '));
    return upperCase ? line.toUpper() : line;
}

void End(int exitCode) {
    if (endHandler) {
        endHandler(exitCode);
        return;
    }
    // _Exit runs no destructors or exit handlers and need not flush stdio, so buffered output is
    // written out here.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndHandler(std::function<void(int)> handler) {
    endHandler = std::move(handler);
}

void zeitmarke(const char* name) {
    if (!qEnvironmentVariableIsSet("VADUD_ZEITMARKEN"))
        return;
    // A zero timer runs once the events pending now (the paint of what was
    // just shown among them) have run.
    const QByteArray mark(name);
    // The lambda holds its own copy of the name, since the caller's pointer may no longer be valid
    // when the timer fires.
    QTimer::singleShot(0, [mark] {
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::fprintf(stderr, "zeitmarke %s %lld\n", mark.constData(),
                     static_cast<long long>(now.count()));
        std::fflush(stderr);
    });
}

} // namespace platform
