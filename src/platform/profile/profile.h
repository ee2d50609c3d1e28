#pragma once

#include <QString>

namespace platform {

// Profile files ("[Section]" headers, "key=value" lines, ";" comments), read
// and written the way the Windows profile functions do it: section and key
// names compared without case, blanks around keys and values dropped, a value
// in matching quotes read without them, the first of duplicate keys wins.
// Files made on Windows are code page 1252 text, and the file stays so while
// that can hold its text; a file that is valid UTF-8 reads as UTF-8, and a
// value that 1252 cannot hold turns the file into UTF-8. Any bytes read
// without failure.

// Copies the value (or the default when the file, section or key is missing)
// into buffer, cut to size - 1 characters, and returns the number of
// characters copied.
int getPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& buffer, int size, const QString& path);

// Whether value can be written so that it reads back exactly: a value is one
// line of text, so one holding a line break (or a NUL, or broken UTF-16)
// cannot.
bool profileValueStorable(const QString& value);

// Sets key to value in section: replaces the key's value in place, or adds the
// key at the end of its section, or the section at the end of the file, or
// creates the file. Every other line stays as it was; a value with blanks at
// its ends or in quotes is written in quotes, so that it reads back as it
// is. Returns false when the file cannot be written, is larger than a
// settings file can be (64 MiB), or the value (or a name) cannot be stored as
// it is; the file is then unchanged.
bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path);

} // namespace platform
