/*
 * Lists the window titles of the session and publishes this program's own where no X server can be
 * asked. source() picks the way from Qt's platform name; topLevelTitles() reads by it, and
 * registerTitle() writes only for the registry. Each registered window gets a Registration object
 * that keeps its file up to date, while an exit handler clears what is left in the session folder.
 */
#include "windowdir.h"

#include "registeredtitles.h"
#include "x11titles.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QObject>
#include <QVariant>
#include <QWindow>

#include <cstdlib>
#include <mutex>

#include <unistd.h>

namespace platform::windowdir {
namespace {

QStringList ownTitles() {
    QStringList titles;
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        if (!w->title().isEmpty())
            titles << w->title();
    return titles;
}

// Removes this process's entries when the program ends, however it ends
// short of a crash (whose entries the readers then ignore).
void removeOwnEntries() {
    const QString folder = TitleRegistry::sessionFolder();
    if (folder.isEmpty())
        return;
    // The dash belongs to the prefix: without it process 12 would also match the entries of
    // process 123, such as "123-1".
    const QString prefix = QString::number(::getpid()) + QLatin1Char('-');
    const QDir dir(folder);
    for (const QString& name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Files))
        QFile::remove(dir.filePath(name));
}

// Follows a window's title into the registry.
class Registration final : public QObject {
public:
    // The window becomes the QObject parent, so it deletes this object with itself, and the
    // destructor then removes the entry.
    Registration(QObject* window, int number, const QString& folder)
        : QObject(window), m_window(window), m_number(number), m_registry(folder) {
        window->installEventFilter(this);
        write();
    }
    ~Registration() override { m_registry.remove(m_number); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::WindowTitleChange)
            write();
        // The event is only observed, so the window still handles its title change.
        return false;
    }

private:
    void write() { m_registry.write(m_number, m_window->property("windowTitle").toString()); }

    QObject* m_window;
    int m_number;
    TitleRegistry m_registry;
};

} // namespace

Source source() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return Source::X11;
    if (platform.isEmpty() || platform == QLatin1String("offscreen") ||
        platform.startsWith(QLatin1String("minimal")))
        return Source::None;
    return Source::Registry;
}

QStringList topLevelTitles() {
    switch (source()) {
    case Source::X11:
        // A display that cannot be asked leaves this program alone.
        return x11TopLevelTitles().value_or(ownTitles());
    case Source::Registry:
        return TitleRegistry(TitleRegistry::sessionFolder()).titles();
    case Source::None:
        break;
    }
    return ownTitles();
}

void registerTitle(QObject* window) {
    if (source() != Source::Registry || TitleRegistry::sessionFolder().isEmpty())
        return;
    static std::once_flag atExit;
    // One handler serves all windows, since it finds entries by process id, not by window.
    std::call_once(atExit, [] { std::atexit(removeOwnEntries); });
    registerTitleIn(window, TitleRegistry::sessionFolder());
}

void registerTitleIn(QObject* window, const QString& folder) {
    static int next = 0;
    // Numbers count up from 1 and are not reused, so two registrations in this process do not
    // share a file.
    new Registration(window, ++next, folder);
}

} // namespace platform::windowdir
