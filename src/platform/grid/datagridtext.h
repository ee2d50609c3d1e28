#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// The text a grid cell shows and takes for a field value: Null is empty,
// whole numbers and Yes/No (-1/0) as decimal digits, dates as ISO text (with
// the time when it is not midnight), so that the engine reads the text back
// into the same value.
QString gridText(const QVariant& value);

// The same text on one line, for the cell's display (a memo's line breaks
// become blanks).
QString gridDisplayText(const QVariant& value);

} // namespace platform
