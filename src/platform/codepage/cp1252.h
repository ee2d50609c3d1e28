#pragma once

#include <QChar>

namespace platform::cp1252 {

// Windows code page 1252, which the rich text control uses for \'xx escapes.
// Its five unassigned bytes map to the C1 control of the same number, as
// Windows maps them.
QChar toUnicode(unsigned char byte);

// The byte for `c`, or -1 when code page 1252 has none.
int fromUnicode(QChar c);

} // namespace platform::cp1252
