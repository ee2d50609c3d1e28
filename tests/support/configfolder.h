#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points $XDG_CONFIG_HOME at a temporary folder of its own while it lives, so
// that what a test writes to the per-user registry (and whatever else keeps
// its settings there) stays in that folder; the old value comes back after.
class TemporaryConfigFolder {
public:
    TemporaryConfigFolder();
    ~TemporaryConfigFolder();
    TemporaryConfigFolder(const TemporaryConfigFolder&) = delete;
    TemporaryConfigFolder& operator=(const TemporaryConfigFolder&) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_hadValue;
    QByteArray m_value;
};
