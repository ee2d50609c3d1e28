#include "audiofixtures.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>

namespace audiofixtures {

QString clip(const QString& kind) {
    return QStringLiteral(VADUD_SOURCE_DIR "/tests/fixtures/audio/clip.") + kind;
}

QByteArray wav(int ms) {
    const quint32 samples = quint32(ms) * 8;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&](const char* fourCc) { out.writeRawData(fourCc, 4); };
    tag("RIFF");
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

} // namespace audiofixtures
