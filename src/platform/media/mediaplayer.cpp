#include "media/mediaplayer.h"

#include "media/playbackstate.h"
#include "media/stalllimit.h"

#include "window/keys.h"

#include <QActionGroup>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QMenu>
#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <atomic>
#include <functional>

namespace platform {

namespace {

// Waits in `loop` for a player's answer about a file. Only a player that
// shows no sign of life for stallLimitMs counts as stalled: then `stalled`
// ends the wait. A fixed limit on the whole wait would refuse good files on
// a busy machine, where the first file of a run alone takes seconds to load
// GStreamer's decoders.
void awaitAnswer(QEventLoop& loop, QMediaPlayer& player, const std::function<void()>& stalled) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.setInterval(stallLimitMs);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, stalled);
    const auto alive = [&watchdog] { watchdog.start(); };
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &watchdog, alive);
    QObject::connect(&player, &QMediaPlayer::tracksChanged, &watchdog, alive);
    QObject::connect(&player, &QMediaPlayer::metaDataChanged, &watchdog, alive);
    QObject::connect(&player, &QMediaPlayer::durationChanged, &watchdog, alive);
    QObject::connect(&player, &QMediaPlayer::hasVideoChanged, &watchdog, alive);
    QObject::connect(&player, &QMediaPlayer::hasAudioChanged, &watchdog, alive);
    QObject::connect(&player, &QMediaPlayer::positionChanged, &watchdog, alive);
    QObject::connect(&player, &QMediaPlayer::playbackStateChanged, &watchdog, alive);
    watchdog.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The display size numbers and what they do to the video's own size.
QSize scaledSize(QSize size, int displaySize) {
    switch (displaySize) {
    case 1:
        return size * 2;
    case 2:
        return QSize(std::max(1, (size.width() + 1) / 2), std::max(1, (size.height() + 1) / 2));
    default:
        return size;
    }
}

QSize resolutionOf(const QMediaMetaData& data) {
    return data.value(QMediaMetaData::Resolution).toSize();
}

// The size of the first picture of a video, decoded by a player of its own.
// Some containers (MPEG program streams, QuickTime) carry no size the player
// reports at load, and pausing the real player to get a first picture spoils
// its later playback on Qt 6.4's GStreamer pipeline.
QSize firstFrameSize(const QUrl& url) {
    QMediaPlayer probe;
    QVideoSink sink;
    probe.setVideoOutput(&sink);
    QEventLoop loop;
    QSize size;
    // The answer may come while the source is set, before the wait.
    bool answered = false;
    const auto answer = [&] {
        answered = true;
        loop.quit();
    };
    // Queued: the sink signals from the decoding thread while it holds its lock.
    QObject::connect(
        &sink, &QVideoSink::videoFrameChanged, &loop,
        [&](const QVideoFrame& frame) {
            if (frame.isValid() && !size.isValid()) {
                size = frame.size();
                answer();
            }
        },
        Qt::QueuedConnection);
    QObject::connect(&probe, &QMediaPlayer::mediaStatusChanged, &loop,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::LoadedMedia)
                             probe.pause();
                         else if (status == QMediaPlayer::InvalidMedia)
                             answer();
                     });
    QObject::connect(&probe, &QMediaPlayer::errorOccurred, &loop, answer);
    probe.setSource(url);
    if (!answered)
        awaitAnswer(loop, probe, answer);
    probe.stop();
    return size;
}

// Mouse presses on the player, its resizes and its context menu requests.
class PlayerEvents final : public QObject {
public:
    PlayerEvents(QWidget* player, QWidget* video, std::function<void(const QMouseEvent*)> pressed)
        : QObject(player), player_(player), video_(video), pressed_(std::move(pressed)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != player_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed_(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::ContextMenu:
            // The menu opens with the right button's press already.
            event->accept();
            return true;
        case QEvent::Resize:
            video_->setGeometry(player_->rect());
            return false;
        default:
            return false;
        }
    }

private:
    QWidget* player_;
    QWidget* video_;
    std::function<void(const QMouseEvent*)> pressed_;
};

} // namespace

