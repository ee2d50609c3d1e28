/*
 * Redirects XDG_CONFIG_HOME on construction and restores it on destruction; m_hadValue tells an
 * unset variable from an empty one.
 */
#include "configfolder.h"

TemporaryConfigFolder::TemporaryConfigFolder()
    : m_hadValue(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      m_value(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

TemporaryConfigFolder::~TemporaryConfigFolder() {
    if (m_hadValue)
        qputenv("XDG_CONFIG_HOME", m_value);
    else
        qunsetenv("XDG_CONFIG_HOME");
}
