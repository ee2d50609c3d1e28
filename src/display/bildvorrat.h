#pragma once

#include "picture/picture.h"

#include <QSize>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace display {

// Pictures decoded ahead for the viewer. While one picture is shown, the next
// one is decoded in a worker thread at the size it will be shown, so that
// stepping to it waits for nothing. Nothing here shows a message: a picture
// that cannot be loaded (or whose decoder throws) comes back from take() with
// its error, and the caller reports it exactly as after a direct load, at the
// moment it shows it.
//
// At most `capacity` pictures are kept (the current and the next); the one
// used least recently goes first. A file that changed on disk (size, time,
// or replaced by another file) since it was decoded is decoded again.
// Every member may be called from any thread.
class Bildvorrat {
public:
    using Decoder = std::function<platform::LoadedPicture(const QString&, const QSize&)>;

    // decoder: how a picture is loaded; platform::loadPicture unless a test
    // puts something else in between. It runs in worker threads, possibly
    // after the store is gone: what it refers to must outlive its decodes
    // (nachlaufAbwarten waits for them).
    explicit Bildvorrat(int capacity = 2, Decoder decoder = platform::loadPicture);
    // Drops the decodes not started yet and returns at once: a decode already
    // running finishes in its worker, unheeded (the application waits for
    // such decodes as it ends).
    ~Bildvorrat();
    Bildvorrat(const Bildvorrat&) = delete;
    Bildvorrat& operator=(const Bildvorrat&) = delete;

    // Starts decoding path at scaledSize (invalid: the picture's own size) in
    // a worker thread, unless that picture is already held or on its way.
    void request(const QString& path, const QSize& scaledSize);

    // The picture of exactly that path and size: the one decoded ahead
    // (waiting for it when its decode still runs; one not started yet is
    // decoded right here instead), else decoded right here. The picture stays
    // held, so showing it again costs nothing.
    platform::LoadedPicture take(const QString& path, const QSize& scaledSize);

    // Whether a picture of that path and size is held or on its way.
    bool holds(const QString& path, const QSize& scaledSize) const;

    // Forgets every picture; running decodes finish unheeded.
    void clear();

    // Waits until no worker of any store decodes.
    static void nachlaufAbwarten();

private:
    struct Auftrag;
    struct Arbeiter;
    class Nachlauf;
    using AuftragPtr = std::shared_ptr<Auftrag>;

    AuftragPtr findLocked(const QString& path, const QSize& scaledSize) const;
    void insertLocked(const AuftragPtr& auftrag);
    void replace(const AuftragPtr& old, const AuftragPtr& fresh);

    const int m_capacity;
    const Decoder m_decoder;
    mutable std::mutex m_mutex;
    std::list<AuftragPtr> m_aufträge; // most recently used first
    const std::shared_ptr<Arbeiter> m_arbeiter;
};

} // namespace display
