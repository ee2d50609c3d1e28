#pragma once

#include "scopedenv.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Points $XDG_CONFIG_HOME at a temporary folder of its own while it lives, so
// that what a test writes to the per-user registry (and whatever else keeps
// its settings there) stays in that folder; the old value comes back after.
class TemporaryConfigFolder {
public:
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    ScopedEnv m_env{"XDG_CONFIG_HOME", QFile::encodeName(m_dir.path())};
};
