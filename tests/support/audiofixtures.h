#pragma once

#include <QByteArray>
#include <QString>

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
// A clip that ends much sooner than its second skipped its sound.
constexpr int fullPlayMs = 600;

} // namespace audiofixtures
