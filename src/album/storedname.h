#pragma once

#include "files/storedname.h"

#include <QString>

namespace album {

// The program-folder mark at the start of every stored file name.
inline constexpr QLatin1String AppPathKuerzel = platform::files::FolderMark;

// The file a stored name ("+:\2004\a.jpg") stands for on this system, as
// written (platform::files::nativePath): every "+:\" (exact) becomes the
// program folder and a separator, and the Windows separators of the stored
// form become native ones.
QString resolvedFileName(const QString& stored, const QString& appPath);

} // namespace album
