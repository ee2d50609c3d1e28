/*
 * Keeps a database open in a second process while a test runs. hold starts this same executable
 * with the path in an environment variable; there runAlbumHolder opens the file, prints one line
 * and waits on its input. release closes that input, which ends the child.
 */
#include "albumholder.h"

#include "platform/jet/database.h"
#include "platform/jet/error.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>

namespace {
const char* const kHolderVariable = "VADUD_TEST_HOLD_ALBUM";
}

AlbumHolder::~AlbumHolder() {
    release();
}

bool AlbumHolder::hold(const QString& path) {
    release();
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHolderVariable), path);
    m_process->setProcessEnvironment(env);
    m_process->start(QCoreApplication::applicationFilePath(), {});
    if (!m_process->waitForStarted(10000))
        return false;
    // The limit applies to each wait. A failed hold keeps the process until release or the
    // destructor ends it.
    while (!m_process->canReadLine())
        if (!m_process->waitForReadyRead(10000))
            return false;
    return m_process->readLine().trimmed() == "ready";
}

void AlbumHolder::release() {
    if (!m_process)
        return;
    // The child's getchar then returns EOF, so it can close the database itself; kill is the last
    // resort.
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(10000)) {
        m_process->kill();
        m_process->waitForFinished(10000);
    }
    m_process.reset();
}

int runAlbumHolder() {
    const QString path = qEnvironmentVariable(kHolderVariable);
    if (path.isEmpty())
        return -1;
    try {
        const auto db = jet::Database::open(path);
        std::printf("ready\n");
        // Output to a pipe is buffered: without the flush hold would time out waiting for the
        // line.
        std::fflush(stdout);
        // Held until the test closes our input.
        while (std::getchar() != EOF) {
        }
        db->close();
        return 0;
    } catch (const jet::JetError& e) {
        // Any line other than "ready" makes hold return false.
        std::printf("error %ld\n", e.number());
        std::fflush(stdout);
        return 1;
    }
}
