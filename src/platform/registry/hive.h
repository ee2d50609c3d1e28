#pragma once

#include "registry/registry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::registry {

struct NamedValue {
    QString name;
    Value value;
};

struct RegistryKey {
    QString path; // as created, parts joined by "\"
    QList<NamedValue> values;

    NamedValue* find(const QString& name);
};

// The keys below one root key, as its file holds them. Every key above a key
// is a key of its own, so a key's children are the keys one part longer.
class Hive {
public:
    // The key of that path, or null. The root key ("") always exists, but is
    // here only once it holds values.
    RegistryKey* find(const QString& path);
    // The key with the given parts, made with every missing key above it.
    RegistryKey& ensure(const QStringList& parts);
    // Removes the key; false when it is missing or has keys below it.
    bool remove(const QString& path);
    // The last parts of the keys right below the path, in file order.
    QStringList children(const QString& path) const;

    QList<RegistryKey> keys;
};

// The four bytes of a number, lowest or highest first.
QByteArray dwordBytes(quint32 number, bool bigEndian);

// The parts of a key path; none when a part is empty ("a\\b", "\a", "a\").
// The empty path has no parts.
std::optional<QStringList> partsOf(const QString& path);

// Reads a root key's file: an empty hive when the file does not exist, none
// when it cannot be read or is no file of this store.
std::optional<Hive> readHive(const QString& file);
// Writes the whole hive through a temporary file that replaces the old one
// only once it is complete.
bool writeHive(const QString& file, const QString& rootName, const Hive& hive);

// The file's form of a hive and back.
QByteArray encodeHive(const QString& rootName, const Hive& hive);
std::optional<Hive> decodeHive(const QByteArray& json);

} // namespace platform::registry
