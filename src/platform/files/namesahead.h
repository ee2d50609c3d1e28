#pragma once

#include "files/storedname.h"

#include <QString>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform::files {

// OutsideNames::check for a run that goes through many records in order (check
// 1 over a whole album), done ahead of the run on a thread of its own: while
// the run reads its records and compares their columns, the names of the next
// ones are looked at on the disk. Each name costs the run about as much as its
// lstat(); a hundred thousand of them one after the other would take longer
// than everything else the run does.
//
// The run offers the names of the rows ahead of it (fill) and asks for the
// check of a row's name when it gets there (check). What the thread found is
// handed out only for the very name it was offered, and only while it is a
// few milliseconds old, as OutsideNames::Changes::Soon sees changes: a
// name that differs, a check that failed, or one that waited longer (the run
// let the window's events through meanwhile) is checked anew on the run's own
// thread. The threads only read: the run does whatever it does with a file
// after its check, as it would after OutsideNames::check. What it reads from
// a file after the check (a picture's header) the threads may read too
// (`after`): that result goes with the check, on the same terms.
class NamesAhead {
public:
    // Reads something of the file a check found (its result handed out by
    // check); called on the threads and on the run's thread alike, so it
    // must only read.
    using After = std::function<QVariant(const CheckedName& checked)>;

    // depth: how many names the threads check at most ahead of the run;
    // threads: how many check them (none: the run checks every name itself);
    // after: read after each check, none when empty.
    explicit NamesAhead(QString folder, int depth = 512, int threads = defaultThreads(),
                        After after = {});
    // Stops the threads (a name being checked is finished first).
    ~NamesAhead();
    NamesAhead(const NamesAhead&) = delete;
    NamesAhead& operator=(const NamesAhead&) = delete;

    // Two when the machine has the cores: a name takes a thread a little
    // longer than the run needs for everything else about its record.
    static int defaultThreads();

    // Offers the names of the rows after the last offered (from row on at
    // first) as far ahead as the run gets in a few milliseconds (at most
    // depth rows), but below end, taking each from nameOf (on this thread).
    // Does nothing while more than half of them are ahead.
    void fill(long row, long end, const std::function<QString(long row)>& nameOf);
    // The check of stored, the name of row; rows are asked for in ascending
    // order (an offered row passed over is dropped). With after, *read is
    // what it read after this very check (invalid when it threw).
    CheckedName check(long row, const QString& stored, QVariant* read = nullptr);

    // How many checks the threads' results answered (for tests).
    long answeredAhead() const { return m_answered; }

private:
    struct Slot {
        long row = -1;
        QString stored;
        std::optional<CheckedName> checked;
        QVariant read; // what `after` read after the check
        qint64 checkedAtMs = 0;
        // Set by the thread once it wrote checked; cleared by the run when it
        // offers the slot again.
        std::atomic<bool> done{true};
    };
    // Thread `first` checks the names of sequence numbers first, first +
    // threads, ...
    void work(std::size_t first, std::size_t step);
    void stop();
    // Waits until a thread has checked the slot.
    void waitDone(const Slot& s);
    Slot& slot(std::size_t seq) { return m_slots[seq % m_depth]; }
    long leastWindow() const { return std::min(32L, long(m_depth)); }

    // After the check of `checked` on the run's thread.
    QVariant readHere(const CheckedName& checked) const;

    QString m_folder;
    After m_after;
    std::size_t m_depth;
    std::unique_ptr<Slot[]> m_slots;
    std::optional<OutsideNames> m_own; // names checked on the run's thread
    long m_answered = 0;

    // Sequence numbers: the run writes the slots from m_offered on and takes
    // them in turn (m_taken); a slot is offered again once it is both taken
    // and done.
    std::size_t m_taken = 0;
    // How many rows ahead the names go (fill): from the run's pace, measured
    // from the row and time of the last fill that offered names.
    long m_window;
    long m_filledRow = -1;
    std::chrono::steady_clock::time_point m_filledAt;
    std::atomic<std::size_t> m_offered{0};
    std::atomic<bool> m_ending{false};
    std::atomic<bool> m_runWaits{false};
    std::atomic<int> m_threadsWaiting{0};
    std::mutex m_mutex;
    std::condition_variable m_offeredMore;
    std::condition_variable m_doneMore;
    std::vector<std::thread> m_threads;
};

} // namespace platform::files
