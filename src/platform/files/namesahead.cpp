#include "files/namesahead.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <time.h>
#include <utility>

namespace platform::files {
namespace {

// How old a check from the thread may be when the run gets to its name: a
// few times as long as OutsideNames::Changes::Soon lets a report wait.
constexpr qint64 kFreshMs = 10;

// Milliseconds of the coarse monotonic clock: a few nanoseconds to read, and
// exact enough for the age of a check.
qint64 nowMs() {
    struct timespec t {};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// How far ahead of the run its names are offered, in the time the run takes
// to get there (ms).
constexpr double kAheadMs = 3;

// How often the run looks for a check it waits for before it sleeps: about
// as long as a few names take the thread.
constexpr int kSpins = 2000;

void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

NamesAhead::NamesAhead(QString folder, int depth, int threads, After after)
    : m_folder(std::move(folder)), m_after(std::move(after)),
      m_depth(std::size_t(std::max(depth, 2))), m_slots(std::make_unique<Slot[]>(m_depth)),
      m_window(leastWindow()) {
    const std::size_t n = std::size_t(std::max(threads, 0));
    try {
        for (std::size_t i = 0; i < n; ++i)
            m_threads.emplace_back([this, i, n] { work(i, n); });
    } catch (const std::system_error&) {
        // Fewer threads to be had: the ones started cannot share the names
        // they were given; every name is checked on the run's thread.
        stop();
    }
}

NamesAhead::~NamesAhead() {
    stop();
}

int NamesAhead::defaultThreads() {
    // Also on one processor: there the threads take turns with the run, and
    // measured in processor time the names cost the same either way.
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 2);
}

void NamesAhead::stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_offeredMore.notify_all();
    for (std::thread& t : m_threads)
        t.join();
    m_threads.clear();
}

void NamesAhead::fill(long row, long end, const std::function<QString(long)>& nameOf) {
    if (m_threads.empty())
        return;
    const std::size_t offered = m_offered.load(std::memory_order_relaxed);
    long next = offered == 0 ? row : std::max(slot(offered - 1).row + 1, row);
    if (next - row > m_window / 2)
        return;
    // The names go as far ahead as the run gets in a few milliseconds at the
    // pace it went since the last names were offered: a check that waits
    // longer for its record is too old to be taken (a run that reads every
    // picture's header is many times slower than one that does not).
    const auto now = std::chrono::steady_clock::now();
    if (m_filledRow >= 0 && row > m_filledRow) {
        const double ms = std::chrono::duration<double, std::milli>(now - m_filledAt).count();
        const double perMs = ms > 0 ? double(row - m_filledRow) / ms : double(m_depth);
        m_window = long(std::clamp(perMs * kAheadMs, double(leastWindow()), double(m_depth)));
    }
    m_filledRow = row;
    m_filledAt = now;
    std::size_t seq = offered;
    for (; seq < m_taken + m_depth && next < end && next < row + m_window; ++seq, ++next) {
        Slot& s = slot(seq);
        // A slot passed over may still be being checked.
        if (!s.done.load(std::memory_order_acquire))
            break;
        s.row = next;
        s.stored = nameOf(next);
        s.checked.reset();
        s.read = QVariant();
        s.done.store(false, std::memory_order_relaxed);
    }
    if (seq == offered)
        return;
    m_offered.store(seq);
    if (m_threadsWaiting.load() > 0) {
        // Taken and given back: a thread is either before its look at
        // m_offered or waiting, and then woken.
        { const std::lock_guard lock(m_mutex); }
        m_offeredMore.notify_all();
    }
}

CheckedName NamesAhead::check(long row, const QString& stored, QVariant* read) {
    const std::size_t offered = m_offered.load(std::memory_order_relaxed);
    while (m_taken < offered && slot(m_taken).row < row)
        ++m_taken;
    if (m_taken < offered && slot(m_taken).row == row) {
        Slot& s = slot(m_taken++);
        waitDone(s);
        if (s.checked && s.stored == stored && nowMs() - s.checkedAtMs <= kFreshMs) {
            ++m_answered;
            if (read)
                *read = std::move(s.read);
            return std::move(*s.checked);
        }
    }
    if (!m_own)
        m_own.emplace(m_folder, OutsideNames::Changes::Soon);
    CheckedName checked = m_own->check(stored);
    if (read)
        *read = readHere(checked);
    return checked;
}

QVariant NamesAhead::readHere(const CheckedName& checked) const {
    return m_after ? m_after(checked) : QVariant();
}

void NamesAhead::waitDone(const Slot& s) {
    // A name takes a thread a few microseconds: the run looks again for a
    // while before it sleeps, as a sleep and the wake-up would cost it more
    // than the wait for every name the threads are behind.
    for (int i = 0; i < kSpins; ++i) {
        if (s.done.load(std::memory_order_acquire))
            return;
        pause();
    }
    m_runWaits = true;
    {
        std::unique_lock lock(m_mutex);
        // Sequentially consistent, as the thread's look at m_runWaits after
        // it set done: one of the two sees the other.
        m_doneMore.wait(lock, [&] { return s.done.load(); });
    }
    m_runWaits = false;
}

void NamesAhead::work(std::size_t first, std::size_t step) {
    // Each thread's own checker: it remembers the folder levels it found
    // real, and reads the reports of their changes, on its thread.
    OutsideNames names(m_folder, OutsideNames::Changes::Soon);
    for (std::size_t seq = first;; seq += step) {
        if (m_offered.load(std::memory_order_acquire) <= seq) {
            ++m_threadsWaiting;
            std::unique_lock lock(m_mutex);
            m_offeredMore.wait(lock, [&] { return m_ending.load() || m_offered.load() > seq; });
            --m_threadsWaiting;
        }
        if (m_ending.load())
            return;
        Slot& s = slot(seq);
        try {
            s.checked = names.check(s.stored);
        } catch (...) {
            // The run checks this name itself.
            s.checked.reset();
        }
        // The age is the check's: what is read after it counts against it.
        s.checkedAtMs = nowMs();
        if (s.checked && m_after) {
            try {
                s.read = m_after(*s.checked);
            } catch (...) {
                // Invalid: the run reads it itself, and meets the failure.
                s.read = QVariant();
            }
        }
        s.done.store(true);
        if (m_runWaits.load()) {
            { const std::lock_guard lock(m_mutex); }
            m_doneMore.notify_one();
        }
    }
}

} // namespace platform::files
