#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The registry of the programs: keys below a few root keys, each key holding
// named values of a registry data type. Linux has none, so it is kept per
// user in files under $XDG_CONFIG_HOME (default ~/.config), in the folder
// "vadud/registry": one file per root key, written whole and atomically, with
// every value's type so that a read gives back the type that was written.
// Nothing here touches the desktop's own settings.
//
// Key paths are parts joined by "\" ("Software\Tessaline\Tessarune"); the
// empty path is the root key itself. Key and value names compare without
// regard to letter case and keep the spelling they were created with. Values
// are bytes as the programs' 8-bit registry calls see them: texts in code page
// 1252 with their terminating zero, numbers of REG_DWORD in little-endian
// order.
namespace platform::registry {

// The predefined root keys, by their handle values.
enum class Root : quint32 {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
    CurrentConfig = 0x80000005u,
};

// The root key of a handle value; none for any other number.
std::optional<Root> rootOf(quint32 handle);

// Registry data types.
namespace Type {
constexpr quint32 None = 0, Sz = 1, ExpandSz = 2, Binary = 3, Dword = 4, DwordBigEndian = 5,
                  Link = 6, MultiSz = 7;
}

struct Value {
    quint32 type = Type::None;
    QByteArray data;

    bool operator==(const Value&) const = default;
};

// A text value: the text in code page 1252 (a character it lacks becomes
// "?") followed by one zero byte.
Value textValue(const QString& text, quint32 type = Type::Sz);
// Bytes read as code page 1252, every byte a character (a zero too).
QString textOf(const QByteArray& bytes);
// The bytes of text in code page 1252, without a terminating zero.
QByteArray codePageBytes(const QString& text);
// A REG_DWORD value: four bytes, lowest first.
Value dwordValue(quint32 number);

// The folder that holds the files of the store.
QString storeFolder();

// Whether the key exists: created, or holding a key that was created below it.
bool keyExists(Root root, const QString& path);
// Creates the key and every key above it that is missing; true when it exists
// afterwards. False for a path with an empty part, or when the store cannot
// be written.
bool createKey(Root root, const QString& path);
// Deletes the key with its values. False when it does not exist, holds keys
// of its own, is the root key, or the store cannot be written.
bool deleteKey(Root root, const QString& path);

// The value; none when the key or the value does not exist.
std::optional<Value> value(Root root, const QString& path, const QString& name);
// Writes the value into the existing key, replacing a value of the same name
// (whose spelling stays). False when the key does not exist or the store
// cannot be written.
bool setValue(Root root, const QString& path, const QString& name, const Value& value);
// False when the key or the value does not exist, or the store cannot be
// written.
bool deleteValue(Root root, const QString& path, const QString& name);

// The names of the key's values in the order they were first written, and the
// names of the keys right below it; none when the key does not exist.
std::optional<QStringList> valueNames(Root root, const QString& path);
std::optional<QStringList> subkeyNames(Root root, const QString& path);

} // namespace platform::registry
