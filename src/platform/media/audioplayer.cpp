#include "media/audioplayer.h"

#include "media/soundpipeline.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// A file without sound still lets its decoder push a buffer of silence or
// two: a MIDI file that is nothing but its end event was seen at 2 and 5 ms
// when a tick came before its end, which happens on a busy machine. Only a
// position past this counts as heard; a title whose length is known counts
// anyway.
constexpr qint64 heardFromMs = 50;

QString minutesAndSeconds(qint64 ms) {
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

struct AudioPlayer::Impl {
    AudioPlayer* q;
    // The open file's pipeline; none before the first file, after a refusal
    // and after a stop.
    std::unique_ptr<SoundPipeline> pipeline;
    QToolButton* playButton = nullptr;
    QToolButton* pauseButton = nullptr;
    QToolButton* stopButton = nullptr;
    QSlider* position = nullptr;
    QLabel* time = nullptr;
    // Runs while the player should be playing and restarts whenever it
    // shows progress; see stallLimitMs.
    QTimer* watchdog = nullptr;
    // Asks the pipeline where it is, ten times a second while it plays.
    QTimer* ticker = nullptr;

    QString fileName;
    QUrl source;
    // What the player was last told to do.
    PlayState state = PlayState::Stopped;
    // Counts opens, starts and stops, so that what an earlier run still had
    // to say (its end, its error) is dropped once a newer one began.
    quint64 generation = 0;
    // Whether the current run had any length to play; a file without sound
    // ends at once and must not count as played.
    bool played = false;
    // The current run's failure or end is reported once, whichever message
    // of the pipeline brings it first.
    bool finished = false;
    // The file's length in milliseconds, 0 until the pipeline knows it.
    qint64 length = 0;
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

    void setState(PlayState next) {
        state = next;
        if (state == PlayState::Playing)
            ticker->start();
        else
            ticker->stop();
        showState();
        progressed();
    }

    // Ends the run where it is: the pipeline lets go of the sound device,
    // the strip keeps what it showed last.
    void finish() {
        finished = true;
        if (pipeline)
            pipeline->halt();
        setState(PlayState::Stopped);
    }

    void fail() {
        if (finished)
            return;
        finish();
        deliver([this] { Q_EMIT q->loadFailed(); });
    }

    void end() {
        if (finished)
            return;
        tick();
        const bool any = played || length > 0;
        finish();
        deliver([this, any] { Q_EMIT q->endOfStream(any); });
    }

    // A sign that the pipeline moves: the watchdog starts its count again,
    // as long as the player is meant to play. Paused, stopped, ended or
    // refused, there is nothing to wait for.
    void progressed() {
        if (!finished && state == PlayState::Playing)
            watchdog->start();
        else
            watchdog->stop();
    }

    void lengthFound() {
        const qint64 ms = pipeline ? pipeline->duration() : -1;
        if (ms <= 0 || ms == length)
            return;
        length = ms;
        played = true;
        position->setRange(0, int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
        showPosition(std::max<qint64>(shownPosition, 0));
    }

    void tick() {
        if (!pipeline)
            return;
        if (length <= 0)
            lengthFound();
        const qint64 ms = pipeline->position();
        if (ms < 0)
            return;
        played = played || ms >= heardFromMs;
        showPosition(ms);
        // Only a position that moved is progress.
        if (ms != shownPosition)
            progressed();
        shownPosition = ms;
    }

    void heard(SoundPipeline::Event event) {
        switch (event) {
        case SoundPipeline::Event::Failed:
            fail();
            break;
        case SoundPipeline::Event::Ended:
            end();
            break;
        case SoundPipeline::Event::Changed:
            lengthFound();
            progressed();
            break;
        }
    }

    // Plays the open file from its beginning, on a pipeline of its own: a
    // pipeline reused for the next file was seen to end that file right
    // after its start now and then, which would skip the title.
    void start() {
        const quint64 run = ++generation;
        played = false;
        finished = false;
        length = 0;
        shownPosition = -1;
        pipeline.reset();
        position->setRange(0, 0);
        showPosition(0);
        if (source.isEmpty()) {
            fail();
            return;
        }
        pipeline = std::make_unique<SoundPipeline>(source, q, [this, run](SoundPipeline::Event e) {
            if (generation == run)
                heard(e);
        });
        setState(PlayState::Playing);
        if (!pipeline->play())
            fail();
    }

    void stop() {
        ++generation;
        finished = false;
        pipeline.reset();
        shownPosition = -1;
        showPosition(0);
        setState(PlayState::Stopped);
    }

    void showPosition(qint64 ms) {
        if (!position->isSliderDown())
            position->setValue(int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
        time->setText(minutesAndSeconds(ms) + QLatin1String(" / ") + minutesAndSeconds(length));
    }

    void showState() {
        playButton->setEnabled(state != PlayState::Playing && !fileName.isEmpty());
        pauseButton->setEnabled(state == PlayState::Playing);
        stopButton->setEnabled(state != PlayState::Stopped);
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
            if (state == PlayState::Paused && pipeline) {
                pipeline->play();
                setState(PlayState::Playing);
            } else {
                start();
            }
        });
        QObject::connect(pauseButton, &QToolButton::clicked, q, [this] {
            if (state != PlayState::Playing || !pipeline)
                return;
            pipeline->pause();
            setState(PlayState::Paused);
        });
        QObject::connect(stopButton, &QToolButton::clicked, q, &AudioPlayer::stop);
        QObject::connect(position, &QSlider::sliderReleased, q, [this] {
            if (pipeline && length > 0)
                pipeline->seek(position->value());
        });
    }
};

AudioPlayer::AudioPlayer(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this)) {
    setAutoFillBackground(true);
    d->watchdog = new QTimer(this);
    d->watchdog->setSingleShot(true);
    d->watchdog->setInterval(stallLimitMs);
    connect(d->watchdog, &QTimer::timeout, this, [this] { d->fail(); });
    d->ticker = new QTimer(this);
    d->ticker->setInterval(100);
    connect(d->ticker, &QTimer::timeout, this, [this] { d->tick(); });
    d->buildStrip();
    d->showPosition(0);
    d->showState();
}

void AudioPlayer::setStallLimit(int ms) {
    d->watchdog->setInterval(ms);
}

AudioPlayer::~AudioPlayer() {
    d->pipeline.reset();
}

void AudioPlayer::open(const QString& path) {
    d->fileName = path;
    const QFileInfo info(path);
    d->source =
        info.isFile() && info.isReadable() ? QUrl::fromLocalFile(info.absoluteFilePath()) : QUrl();
    d->start();
}

QString AudioPlayer::fileName() const {
    return d->fileName;
}

void AudioPlayer::stop() {
    d->stop();
}

AudioPlayer::PlayState AudioPlayer::playState() const {
    return d->state;
}

} // namespace platform
