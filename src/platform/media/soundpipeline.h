#pragma once

#include <QUrl>

#include <functional>

class QObject;
typedef struct _GstElement GstElement;

namespace platform {

// One file played through GStreamer's playbin, sound only. What the pipeline
// has to say reaches the listener from the event loop of the context object,
// never from a streaming thread, and never once the context is gone.
//
// The audio player drives a playbin itself rather than through Qt
// Multimedia: Qt 6.4's player seeks its pipeline to the start while the
// pipeline, already set going, connects its output on a streaming thread;
// the two take each other's locks and the program hangs for good (seen in
// about one of twenty runs of the audio tests beside other media tests).
class SoundPipeline final {
public:
    enum class Event {
        Changed, // a state reached, the length found: a sign of life
        Ended,   // played to its end
        Failed,  // no decoder takes the file, or the pipeline broke down
    };
    using Listener = std::function<void(Event)>;

    // Builds the pipeline for the file; it starts with play().
    SoundPipeline(const QUrl& file, QObject* context, Listener listener);
    // Stops the pipeline and waits for its threads before it goes.
    ~SoundPipeline();
    SoundPipeline(const SoundPipeline&) = delete;
    SoundPipeline& operator=(const SoundPipeline&) = delete;

    // False when the pipeline refused at once (a Failed event follows).
    bool play();
    void pause();
    // Stops where it is and lets go of the sound device.
    void halt();
    void seek(qint64 ms);
    // -1 while not known.
    qint64 position() const;
    qint64 duration() const;

    // What the pipeline's messages need on their way (the handler of its
    // bus is a plain function).
    struct Relay;

private:
    GstElement* m_playbin = nullptr;
    Relay* m_relay = nullptr;
};

} // namespace platform
