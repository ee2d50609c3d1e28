#pragma once

#include <QProcess>
#include <QString>

#include <memory>

// Another program that has the album open through the engine, as Pruvex or a
// second Vadud would: the test executable started again in the role of a
// holder. The test's main calls runAlbumHolder() first.
class AlbumHolder {
public:
    AlbumHolder() = default;
    ~AlbumHolder();
    AlbumHolder(const AlbumHolder&) = delete;
    AlbumHolder& operator=(const AlbumHolder&) = delete;

    // Opens path shared and writable in the other program; true once it holds
    // the file.
    bool hold(const QString& path);
    void release();

private:
    std::unique_ptr<QProcess> m_process;
};

// In the holder's role: opens the file named by the environment, says
// "ready", holds it until its input closes, and returns its exit code.
// Returns -1 when this process is not a holder.
int runAlbumHolder();
