#pragma once

#include <QString>

#include <optional>

namespace viewer {

// Whether the album file names its tables in English: its table "EVadud"
// opens. Nothing when the album cannot be opened at all. The album is opened
// read-only on a workspace of its own, closed again before the answer.
std::optional<bool> albumEnglisch(const QString& albumDatei);

} // namespace viewer
