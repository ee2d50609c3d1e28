#pragma once

#include <QProcess>
#include <QString>

#include <memory>

// Another program that has a file open through the engine, as a second Vadud
// or Pruvex would: the test executable started again in that role. The test's
// main calls runOtherProcess() first.
class OtherProcess {
public:
    OtherProcess() = default;
    ~OtherProcess();
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // Opens path in the other program, mode "shared", "exclusive" or
    // "readonly", and holds it until release(). Returns 0 once it holds the
    // file, else the Jet error number its open gave (-1 when it did not
    // answer or the mode is none of these).
    long hold(const QString& path, const QString& mode = QStringLiteral("shared"));
    void release();

private:
    std::unique_ptr<QProcess> m_process;
};

// In the other program's role: opens the file the environment names, answers
// "ready" or "error <number>", and holds it until its input closes. Returns
// -1 when this process is not such a program, else its exit code.
int runOtherProcess();
