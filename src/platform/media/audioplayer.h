#pragma once

#include "media/playstate.h"
#include "media/stalllimit.h"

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
    // refused; a playing file moves its position ten times a second.
    static constexpr int stallLimitMs = platform::stallLimitMs;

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

    // Another stall limit than stallLimitMs for this player, from the next
    // sign of progress or open on (tests: a stall shows in seconds).
    void setStallLimit(int ms);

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
