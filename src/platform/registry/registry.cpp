#include "registry.h"

#include <QHash>

namespace platform {
namespace {

QString entryKey(const QString& key, const QString& valueName) {
    // Blanks and backslashes are part of key names; a NUL cannot be.
    return key.toCaseFolded() + QChar(u'\0') + valueName.toCaseFolded();
}

QHash<QString, QString>& machineValues() {
    static QHash<QString, QString> values;
    return values;
}

} // namespace

std::optional<QString> readMachineValue(const QString& key, const QString& valueName) {
    const auto& values = machineValues();
    const auto it = values.constFind(entryKey(key, valueName));
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}

void setMachineValue(const QString& key, const QString& valueName, const QString& value) {
    machineValues().insert(entryKey(key, valueName), value);
}

void clearMachineValues() {
    machineValues().clear();
}

} // namespace platform
