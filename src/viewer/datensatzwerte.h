#pragma once

#include <QString>
#include <QVariant>

namespace viewer {

// A field value as the details window shows it: Null empty, whole numbers in
// decimal digits, other numbers in the default locale's form, a date in the
// short date form of region/region.h (with the time when it is not
// midnight), text as it stands.
QString feldText(const QVariant& value);

} // namespace viewer
