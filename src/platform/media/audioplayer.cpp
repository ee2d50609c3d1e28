#include "media/audioplayer.h"

#include "media/playbackstate.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace platform {

namespace {

QString minutesAndSeconds(qint64 ms) {
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

struct AudioPlayer::Impl {
    AudioPlayer* q;
    QMediaPlayer* player = nullptr;
    QToolButton* playButton = nullptr;
    QToolButton* pauseButton = nullptr;
    QToolButton* stopButton = nullptr;
    QSlider* position = nullptr;
    QLabel* time = nullptr;
    // Runs while the player should be playing and restarts whenever it
    // shows progress; see stallLimitMs.
    QTimer* watchdog = nullptr;

    QString fileName;
    QUrl source;
    // Counts opens, starts and stops, so that what an earlier run still had
    // to say (its end, its error) is dropped once a newer one began.
    quint64 generation = 0;
    // Whether the current run had any length to play; a file without sound
    // ends at once and must not count as played.
    bool played = false;
    // The current run's failure is reported once, whichever signal of the
    // player brings it first.
    bool failureReported = false;
    qint64 shownPosition = -1;

    explicit Impl(AudioPlayer* owner) : q(owner) {}

    // Delivers a signal from the event loop, unless a newer run began.
    template <typename Emit> void deliver(Emit emit) {
        const quint64 run = generation;
        QMetaObject::invokeMethod(
            q,
            [this, run, emit] {
                if (generation == run)
                    emit();
            },
            Qt::QueuedConnection);
    }

    void fail() {
        if (failureReported)
            return;
        failureReported = true;
        watchdog->stop();
        player->stop();
        deliver([this] { Q_EMIT q->loadFailed(); });
    }

    // A sign that the pipeline moves: the watchdog starts its count again,
    // as long as the player is meant to play. Paused, stopped, ended or
    // refused, there is nothing to wait for.
    void progressed() {
        if (!failureReported && player->playbackState() == QMediaPlayer::PlayingState &&
            player->mediaStatus() != QMediaPlayer::EndOfMedia &&
            player->mediaStatus() != QMediaPlayer::InvalidMedia)
            watchdog->start();
        else
            watchdog->stop();
    }

    // Plays the open file from its beginning, on a player of its own: a
    // pipeline reused for the next file was seen to end that file right after
    // its start now and then, which would skip the title.
    void start() {
        ++generation;
        played = false;
        failureReported = false;
        shownPosition = -1;
        replacePlayer();
        if (source.isEmpty()) {
            fail();
            return;
        }
        player->setSource(source);
        player->play();
        progressed();
    }

    void replacePlayer() {
        if (player) {
            player->disconnect(q);
            player->stop();
            // Later: this may run inside one of the old player's signals.
            player->deleteLater();
        }
        player = new QMediaPlayer(q);
        // Always an output, even on a machine without a sound device: without
        // one the pipeline has nowhere to send a file that holds only sound
        // and refuses it; with one it plays in time to the end, unheard.
        player->setAudioOutput(new QAudioOutput(player));
        QObject::connect(player, &QMediaPlayer::durationChanged, q, [this](qint64 ms) {
            played = played || ms > 0;
            position->setRange(0, int(std::max<qint64>(ms, 0)));
            showPosition(player->position());
        });
        QObject::connect(player, &QMediaPlayer::positionChanged, q, [this](qint64 ms) {
            played = played || ms > 0;
            showPosition(ms);
            // Only a position that moved is progress.
            if (ms != shownPosition)
                progressed();
            shownPosition = ms;
        });
        QObject::connect(player, &QMediaPlayer::playbackStateChanged, q,
                         [this](QMediaPlayer::PlaybackState state) {
                             showState(state);
                             progressed();
                         });
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, q,
                         [this](QMediaPlayer::MediaStatus status) {
                             progressed();
                             if (status == QMediaPlayer::InvalidMedia) {
                                 fail();
                             } else if (status == QMediaPlayer::EndOfMedia && !failureReported) {
                                 const bool any = played || player->duration() > 0;
                                 deliver([this, any] { Q_EMIT q->endOfStream(any); });
                             }
                         });
        QObject::connect(player, &QMediaPlayer::errorOccurred, q,
                         [this](QMediaPlayer::Error error) {
                             if (error != QMediaPlayer::NoError)
                                 fail();
                         });
        showPosition(0);
        showState(QMediaPlayer::StoppedState);
    }

    void showPosition(qint64 ms) {
        if (!position->isSliderDown())
            position->setValue(int(ms));
        time->setText(minutesAndSeconds(ms) + QLatin1String(" / ") +
                      minutesAndSeconds(player->duration()));
    }

    void showState(QMediaPlayer::PlaybackState state) {
        playButton->setEnabled(state != QMediaPlayer::PlayingState && !fileName.isEmpty());
        pauseButton->setEnabled(state == QMediaPlayer::PlayingState);
        stopButton->setEnabled(state != QMediaPlayer::StoppedState);
    }

    QToolButton* button(const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(q);
        b->setObjectName(QLatin1String(name));
        b->setIcon(q->style()->standardIcon(icon));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    }

    void buildStrip() {
        playButton = button("play", QStyle::SP_MediaPlay);
        pauseButton = button("pause", QStyle::SP_MediaPause);
        stopButton = button("stop", QStyle::SP_MediaStop);
        position = new QSlider(Qt::Horizontal, q);
        position->setObjectName(QStringLiteral("position"));
        position->setFocusPolicy(Qt::NoFocus);
        time = new QLabel(q);
        time->setObjectName(QStringLiteral("time"));
        auto* row = new QHBoxLayout(q);
        row->setContentsMargins(4, 2, 8, 2);
        row->setSpacing(2);
        row->addWidget(playButton);
        row->addWidget(pauseButton);
        row->addWidget(stopButton);
        row->addSpacing(6);
        row->addWidget(position, 1);
        row->addSpacing(6);
        row->addWidget(time);

        QObject::connect(playButton, &QToolButton::clicked, q, [this] {
            if (player->playbackState() == QMediaPlayer::PausedState)
                player->play();
            else
                start();
        });
        QObject::connect(pauseButton, &QToolButton::clicked, q, [this] { player->pause(); });
        QObject::connect(stopButton, &QToolButton::clicked, q, &AudioPlayer::stop);
        QObject::connect(position, &QSlider::sliderReleased, q, [this] {
            if (player->isSeekable())
                player->setPosition(position->value());
        });
    }
};

AudioPlayer::AudioPlayer(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this)) {
    setAutoFillBackground(true);
    d->watchdog = new QTimer(this);
    d->watchdog->setSingleShot(true);
    d->watchdog->setInterval(stallLimitMs);
    connect(d->watchdog, &QTimer::timeout, this, [this] { d->fail(); });
    d->buildStrip();
    d->replacePlayer();
}

AudioPlayer::~AudioPlayer() {
    d->player->disconnect(this);
    d->player->stop();
}

void AudioPlayer::open(const QString& path) {
    d->fileName = path;
    const QFileInfo info(path);
    d->source =
        info.isFile() && info.isReadable() ? QUrl::fromLocalFile(info.absoluteFilePath()) : QUrl();
    d->start();
    d->showState(d->player->playbackState());
}

QString AudioPlayer::fileName() const {
    return d->fileName;
}

void AudioPlayer::stop() {
    ++d->generation;
    d->watchdog->stop();
    d->player->stop();
}

AudioPlayer::PlayState AudioPlayer::playState() const {
    return playStateOf(d->player->playbackState());
}

} // namespace platform
