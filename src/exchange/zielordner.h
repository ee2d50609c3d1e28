#pragma once

#include <QString>

namespace exchange {

// Why a folder cannot be the export target.
enum class ZielordnerEinwand {
    Keiner,
    Wurzel,          // the root of a file system: the export would spread over it
    Fehlt,           // no folder chosen, or it is gone
    ImProgrammordner // copies would land on the album's own files
};

// Checks a folder chosen as export target, in that order; appPath: the
// program folder.
ZielordnerEinwand zielordnerPrüfen(const QString& pfad, const QString& appPath);
// The message of a refusal, naming the folder.
QString einwandMeldung(ZielordnerEinwand einwand, const QString& pfad);

// Whether a folder is the program folder or lies inside it (compared on
// canonical paths, so links lead nowhere around the rule).
bool imProgrammordner(const QString& folder, const QString& appPath);
// The root of the file system the folder lies on.
QString laufwerkVon(const QString& path);

} // namespace exchange
