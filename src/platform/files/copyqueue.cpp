/*
 * Runs file copies on worker threads and hands the results back in the order of the requests. push
 * puts one shared Job into both m_asked and m_todo; a worker takes it from m_todo, copies and sets
 * done, while take waits for the front of m_asked. m_mutex guards both lists, the counters and
 * each job's result.
 */
#include "files/copyqueue.h"

#include <algorithm>
#include <utility>

namespace platform::files {

int CopyQueue::defaultThreads() {
    const int cores = int(std::thread::hardware_concurrency());
    // 2 cores give 1 thread and 16 give 4; an unknown count, reported as 0, gives 1.
    return std::clamp(cores / 2, 1, 4);
}

CopyQueue::CopyQueue(int threads) {
    const int n = std::max(threads, 1);
    m_threads.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        m_threads.emplace_back([this] { work(); });
}

CopyQueue::~CopyQueue() {
    discard();
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock, so that a worker between testing its condition and falling asleep
        // cannot miss the wake-up.
        m_ending = true;
    }
    m_started.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void CopyQueue::push(const QString& from, const QString& to, const CopyOptions& options) {
    auto job = std::make_shared<Job>();
    job->from = from;
    job->to = to;
    job->options = options;
    {
        const std::lock_guard lock(m_mutex);
        m_asked.push_back(job);
        m_todo.push_back(std::move(job));
    }
    m_started.notify_one();
}

qsizetype CopyQueue::pending() const {
    const std::lock_guard lock(m_mutex);
    return qsizetype(m_asked.size());
}

CopyResult CopyQueue::take() {
    std::unique_lock lock(m_mutex);
    Q_ASSERT(!m_asked.empty());
    const std::shared_ptr<Job> job = m_asked.front();
    m_finished.wait(lock, [&] { return job->done; });
    m_asked.pop_front();
    return std::move(job->result);
}

std::vector<CopyQueue::Left> CopyQueue::discard() {
    std::deque<std::shared_ptr<Job>> asked;
    {
        std::unique_lock lock(m_mutex);
        // With m_todo empty no worker can start another of these jobs, so once m_running is 0 each
        // is either done or never started.
        m_todo.clear();
        m_finished.wait(lock, [&] { return m_running == 0; });
        asked.swap(m_asked);
    }
    std::vector<Left> left;
    // The newest first: the copies go in the reverse order of their making.
    for (auto it = asked.rbegin(); it != asked.rend(); ++it) {
        const Job& job = **it;
        if (!job.done || !job.result.ok())
            continue;
        UndoCopyResult undo = undoCopy(job.to, job.result.made);
        if (!undo.ok())
            left.push_back({job.to, std::move(undo)});
    }
    std::reverse(left.begin(), left.end());
    return left;
}

void CopyQueue::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(m_mutex);
            m_started.wait(lock, [&] { return m_ending || !m_todo.empty(); });
            if (m_todo.empty())
                return;
            job = std::move(m_todo.front());
            m_todo.pop_front();
            ++m_running;
        }
        // Copied without the lock, so that push and the other workers can go on meanwhile.
        CopyResult result = copyFile(job->from, job->to, job->options);
        {
            const std::lock_guard lock(m_mutex);
            job->result = std::move(result);
            job->done = true;
            --m_running;
        }
        m_finished.notify_all();
    }
}

} // namespace platform::files
