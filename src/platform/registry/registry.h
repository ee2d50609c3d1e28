#pragma once

#include <QString>

#include <optional>

namespace platform {

// A stand-in for the machine part of the Windows registry (the values below
// HKEY_LOCAL_MACHINE). Linux has no registry: the table is empty in the
// programs, so every lookup fails there; tests fill it to drive the code that
// looks values up. Key paths and value names compare without regard to
// letter case, as the registry compares them. Values are text.
std::optional<QString> readMachineValue(const QString& key, const QString& valueName);

// Sets or replaces a value; clearMachineValues empties the table.
void setMachineValue(const QString& key, const QString& valueName, const QString& value);
void clearMachineValues();

} // namespace platform
