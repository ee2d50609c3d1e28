#include "display/bildvorrat.h"

#include "picture/metafile.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace display {

// Named, not anonymous: the picture records below hold one.
namespace vorratintern {

// What tells a file's content apart without reading it: a rewrite changes its
// size or one of its times, a replacement (renamed over it) its inode.
struct Dateistand {
    bool vorhanden = false;
    dev_t gerät = 0;
    ino_t inode = 0;
    off_t groesse = 0;
    timespec geaendert{};
    timespec statusGeändert{};

    bool operator==(const Dateistand& o) const {
        if (vorhanden != o.vorhanden)
            return false;
        return !vorhanden || (gerät == o.gerät && inode == o.inode && groesse == o.groesse &&
                              geaendert.tv_sec == o.geaendert.tv_sec &&
                              geaendert.tv_nsec == o.geaendert.tv_nsec &&
                              statusGeändert.tv_sec == o.statusGeändert.tv_sec &&
                              statusGeändert.tv_nsec == o.statusGeändert.tv_nsec);
    }
};

Dateistand dateistand(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    Dateistand stand;
    stand.vorhanden = true;
    stand.gerät = st.st_dev;
    stand.inode = st.st_ino;
    stand.groesse = st.st_size;
    stand.geaendert = st.st_mtim;
    stand.statusGeändert = st.st_ctim;
    return stand;
}

} // namespace vorratintern

using vorratintern::Dateistand;
using vorratintern::dateistand;

namespace {

// Metafiles are drawn by libwmf and libemf2svg, which are not known to be safe
// in threads, and drawing one is quick: they are left to take(), which draws
// them in the caller's thread like a direct load.
bool istMetafile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return platform::metafile::kindOf(file.read(128)) != platform::metafile::Kind::None;
}

} // namespace

// Threads, locks and waits here are the standard library's rather than Qt's:
// a thread sanitizer then sees every hand-over between them.

// One picture, decoded or on its way. Exactly one thread decodes it: whoever
// claims it first, a worker or a caller of take() that will not wait for a
// worker still to start.
struct Bildvorrat::Auftrag {
    enum class Stand { Wartet, Läuft, Fertig };

    Auftrag(const QString& p, const QSize& s) : path(p), size(s) {}

    const QString path;
    const QSize size;
    std::atomic<bool> verworfen{false}; // no longer held: a worker need not start it

    std::mutex mutex;
    std::condition_variable fertig;
    Stand stand = Stand::Wartet;
    platform::LoadedPicture bild;
    Dateistand datei; // the file as it was when its decode began

    bool beanspruchen() {
        std::lock_guard lock(mutex);
        if (stand != Stand::Wartet)
            return false;
        stand = Stand::Läuft;
        return true;
    }

    void dekodieren(const Decoder& decoder) {
        Dateistand vorher;
        platform::LoadedPicture ergebnis;
        // Whatever a decode throws is this picture's failure: it must neither
        // end the program (in a worker) nor leave the picture running for
        // ever (in take()).
        try {
            vorher = dateistand(path);
            ergebnis = decoder(path, size);
        } catch (const std::bad_alloc&) {
            ergebnis = {};
            ergebnis.error = path + QStringLiteral(": out of memory");
        } catch (const std::exception& e) {
            ergebnis = {};
            ergebnis.error = path + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
        } catch (...) {
            ergebnis = {};
            ergebnis.error = path + QStringLiteral(": the picture could not be decoded");
        }
        {
            std::lock_guard lock(mutex);
            bild = std::move(ergebnis);
            datei = vorher;
            stand = Stand::Fertig;
        }
        fertig.notify_all();
    }

    std::pair<platform::LoadedPicture, Dateistand> abholen(const Decoder& decoder) {
        if (beanspruchen())
            dekodieren(decoder);
        std::unique_lock lock(mutex);
        fertig.wait(lock, [this] { return stand == Stand::Fertig; });
        return {bild, datei};
    }

    bool veraltet(const Dateistand& jetzt) {
        std::lock_guard lock(mutex);
        return stand == Stand::Fertig && !(datei == jetzt);
    }
};

// The workers' requests, queued or running, counted for the end of the
// program: a store that goes does not wait for the decode its workers are in
// (the window would stand still meanwhile), the application does, as it ends,
// before the picture plugins go. Never destroyed: workers may finish after
// static destruction has begun.
class Bildvorrat::Nachlauf {
public:
    static Nachlauf& instanz() {
        static Nachlauf* const nachlauf = [] {
            auto* n = new Nachlauf;
            qAddPostRoutine([] { instanz().abwarten(); });
            return n;
        }();
        return *nachlauf;
    }

