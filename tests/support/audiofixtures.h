#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace platform {
class AudioPlayer;
}

// The sound clips of tests/fixtures/audio (made by tools/make-audio-clips.sh:
// one second each) and sound files without any sound in them, written here.
namespace audiofixtures {

// The committed clip of a kind: "wav", "mid", "mp3" or "wma".
QString clip(const QString& kind);

// A WAV file of a tone lasting ms milliseconds (8000 samples a second, 8
// bits, one channel); with 0 a valid file whose data chunk is empty.
QByteArray wav(int ms);
inline QByteArray wavWithoutSound() {
    return wav(0);
}
// A valid MIDI file whose only track holds nothing but its end.
QByteArray midiWithoutNotes();

// Writes content into the file at path; false when that failed.
bool writeFile(const QString& path, const QByteArray& content);

// A slow machine may take a while to start a pipeline; a clip lasts a second.
constexpr int endTimeoutMs = 15000;

// Plays a tone of ms milliseconds to its end on a player of its own: as long
// as a title of that length takes to play on this machine now, however busy
// it is. What a stopped, unloaded or refused title would still have said by
// its end has come by then. False when the tone did not play to its end.
bool anotherTitlePlayedThrough(int ms = 1000);

// Follows the position a player's strip shows: whether a title went through
// its length rather than ending right after its start (as a pipeline that
// skips the title does) shows in a position past the title's middle before
// its end.
class StripPositions final : public QObject {
public:
    // Lives no longer than the player.
    explicit StripPositions(platform::AudioPlayer& player);
    // Whether a position past the middle and short of the end showed since
    // the last clear().
    bool wentThrough() const { return m_wentThrough; }
    void clear() { m_wentThrough = false; }

private:
    bool m_wentThrough = false;
};

} // namespace audiofixtures