// Shows the pictures of the player's video sink, scaled into the widget with
// the video's proportions kept and black around them. A widget of our own
// rather than QVideoWidget: on Qt 6.4 QVideoWidget sets up its renderer after
// it is first shown, which replaces the pipeline's video sink, and the next
// start then seeks and skips the beginning of MPEG program streams; it also
// draws into a window of its own, which a widget grab cannot see.
class MediaPlayerView final : public QWidget {
public:
    explicit MediaPlayerView(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Presses go to the player itself.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // Direct, from the decoding thread: keep the newest picture and ask for
        // one repaint, however fast pictures come. The sink holds its lock
        // while it signals, so nothing here may call back into it.
        connect(
            &sink_, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) {
                // The empty picture of a stop or an end would blank a video
                // that should stay at the point where it stopped.
                if (!frame.isValid())
                    return;
                {
                    QMutexLocker lock(&mutex_);
                    latest_ = frame;
                }
                if (!repaintAsked_.exchange(true))
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            repaintAsked_ = false;
                            update();
                        },
                        Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }

    QVideoSink* sink() { return &sink_; }

    // Black again, for the next video or none.
    void clear() {
        {
            QMutexLocker lock(&mutex_);
            latest_ = QVideoFrame();
        }
        update();
    }

    // The size of the picture shown last; invalid before the first.
    QSize pictureSize() {
        QMutexLocker lock(&mutex_);
        return latest_.isValid() ? latest_.size() : QSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QVideoFrame frame;
        {
            QMutexLocker lock(&mutex_);
            frame = latest_;
        }
        QPainter painter(this);
        if (!frame.isValid()) {
            painter.fillRect(rect(), Qt::black);
            return;
        }
        QVideoFrame::PaintOptions options;
        options.backgroundColor = Qt::black;
        options.aspectRatioMode = Qt::KeepAspectRatio;
        frame.paint(&painter, rect(), options);
    }

private:
    QVideoSink sink_;
    QMutex mutex_;
    QVideoFrame latest_;
    std::atomic<bool> repaintAsked_{false};
};

struct MediaPlayer::Impl {
    MediaPlayer* q;
    QMediaPlayer* player = nullptr;
    MediaPlayerView* video = nullptr;
    QMenu* menu = nullptr;
    QActionGroup* sizes = nullptr;

    QString fileName;
    QUrl source;
    QSize videoSize;
    bool autoSize = false;
    int displaySize = 0;
    // Set once the loaded pipeline has been started: stopping or ending leaves
    // it where a new start would not show the whole video, so the next start
    // loads the file afresh.
    bool started = false;
    // Counts loads and starts, so that a load overtaken by a newer one (from a
    // timer during a wait) and the end of an earlier run change nothing.
    quint64 generation = 0;

    explicit Impl(MediaPlayer* owner) : q(owner) {}

