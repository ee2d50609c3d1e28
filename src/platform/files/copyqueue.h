#pragma once

#include "files/fileops.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::files {

// Copies files (copyFile) on a few threads of its own while the caller goes
// on, and hands the results back in the order the copies were asked for: a
// run over many records checks the next names and starts their copies while
// earlier ones are still being written, and still answers for each record in
// turn (its message, its record, the user's skip or stop).
//
// A copy asked for but not taken yet may be made already. A caller that
// stops before taking them (the user stopped, a record failed) calls
// discard(), which takes those copies back again, so that only the copies it
// took stay. Copies that must never replace a file are asked for without
// overwrite: the queue adds no replacing of its own.
class CopyQueue {
public:
    // threads: how many copies run at once (at least 1).
    explicit CopyQueue(int threads = defaultThreads());
    // Takes back the copies not taken (discard).
    ~CopyQueue();
    CopyQueue(const CopyQueue&) = delete;
    CopyQueue& operator=(const CopyQueue&) = delete;

    // A few: copying is bound by the disk and the page cache, and a run
    // shares the machine with the program's own window.
    static int defaultThreads();

    void push(const QString& from, const QString& to, const CopyOptions& options);
    // Copies asked for and not taken yet.
    qsizetype pending() const;
    // The result of the oldest copy not taken yet, once it is done. Only
    // while pending() > 0.
    CopyResult take();

    // A copy made for a copy not taken, that could not be taken back.
    struct Left {
        QString path;
        UndoCopyResult undo;
    };
    // Drops every copy not taken: those not started are not made, those made
    // are taken back (undoCopy); returns the ones that stay nonetheless.
    std::vector<Left> discard();

private:
    struct Job {
        QString from, to;
        CopyOptions options;
        bool done = false;
        CopyResult result;
    };
    void work();

    mutable std::mutex m_mutex;
    std::condition_variable m_started; // a job to do, or the end
    std::condition_variable m_finished;
    std::deque<std::shared_ptr<Job>> m_asked; // not taken, in the order asked for
    std::deque<std::shared_ptr<Job>> m_todo;  // not started
    int m_running = 0;
    bool m_ending = false;
    std::vector<std::thread> m_threads;
};

} // namespace platform::files
