#pragma once

#include "media/playstate.h"

#include <QWidget>

#include <memory>

namespace platform {

// The video player of the viewer: a child widget that shows a video file and
// plays its sound when the machine has an audio output. It offers what the
// viewer needs of a media player control: a file name that reads back ""
// when the player refused the file, play and stop, a play state, automatic
// sizing to the video, a display size of the player's own numbering, and the
// end-of-media and mouse-down events. Geometry is the widget's own (pixels);
// the viewer converts twips itself.
class MediaPlayer final : public QWidget {
    Q_OBJECT

public:
    using PlayState = platform::PlayState;
    using enum platform::PlayState;

    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    // Loads a file (stopping what played). Returns once the player has
    // accepted or refused it; a refused, missing or unreadable file leaves
    // fileName() "". "" unloads.
    void setFileName(const QString& path);
    QString fileName() const;

    // Starts playing the loaded file; false when there is none or the player
    // reports an error at once.
    bool play();
    // Stops and rewinds; the file stays loaded.
    void stop();
    PlayState playState() const;

    // When on, the widget takes the video's size (times the display size
    // factor) whenever a file is loaded or the display size changes.
    void setAutoSize(bool on);
    bool autoSize() const;
    // 0 = the video's own size, 1 = double size, 2 = half size (the user
    // chooses it from the player's context menu).
    void setDisplaySize(int size);
    int displaySize() const;
    // The loaded video's own size in pixels; invalid when nothing is loaded.
    QSize videoSize() const;

Q_SIGNALS:
    // The loaded file played to its end.
    void endOfStream();
    // A mouse button went down on the video: button numbered 1 left, 2
    // right, 4 middle; shift as platform::shiftState.
    void mouseDown(int button, int shift, int x, int y);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