    // Sets the source and waits until the player has loaded or refused it.
    bool load(const QUrl& url) {
        player->setSource(QUrl());
        if (url.isEmpty())
            return false;
        QEventLoop loop;
        bool done = false;
        bool loaded = false;
        auto finish = [&](bool ok) {
            if (done)
                return;
            done = true;
            loaded = ok;
            loop.quit();
        };
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &loop,
                         [&](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::LoadedMedia)
                                 finish(true);
                             else if (status == QMediaPlayer::InvalidMedia)
                                 finish(false);
                         });
        QObject::connect(player, &QMediaPlayer::errorOccurred, &loop, [&] { finish(false); });
        player->setSource(url);
        if (!done)
            awaitAnswer(loop, *player, [&] { finish(false); });
        return loaded && player->error() == QMediaPlayer::NoError;
    }

    void unload() {
        player->stop();
        player->setSource(QUrl());
        video->clear();
        fileName.clear();
        source.clear();
        videoSize = QSize();
        started = false;
    }

    void applyAutoSize() {
        if (autoSize && videoSize.isValid())
            q->resize(scaledSize(videoSize, displaySize));
    }

    void pressed(const QMouseEvent* event) {
        const QPoint position = event->position().toPoint();
        const int button = mouseButton(event->button());
        if (button == 0)
            return;
        QPointer<MediaPlayer> alive(q);
        Q_EMIT q->mouseDown(button, shiftState(event->modifiers()), position.x(), position.y());
        if (alive && button == MouseButton::Right) {
            for (QAction* action : sizes->actions())
                action->setChecked(action->data().toInt() == displaySize);
            menu->popup(event->globalPosition().toPoint());
        }
    }
};

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this)) {
    setFocusPolicy(Qt::NoFocus);

    d->video = new MediaPlayerView(this);
    d->video->setObjectName(QStringLiteral("video"));
    d->video->setGeometry(rect());
    installEventFilter(
        new PlayerEvents(this, d->video, [this](const QMouseEvent* event) { d->pressed(event); }));

    d->player = new QMediaPlayer(this);
    d->player->setVideoOutput(d->video->sink());
    // Without a sound device the player still plays; an audio output with no
    // device behind it would only complain on every file.
    if (!QMediaDevices::audioOutputs().isEmpty())
        d->player->setAudioOutput(new QAudioOutput(d->player));

    connect(d->player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status != QMediaPlayer::EndOfMedia)
                    return;
                // Out of the player's own signal, so that a handler may stop
                // or unload the player; dropped if a new file came first.
                const quint64 generation = d->generation;
                QMetaObject::invokeMethod(
                    this,
                    [this, generation] {
                        if (d->generation == generation && !d->fileName.isEmpty())
                            Q_EMIT endOfStream();
                    },
                    Qt::QueuedConnection);
            });
    // The size of a video the load could not measure comes with its first
    // picture (queued: the sink signals from the decoding thread).
    connect(
        d->video->sink(), &QVideoSink::videoSizeChanged, this,
        [this] {
            if (d->fileName.isEmpty() || d->videoSize.isValid())
                return;
            const QSize size = d->video->pictureSize();
            if (size.isValid()) {
                d->videoSize = size;
                d->applyAutoSize();
            }
        },
        Qt::QueuedConnection);

    d->menu = new QMenu(this);
    d->menu->setObjectName(QStringLiteral("displaySizeMenu"));
    d->sizes = new QActionGroup(d->menu);
    for (const auto& entry : {std::pair{0, "100 %"}, {1, "200 %"}, {2, "50 %"}}) {
        const int size = entry.first;
        QAction* action = d->menu->addAction(QString::fromLatin1(entry.second));
        action->setCheckable(true);
        action->setData(size);
        d->sizes->addAction(action);
        connect(action, &QAction::triggered, this, [this, size] { setDisplaySize(size); });
    }
}

MediaPlayer::~MediaPlayer() {
    // The pipeline goes first: its threads deliver into the video view.
    d->player->disconnect(this);
    d->video->sink()->disconnect(this);
    d->player->stop();
    delete d->player;
    d->player = nullptr;
}

void MediaPlayer::setFileName(const QString& path) {
    const quint64 mine = ++d->generation;
    d->unload();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const bool loaded = d->load(url);
    if (d->generation != mine)
        return;
    if (!loaded) {
        d->unload();
        return;
    }
    QSize size = resolutionOf(d->player->metaData());
    const QList<QMediaMetaData> tracks = d->player->videoTracks();
    if (!size.isValid() && !tracks.isEmpty())
        size = resolutionOf(tracks.first());
    if (!size.isValid() && d->player->hasVideo())
        size = firstFrameSize(url);
    if (d->generation != mine)
        return;
    d->fileName = path;
    d->source = url;
    d->videoSize = size;
    d->applyAutoSize();
}

QString MediaPlayer::fileName() const {
    return d->fileName;
}

bool MediaPlayer::play() {
    if (d->fileName.isEmpty())
        return false;
    if (d->player->playbackState() == QMediaPlayer::PlayingState)
        return true;
    // An end of the run before must not count as the end of this one.
    const quint64 mine = ++d->generation;
    if (d->started) {
        const bool loaded = d->load(d->source);
        if (d->generation != mine)
            return false;
        if (!loaded) {
            d->unload();
            return false;
        }
    }
    d->started = true;
    d->player->play();
    return d->player->error() == QMediaPlayer::NoError &&
           d->player->mediaStatus() != QMediaPlayer::InvalidMedia &&
           d->player->playbackState() == QMediaPlayer::PlayingState;
}

void MediaPlayer::stop() {
    d->player->stop();
}

MediaPlayer::PlayState MediaPlayer::playState() const {
    return playStateOf(d->player->playbackState());
}

void MediaPlayer::setAutoSize(bool on) {
    d->autoSize = on;
    d->applyAutoSize();
}

bool MediaPlayer::autoSize() const {
    return d->autoSize;
}

void MediaPlayer::setDisplaySize(int size) {
    if (size < 0 || size > 2)
        return;
    d->displaySize = size;
    d->applyAutoSize();
}

int MediaPlayer::displaySize() const {
    return d->displaySize;
}

QSize MediaPlayer::videoSize() const {
    return d->videoSize;
}

} // namespace platform