    void mehr(std::size_t anzahl) {
        std::lock_guard lock(m_mutex);
        m_offen += anzahl;
    }
    void weniger(std::size_t anzahl) {
        {
            std::lock_guard lock(m_mutex);
            m_offen -= anzahl;
        }
        m_fertig.notify_all();
    }
    void abwarten() {
        std::unique_lock lock(m_mutex);
        m_fertig.wait(lock, [this] { return m_offen == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_fertig;
    std::size_t m_offen = 0;
};

// The worker threads: started when first needed, they take requests in the
// order given. The store and its threads share this; when the store goes,
// requests not started are dropped and the threads end after the decode they
// are in, on their own.
struct Bildvorrat::Arbeiter : std::enable_shared_from_this<Arbeiter> {
    // The next picture, and perhaps the one after; more threads would only
    // compete with the display for the same cores.
    static constexpr int anzahl = 2;

    std::mutex mutex;
    std::condition_variable neu;
    std::deque<std::function<void()>> aufträge;
    int threads = 0;
    bool ende = false;

    void beenden() {
        std::size_t verworfen = 0;
        {
            std::lock_guard lock(mutex);
            ende = true;
            verworfen = aufträge.size();
            aufträge.clear();
        }
        Nachlauf::instanz().weniger(verworfen);
        neu.notify_all();
    }

    void starten(std::function<void()> auftrag) {
        {
            std::lock_guard lock(mutex);
            aufträge.push_back(std::move(auftrag));
            Nachlauf::instanz().mehr(1);
            if (threads < anzahl) {
                ++threads;
                std::thread([self = shared_from_this()] { self->arbeiten(); }).detach();
            }
        }
        neu.notify_one();
    }

    void arbeiten() {
        for (;;) {
            std::function<void()> auftrag;
            {
                std::unique_lock lock(mutex);
                neu.wait(lock, [this] { return ende || !aufträge.empty(); });
                if (ende)
                    return;
                auftrag = std::move(aufträge.front());
                aufträge.pop_front();
            }
            try {
                auftrag();
            } catch (...) {
                // Only the look at the file can get here (out of memory):
                // the picture was not claimed, and take() decodes it.
            }
            auftrag = nullptr; // what it holds goes before it counts as done
            Nachlauf::instanz().weniger(1);
        }
    }
};

Bildvorrat::Bildvorrat(int capacity, Decoder decoder)
    : m_capacity(qMax(1, capacity)), m_decoder(std::move(decoder)),
      m_arbeiter(std::make_shared<Arbeiter>()) {
    Nachlauf::instanz(); // the application's end waits for running decodes
}

// What the workers run holds its own references to the pictures and the
// decoder, so a decode still running finishes unheeded.
Bildvorrat::~Bildvorrat() {
    clear();
    m_arbeiter->beenden();
}

void Bildvorrat::nachlaufAbwarten() {
    Nachlauf::instanz().abwarten();
}

void Bildvorrat::request(const QString& path, const QSize& scaledSize) {
    const Dateistand jetzt = dateistand(path);
    auto auftrag = std::make_shared<Auftrag>(path, scaledSize);
    {
        std::lock_guard lock(m_mutex);
        if (const AuftragPtr da = findLocked(path, scaledSize)) {
            if (!da->veraltet(jetzt)) {
                insertLocked(da); // now the most recently used
                return;
            }
            da->verworfen = true;
            m_aufträge.remove(da);
        }
        insertLocked(auftrag);
    }
    m_arbeiter->starten([auftrag, decoder = m_decoder] {
        if (auftrag->verworfen || istMetafile(auftrag->path))
            return;
        if (auftrag->beanspruchen())
            auftrag->dekodieren(decoder);
    });
}

platform::LoadedPicture Bildvorrat::take(const QString& path, const QSize& scaledSize) {
    AuftragPtr auftrag;
    {
        std::lock_guard lock(m_mutex);
        auftrag = findLocked(path, scaledSize);
        if (!auftrag)
            auftrag = std::make_shared<Auftrag>(path, scaledSize);
        insertLocked(auftrag);
    }
    auto [bild, datei] = auftrag->abholen(m_decoder);
    if (datei == dateistand(path))
        return bild;
    // The file changed after its decode began: what was decoded is not what
    // the file holds now.
    auto frisch = std::make_shared<Auftrag>(path, scaledSize);
    replace(auftrag, frisch);
    return frisch->abholen(m_decoder).first;
}

bool Bildvorrat::holds(const QString& path, const QSize& scaledSize) const {
    std::lock_guard lock(m_mutex);
    return findLocked(path, scaledSize) != nullptr;
}

void Bildvorrat::clear() {
    std::lock_guard lock(m_mutex);
    for (const AuftragPtr& auftrag : m_aufträge)
        auftrag->verworfen = true;
    m_aufträge.clear();
}

Bildvorrat::AuftragPtr Bildvorrat::findLocked(const QString& path, const QSize& scaledSize) const {
    for (const AuftragPtr& auftrag : m_aufträge)
        if (auftrag->path == path && auftrag->size == scaledSize)
            return auftrag;
    return nullptr;
}

// Puts the picture first (adding it when it is not held) and lets go of the
// least recently used beyond the capacity.
void Bildvorrat::insertLocked(const AuftragPtr& auftrag) {
    m_aufträge.remove(auftrag);
    m_aufträge.push_front(auftrag);
    while (int(m_aufträge.size()) > m_capacity) {
        m_aufträge.back()->verworfen = true;
        m_aufträge.pop_back();
    }
}

void Bildvorrat::replace(const AuftragPtr& old, const AuftragPtr& fresh) {
    std::lock_guard lock(m_mutex);
    old->verworfen = true;
    m_aufträge.remove(old);
    insertLocked(fresh);
}

} // namespace display
