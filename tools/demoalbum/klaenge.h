#pragma once

#include <QString>

namespace demoalbum {

// The folder below the album that holds the demo's sound files, for the audio
// player, which plays the files of the folder it is started from.
inline constexpr char kKlangOrdner[] = "Musik";

// Writes a few short WAV files (a second or two, 8 kHz, 8 bit, mono) into
// folder, made here so that the demo needs no sound tools. A file that is
// there already is kept, never replaced. Returns an empty string or what
// went wrong.
QString klängeSchreiben(const QString& folder);

} // namespace demoalbum
