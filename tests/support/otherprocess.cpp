/*
 * Plays both sides of a file shared between two processes. hold() starts the test executable again
 * with the path and mode in its environment; there runOtherProcess() opens the database, reports
 * one line on standard output and waits on standard input. Closing that input, in release(), is
 * the signal to let go of the file.
 */
#include "otherprocess.h"

#include "jet/database.h"
#include "jet/error.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>

namespace {

const char* const kPathVariable = "VADUD_TEST_OTHER_PROCESS";
const char* const kModeVariable = "VADUD_TEST_OTHER_PROCESS_MODE";
constexpr int kWaitMs = 10000;

bool knownMode(const QString& mode) {
    return mode == QLatin1String("shared") || mode == QLatin1String("exclusive") ||
           mode == QLatin1String("readonly");
}

} // namespace

OtherProcess::~OtherProcess() {
    release();
}

long OtherProcess::hold(const QString& path, const QString& mode) {
    // One object holds one file at a time, so an earlier process ends first, even when the mode
    // turns out to be unknown.
    release();
    if (!knownMode(mode))
        return -1;
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPathVariable), path);
    env.insert(QString::fromLatin1(kModeVariable), mode);
    m_process->setProcessEnvironment(env);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(QCoreApplication::applicationFilePath(), {});
    if (!m_process->waitForStarted(kWaitMs))
        return -1;
    // Output may arrive in pieces, so this waits for a whole line; the time limit applies to each
    // wait.
    while (!m_process->canReadLine()) {
        if (!m_process->waitForReadyRead(kWaitMs))
            return -1;
    }
    const QByteArray line = m_process->readLine().trimmed();
    if (line == "ready")
        return 0;
    return line.startsWith("error ") ? line.mid(6).toLong() : -1;
}

void OtherProcess::release() {
    if (!m_process)
        return;
    // The child sees end of input and closes the database itself; it is killed only if that takes
    // over ten seconds.
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(kWaitMs)) {
        m_process->kill();
        m_process->waitForFinished(kWaitMs);
    }
    m_process.reset();
}

int runOtherProcess() {
    const QString path = qEnvironmentVariable(kPathVariable);
    if (path.isEmpty())
        return -1;
    const QString mode = qEnvironmentVariable(kModeVariable);
    jet::OpenOptions options;
    options.exclusive = mode == QLatin1String("exclusive");
    options.readOnly = mode == QLatin1String("readonly");
    std::unique_ptr<jet::Database> db;
    try {
        db = jet::Database::open(path, options);
        std::printf("ready\n");
    } catch (const jet::JetError& e) {
        std::printf("error %ld\n", e.number());
    }
    // Standard output to a pipe is buffered, so without the flush hold() would wait in vain.
    std::fflush(stdout);
    // Held until the test closes our input.
    while (std::getchar() != EOF) {
    }
    if (!db)
        return 1;
    db->close();
    return 0;
}
