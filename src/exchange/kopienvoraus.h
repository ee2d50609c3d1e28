#pragma once

#include <QStringList>

namespace platform::files {
class CopyQueue;
}

namespace exchange {

// Records read ahead of the one in turn, their copies started on the copy
// queue: enough to keep its threads busy, few enough that a stop takes back
// little. The export and the import read ahead alike.
inline constexpr qsizetype KopienVoraus = 32;

// Takes back the copies made ahead for records the run never reached and
// returns the lines that tell the user of those that stay nonetheless (the
// file, then why), empty when every one went.
QStringList vorausZurücknehmen(platform::files::CopyQueue& kopien);

} // namespace exchange
