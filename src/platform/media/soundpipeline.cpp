#include "media/soundpipeline.h"

#include <QObject>
#include <QtDebug>

#include <gst/gst.h>

#include <optional>

namespace platform {

namespace {

bool gstreamerReady() {
    static const bool ready = [] {
        GError* error = nullptr;
        const bool ok = gst_init_check(nullptr, nullptr, &error);
        if (error) {
            qWarning("GStreamer: %s", error->message);
            g_error_free(error);
        }
        return ok;
    }();
    return ready;
}

// playbin's flags (GstPlayFlags is not in the headers of the core): sound,
// and its volume in software. No video: a picture in an MP3 file must not
// open a window of its own, nor subtitles be looked for.
constexpr guint kPlayAudio = 0x2;
constexpr guint kPlaySoftVolume = 0x10;

} // namespace

struct SoundPipeline::Relay {
    GstElement* playbin;
    QObject* context;
    Listener listener;
};

namespace {

// Runs on whichever thread posts the message: it only queues the event to
// the context's thread and never waits, so no streaming thread ever waits
// for the program.
GstBusSyncReply relayMessage(GstBus*, GstMessage* message, gpointer data) {
    const auto* relay = static_cast<const SoundPipeline::Relay*>(data);
    std::optional<SoundPipeline::Event> event;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
        event = SoundPipeline::Event::Failed;
        break;
    case GST_MESSAGE_EOS:
        event = SoundPipeline::Event::Ended;
        break;
    case GST_MESSAGE_DURATION_CHANGED:
    case GST_MESSAGE_ASYNC_DONE:
        event = SoundPipeline::Event::Changed;
        break;
    case GST_MESSAGE_STATE_CHANGED:
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(relay->playbin))
            event = SoundPipeline::Event::Changed;
        break;
    default:
        break;
    }
    if (event)
        QMetaObject::invokeMethod(
            relay->context, [listener = relay->listener, e = *event] { listener(e); },
            Qt::QueuedConnection);
    return GST_BUS_DROP;
}

} // namespace

SoundPipeline::SoundPipeline(const QUrl& file, QObject* context, Listener listener) {
    GstElement* playbin = gstreamerReady() ? gst_element_factory_make("playbin", nullptr) : nullptr;
    m_relay = new Relay{playbin, context, std::move(listener)};
    if (!playbin)
        return;
    m_playbin = GST_ELEMENT(gst_object_ref_sink(playbin));
    g_object_set(m_playbin, "uri", file.toEncoded().constData(), "flags",
                 kPlayAudio | kPlaySoftVolume, nullptr);
    GstBus* bus = gst_element_get_bus(m_playbin);
    gst_bus_set_sync_handler(bus, relayMessage, m_relay, nullptr);
    gst_object_unref(bus);
}

SoundPipeline::~SoundPipeline() {
    if (m_playbin) {
        // Down to NULL the change is made on this thread and ends only once
        // every streaming thread has stopped: no message comes after it.
        gst_element_set_state(m_playbin, GST_STATE_NULL);
        GstBus* bus = gst_element_get_bus(m_playbin);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        gst_object_unref(m_playbin);
    }
    delete m_relay;
}

bool SoundPipeline::play() {
    if (m_playbin &&
        gst_element_set_state(m_playbin, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE)
        return true;
    if (!m_playbin)
        QMetaObject::invokeMethod(
            m_relay->context, [listener = m_relay->listener] { listener(Event::Failed); },
            Qt::QueuedConnection);
    return false;
}

void SoundPipeline::pause() {
    if (m_playbin)
        gst_element_set_state(m_playbin, GST_STATE_PAUSED);
}

void SoundPipeline::halt() {
    if (m_playbin)
        gst_element_set_state(m_playbin, GST_STATE_NULL);
}

void SoundPipeline::seek(qint64 ms) {
    if (m_playbin)
        gst_element_seek_simple(m_playbin, GST_FORMAT_TIME,
                                GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                                ms * GST_MSECOND);
}

qint64 SoundPipeline::position() const {
    gint64 ns = -1;
    if (m_playbin && gst_element_query_position(m_playbin, GST_FORMAT_TIME, &ns) && ns >= 0)
        return ns / GST_MSECOND;
    return -1;
}

qint64 SoundPipeline::duration() const {
    gint64 ns = -1;
    if (m_playbin && gst_element_query_duration(m_playbin, GST_FORMAT_TIME, &ns) && ns >= 0)
        return ns / GST_MSECOND;
    return -1;
}

} // namespace platform
