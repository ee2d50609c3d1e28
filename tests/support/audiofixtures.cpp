/*
 * Builds sound files in memory, writes them to disk and observes how a player handles them.
 * anotherTitlePlayedThrough() chains these steps: a tone from wav() goes through writeFile() into
 * a temporary folder, and the player's signals decide the result. StripPositions watches the
 * position slider instead.
 */
#include "audiofixtures.h"

#include "media/audioplayer.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace audiofixtures {

QString clip(const QString& kind) {
    return QStringLiteral(VADUD_SOURCE_DIR "/tests/fixtures/audio/clip.") + kind;
}

QByteArray wav(int ms) {
    // Eight one-byte samples a millisecond, so this is also the data size in bytes: 1000 ms give
    // 8000.
    const quint32 samples = quint32(ms) * 8;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&](const char* fourCc) { out.writeRawData(fourCc, 4); };
    tag("RIFF");
    // Counts what follows this field: 36 header bytes plus the samples.
    out << quint32(36 + samples);
    tag("WAVE");
    tag("fmt ");
    // PCM, one channel, 8000 samples a second of 8 bits.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1)
        << quint16(8);
    tag("data");
    out << samples;
    // A square wave of 400 Hz: 10 samples high, 10 low.
    for (quint32 i = 0; i < samples; ++i)
        out << quint8((i / 10) % 2 ? 0x60 : 0xa0);
    return wav;
}

// The length is passed because a plain C string would end at the first zero byte.
QByteArray midiWithoutNotes() {
    // Format 0, one track, 96 ticks a quarter; the track is its end event.
    return QByteArray("MThd\0\0\0\x06\0\0\0\x01\0\x60"
                      "MTrk\0\0\0\x04\0\xff\x2f\0",
                      26);
}

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool anotherTitlePlayedThrough(int ms) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anderer.wav"));
    if (!dir.isValid() || !writeFile(path, wav(ms)))
        return false;
    // Declared after dir, so the player is gone before the folder is removed.
    platform::AudioPlayer player;
    QSignalSpy ended(&player, &platform::AudioPlayer::endOfStream);
    QSignalSpy failed(&player, &platform::AudioPlayer::loadFailed);
    player.open(path);
    // A failure ends the wait early too; only a single end without failure counts.
    return QTest::qWaitFor([&] { return !ended.isEmpty() || !failed.isEmpty(); },
                           ms + endTimeoutMs) &&
           ended.count() == 1 && failed.isEmpty();
}

StripPositions::StripPositions(platform::AudioPlayer& player) {
    const QSlider* position = player.findChild<QSlider*>(QStringLiteral("position"));
    Q_ASSERT(position);
    connect(position, &QSlider::valueChanged, this, [this, position](int value) {
        const int length = position->maximum();
        // With a maximum of 1000, values 500 to 999 count; the maximum itself does not.
        if (length > 0 && value >= length / 2 && value < length)
            m_wentThrough = true;
    });
}

} // namespace audiofixtures
