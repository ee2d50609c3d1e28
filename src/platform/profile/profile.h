#pragma once

#include <QString>

namespace platform {

// Profile files ("[Section]" headers, "key=value" lines, ";" comments), read
// and written the way the Windows profile functions do it: section and key
// names compared without case, blanks around keys and values dropped, a value
// in matching quotes read without them, the first of duplicate keys wins. The
// file is Windows Latin-1 text; any bytes read without failure.

// Copies the value (or the default when the file, section or key is missing)
// into buffer, cut to size - 1 characters, and returns the number of
// characters copied.
int getPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& buffer, int size, const QString& path);

// Sets key to value in section: replaces the key's value in place, or adds the
// key at the end of its section, or the section at the end of the file, or
// creates the file. Every other line stays as it was. Returns false when the
// file cannot be written; the file is then unchanged.
bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path);

} // namespace platform
