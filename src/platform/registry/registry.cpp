#include "registry/registry.h"

#include "codepage/cp1252.h"
#include "registry/hive.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <functional>

namespace platform::registry {

namespace {

// Two programs of the suite may write the same root key at once; each waits
// this long for the other's change to be written.
constexpr int lockWaitMs = 5000;

QString rootName(Root root) {
    switch (root) {
    case Root::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case Root::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case Root::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Root::Users:
        return QStringLiteral("HKEY_USERS");
    case Root::CurrentConfig:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    return {};
}

QString fileOf(Root root) {
    return QDir(storeFolder()).filePath(rootName(root) + QStringLiteral(".json"));
}

// The root key's keys for a look at the key at path; none for a path with an
// empty part or a file that cannot be read.
std::optional<Hive> hiveFor(Root root, const QString& path) {
    if (!partsOf(path))
        return std::nullopt;
    return readHive(fileOf(root));
}

// Reads the root key's file, lets `change` work on it and writes it back
// when it gives true, all under the store's lock so that no change of
// another program is lost in between. A file that cannot be read is never
// overwritten.
bool change(Root root, const std::function<bool(Hive&)>& work) {
    const QString file = fileOf(root);
    if (!QDir().mkpath(storeFolder()))
        return false;
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs))
        return false;
    std::optional<Hive> hive = readHive(file);
    if (!hive || !work(*hive))
        return false;
    return writeHive(file, rootName(root), *hive);
}

} // namespace

std::optional<Root> rootOf(quint32 handle) {
    switch (handle) {
    case quint32(Root::ClassesRoot):
    case quint32(Root::CurrentUser):
    case quint32(Root::LocalMachine):
    case quint32(Root::Users):
    case quint32(Root::CurrentConfig):
        return Root(handle);
    default:
        return std::nullopt;
    }
}

QByteArray codePageBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int byte = cp1252::fromUnicode(c);
        bytes += byte < 0 ? '?' : char(byte);
    }
    return bytes;
}

Value textValue(const QString& text, quint32 type) {
    return {type, codePageBytes(text) + '\0'};
}

QString textOf(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += cp1252::toUnicode(uchar(byte));
    return text;
}

Value dwordValue(quint32 number) {
    return {Type::Dword, dwordBytes(number, false)};
}

QString storeFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("vadud/registry"));
}

bool keyExists(Root root, const QString& path) {
    std::optional<Hive> hive = hiveFor(root, path);
    return hive && (path.isEmpty() || hive->find(path));
}

bool createKey(Root root, const QString& path) {
    const auto parts = partsOf(path);
    if (!parts)
        return false;
    // An existing key is opened, not written again.
    if (keyExists(root, path))
        return true;
    return change(root, [&](Hive& hive) {
        hive.ensure(*parts);
        return true;
    });
}

bool deleteKey(Root root, const QString& path) {
    if (!partsOf(path))
        return false;
    return change(root, [&](Hive& hive) { return hive.remove(path); });
}

std::optional<Value> value(Root root, const QString& path, const QString& name) {
    std::optional<Hive> hive = hiveFor(root, path);
    RegistryKey* key = hive ? hive->find(path) : nullptr;
    NamedValue* named = key ? key->find(name) : nullptr;
    if (!named)
        return std::nullopt;
    return named->value;
}

bool setValue(Root root, const QString& path, const QString& name, const Value& value) {
    const auto parts = partsOf(path);
    if (!parts)
        return false;
    return change(root, [&](Hive& hive) {
        if (!path.isEmpty() && !hive.find(path))
            return false;
        RegistryKey& key = hive.ensure(*parts);
        if (NamedValue* same = key.find(name))
            same->value = value;
        else
            key.values.append(NamedValue{name, value});
        return true;
    });
}

bool deleteValue(Root root, const QString& path, const QString& name) {
    if (!partsOf(path))
        return false;
    return change(root, [&](Hive& hive) {
        RegistryKey* key = hive.find(path);
        if (!key)
            return false;
        for (qsizetype i = 0; i < key->values.size(); ++i)
            if (key->values[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                key->values.removeAt(i);
                return true;
            }
        return false;
    });
}

std::optional<QStringList> valueNames(Root root, const QString& path) {
    std::optional<Hive> hive = hiveFor(root, path);
    if (!hive)
        return std::nullopt;
    RegistryKey* key = hive->find(path);
    if (!key)
        return path.isEmpty() ? std::optional<QStringList>(QStringList()) : std::nullopt;
    QStringList names;
    for (const NamedValue& v : key->values)
        names << v.name;
    return names;
}

std::optional<QStringList> subkeyNames(Root root, const QString& path) {
    std::optional<Hive> hive = hiveFor(root, path);
    if (!hive || (!path.isEmpty() && !hive->find(path)))
        return std::nullopt;
    return hive->children(path);
}

} // namespace platform::registry
