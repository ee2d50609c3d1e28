#pragma once

#include <QStringList>

class QMimeData;

namespace platform::files {

// The local files of a drop, as file managers offer them (text/uri-list:
// one percent-encoded URL a line, CR LF between them, perhaps comment
// lines), as native paths in the order of the drop. Files of other machines,
// comments and a drop without URLs give nothing. The paths are outside
// input: whoever takes them in checks them like any other name from outside.
QStringList lokaleDateien(const QMimeData* daten);

} // namespace platform::files
