#pragma once

#include "media/playstate.h"

#include <QWidget>

#include <memory>

namespace platform {

// The player of the audio player program: a strip with play, pause and stop
// buttons, a position bar and the time played. Opening a file starts it;
// what the decoders make of the file is known only later, so a refusal comes
// as loadFailed from the event loop, as the end of a title comes as
// endOfStream. Only signals of the file opened last are delivered: a stop or
// a newer open drops what an earlier file still had to say.
class AudioPlayer final : public QWidget {
    Q_OBJECT

public:
    using PlayState = platform::PlayState;
    using enum platform::PlayState;

    // How long a file may show no progress at all while it should play
    // (loading not done, or the position standing still) before it counts as
    // refused. GStreamer's decoding bin drops an error a demuxer raises while
    // it is still being set up (seen with cut WMA files); the pipeline then
    // neither plays, nor fails, nor ends, and would hold the player for good.
    // A sound file starts within a second even on a machine under full load,
    // and a playing one moves its position ten times a second; the limit is
    // far above both, so that a slow machine never loses a good title.
    static constexpr int stallLimitMs = 10000;

    explicit AudioPlayer(QWidget* parent = nullptr);
    ~AudioPlayer() override;

    // Opens the file and starts playing it from its beginning, stopping what
    // played. A missing or unreadable file is refused the same way as one no
    // decoder takes: by loadFailed, never at once.
    void open(const QString& path);
    // The file opened last, "" before the first.
    QString fileName() const;

    // Stops and rewinds; the file stays open, and the play button starts it
    // again from its beginning.
    void stop();
    PlayState playState() const;

Q_SIGNALS:
    // The open file played to its end. `played` is false when it ended
    // without any length to play (a file with no sound in it).
    void endOfStream(bool played);
    // The open file cannot be played: missing, unreadable, no decoder
    // takes it, or the pipeline stalled on it. The player stays stopped.
    void loadFailed();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
