#include "klaenge.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <vector>

namespace demoalbum {
namespace {

constexpr int kRate = 8000;

// One note: a frequency in Hz (0 is a rest) and its length in seconds.
struct Note {
    double hz;
    double sekunden;
};

struct Klang {
    const char* name;
    std::vector<Note> noten;
};

// Unsigned 8-bit samples around 128, each note fading out so that the notes
// do not click into each other.
QByteArray samples(const std::vector<Note>& noten) {
    QByteArray out;
    for (const Note& note : noten) {
        const int n = static_cast<int>(note.sekunden * kRate);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double hülle = 1.0 - static_cast<double>(i) / n;
            const double wert =
                note.hz > 0 ? 90.0 * hülle * std::sin(2 * std::numbers::pi * note.hz * t) : 0.0;
            out.append(static_cast<char>(128 + static_cast<int>(std::lround(wert))));
        }
    }
    return out;
}

void le32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void le16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// A RIFF WAVE file: the format chunk for PCM, then the data chunk.
QByteArray wav(const QByteArray& daten) {
    QByteArray out;
    out.append("RIFF");
    le32(out, static_cast<quint32>(4 + 8 + 16 + 8 + daten.size()));
    out.append("WAVEfmt ");
    le32(out, 16);
    le16(out, 1); // PCM
    le16(out, 1); // mono
    le32(out, kRate);
    le32(out, kRate); // bytes a second: one byte a sample
    le16(out, 1);     // bytes a frame
    le16(out, 8);     // bits a sample
    out.append("data");
    le32(out, static_cast<quint32>(daten.size()));
    out.append(daten);
    return out;
}

} // namespace

QString klängeSchreiben(const QString& folder) {
    const double c = 261.63, d = 293.66, e = 329.63, f = 349.23, g = 392.00, a = 440.00, h = 493.88,
                 c2 = 523.25;
    const Klang klaenge[] = {
        {"Dreiklang.wav", {{c, 0.3}, {e, 0.3}, {g, 0.3}, {c2, 0.6}}},
        {"Tonleiter.wav",
         {{c, 0.2}, {d, 0.2}, {e, 0.2}, {f, 0.2}, {g, 0.2}, {a, 0.2}, {h, 0.2}, {c2, 0.4}}},
        {"Glocke.wav", {{a, 1.0}, {0, 0.2}, {e, 1.0}}},
    };
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make folder ") + folder;
    for (const Klang& klang : klaenge) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(klang.name)));
        if (file.exists())
            continue;
        const QByteArray inhalt = wav(samples(klang.noten));
        // NewOnly: a file that appeared meanwhile is not replaced either.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            file.write(inhalt) != inhalt.size() || !file.flush())
            return QStringLiteral("cannot write ") + file.fileName();
    }
    return {};
}

} // namespace demoalbum
