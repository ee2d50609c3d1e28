#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace platform::windowdir {

// The registry of window titles for sessions without an X server: a folder
// holding one file per registered window, named "<process id>-<number>",
// that holds the window's title in UTF-8. An entry whose process no longer
// runs is stale (the program crashed) and counts for nothing.
class TitleRegistry {
public:
    // folder: where the entries live; made when missing (only its owner may
    // read or write it).
    explicit TitleRegistry(QString folder);

    // The folder of the display the program shows its windows on:
    // "vadud-windows/<display>" below $XDG_RUNTIME_DIR, which one user's
    // sessions on several displays share; empty when the variable is not
    // set. A copy on another display is no second copy here: no drag
    // reaches it.
    static QString sessionFolder();
    // The name of that display: $WAYLAND_DISPLAY, else $DISPLAY, else the
    // name of the program's window system; made fit for a file name.
    static QString displayKey();

    // Writes (or replaces) the entry of window number `number` of this
    // process. The entry is replaced in one step, so readers never see half
    // a title. Returns false when it cannot be written.
    bool write(int number, const QString& title) const;
    void remove(int number) const;

    // The titles of every entry whose process runs; stale entries are
    // removed on the way.
    QStringList titles() const;

    QString folder() const { return m_folder; }

private:
    QString entry(pid_t pid, int number) const;
    QString m_folder;
};

} // namespace platform::windowdir
