#include "registeredtitles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace platform::windowdir {
namespace {

// When the process started, in clock ticks since boot (field 22 of
// /proc/<pid>/stat): a process id that the system gave again to another
// program after the registered one ended does not make its entry count.
QByteArray startTime(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The program's name (field 2) is in parentheses and may hold blanks.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // fields[0] is field 3.
    return fields.size() > 19 ? fields[19] : QByteArray();
}

bool runs(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

TitleRegistry::TitleRegistry(QString folder) : m_folder(std::move(folder)) {
    if (m_folder.isEmpty())
        return;
    if (QDir().mkpath(m_folder))
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString TitleRegistry::displayKey() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = QGuiApplication::platformName();
    // A display may be named by a path; "%" keeps the names of two
    // displays apart after the slashes are gone.
    return QString::fromLatin1(display.toUtf8().toPercentEncoding());
}

QString TitleRegistry::sessionFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    return QDir(runtime).filePath(QStringLiteral("vadud-windows/") + displayKey());
}

QString TitleRegistry::entry(pid_t pid, int number) const {
    return QDir(m_folder).filePath(QStringLiteral("%1-%2").arg(pid).arg(number));
}

bool TitleRegistry::write(int number, const QString& title) const {
    if (m_folder.isEmpty())
        return false;
    QSaveFile file(entry(::getpid(), number));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(startTime(::getpid()) + '\n' + title.toUtf8());
    return file.commit();
}

void TitleRegistry::remove(int number) const {
    if (!m_folder.isEmpty())
        QFile::remove(entry(::getpid(), number));
}

QStringList TitleRegistry::titles() const {
    QStringList result;
    if (m_folder.isEmpty())
        return result;
    const QDir dir(m_folder);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        bool ok = false;
        const pid_t pid = name.section(QLatin1Char('-'), 0, 0).toInt(&ok);
        if (!ok || pid <= 0)
            continue;
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = file.readAll();
        const qsizetype lineEnd = content.indexOf('\n');
        if (lineEnd < 0)
            continue;
        if (!runs(pid) || content.left(lineEnd) != startTime(pid)) {
            file.close();
            QFile::remove(dir.filePath(name));
            continue;
        }
        result << QString::fromUtf8(content.mid(lineEnd + 1));
    }
    return result;
}

} // namespace platform::windowdir
