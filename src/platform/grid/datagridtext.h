#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// The text a grid cell shows and takes for a field value: Null is empty,
// whole numbers and Yes/No (-1/0) as decimal digits, dates as ISO text (with
// the time when it is not midnight), so that the engine reads the text back
// into the same value.
QString gridText(const QVariant& value);

// The text a cell shows: a date in the short date form of region/region.h
// (with the time when it is not midnight), as the grid showed dates in the
// system's form; any other value as gridText, on one line (a memo's line
// breaks become blanks). Editing a cell starts from gridText.
QString gridDisplayText(const QVariant& value);

} // namespace platform
