/*
 * Converts the keys and values of one root key to an indented JSON document and back, and finds,
 * adds and removes keys in the list held in memory. Reading runs from readHive through decodeHive
 * to valueFromJson, writing from writeHive through encodeHive to valueToJson. A value is stored in
 * readable form only when that form decodes to the same bytes, otherwise as hex, so its data
 * survives the round trip. No lock is taken here: change() in registry.cpp holds one across its
 * read, edit and write.
 */
#include "registry/hive.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cctype>

namespace platform::registry {

namespace {

// decodeHive compares this string exactly, so changing it makes every existing file unreadable.
const QString formatName = QStringLiteral("vadud registry 1");

// The index is the type number, so the order must follow the constants in Type.
constexpr std::array<const char*, 8> typeNames = {
    "REG_NONE", "REG_SZ",      "REG_EXPAND_SZ", "REG_BINARY", "REG_DWORD", "REG_DWORD_BIG_ENDIAN",
    "REG_LINK", "REG_MULTI_SZ"};

QString folded(const QString& text) {
    return text.toCaseFolded();
}

bool samePath(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Types from 8 up have no name here and are written as numbers; a double holds every quint32
// exactly.
QJsonValue typeToJson(quint32 type) {
    if (type < typeNames.size())
        return QString::fromLatin1(typeNames[type]);
    return double(type);
}

std::optional<quint32> typeFromJson(const QJsonValue& json) {
    if (json.isString()) {
        for (quint32 t = 0; t < typeNames.size(); ++t)
            if (json.toString() == QLatin1String(typeNames[t]))
                return t;
        return std::nullopt;
    }
    // Anything but a number, a missing type included, becomes -1 and is refused. The range is
    // tested before the cast, which is undefined for a double outside it; the comparison after the
    // cast refuses fractions (1.5 becomes 1).
    const double number = json.toDouble(-1);
    if (number < 0 || number > 0xFFFFFFFFu || number != double(quint32(number)))
        return std::nullopt;
    return quint32(number);
}

// The caller must pass at least four bytes. 01 02 00 00 gives 513 lowest byte first and 0x01020000
// highest first. Without the uchar cast, a byte from 0x80 up could be sign-extended and set the
// higher bits too.
quint32 dwordOf(const QByteArray& bytes, bool bigEndian) {
    quint32 number = 0;
    for (int i = 0; i < 4; ++i)
        number |= quint32(uchar(bytes[bigEndian ? 3 - i : i])) << (8 * i);
    return number;
}

// The readable form of a value's data ("value"), decoded back into bytes;
// none when the JSON does not fit the type.
std::optional<QByteArray> readableToData(quint32 type, const QJsonValue& json) {
    switch (type) {
    case Type::Sz:
    case Type::ExpandSz:
    case Type::Link:
        if (!json.isString())
            return std::nullopt;
        return textValue(json.toString(), type).data;
    // A zero ends each string and one more ends the list: ["a","b"] becomes 61 00 62 00 00, and an
    // empty array a single 00.
    case Type::MultiSz: {
        if (!json.isArray())
            return std::nullopt;
        QByteArray data;
        for (const QJsonValue& part : json.toArray()) {
            if (!part.isString())
                return std::nullopt;
            data += codePageBytes(part.toString()) + '\0';
        }
        return data + '\0';
    }
    case Type::Dword:
    case Type::DwordBigEndian: {
        const double number = json.toDouble(-1);
        if (number < 0 || number > 0xFFFFFFFFu || number != double(quint32(number)))
            return std::nullopt;
        return dwordBytes(quint32(number), type == Type::DwordBigEndian);
    }
    default:
        return std::nullopt;
    }
}

// The readable form of the data when it gives back exactly these bytes; a
// text without its terminating zero, or with a zero inside, stays bytes.
std::optional<QJsonValue> dataToReadable(const Value& value) {
    const QByteArray& data = value.data;
    QJsonValue readable;
    switch (value.type) {
    case Type::Sz:
    case Type::ExpandSz:
    case Type::Link:
        if (!data.endsWith('\0'))
            return std::nullopt;
        readable = textOf(data.chopped(1));
        break;
    case Type::MultiSz: {
        if (!data.endsWith('\0'))
            return std::nullopt;
        QJsonArray parts;
        // Undoes the list's layout: 61 00 62 00 00 loses the list's zero, then the last string's,
        // and 61 00 62 splits into "a" and "b". A lone 00 leaves an empty body and so an empty
        // array, whereas 00 00 is a list of one empty string.
        const QByteArray body = data.chopped(1);
        if (!body.isEmpty()) {
            if (!body.endsWith('\0'))
                return std::nullopt;
            for (const QByteArray& part : body.chopped(1).split('\0'))
                parts.append(textOf(part));
        }
        readable = parts;
        break;
    }
    case Type::Dword:
    case Type::DwordBigEndian:
        if (data.size() != 4)
            return std::nullopt;
        readable = double(dwordOf(data, value.type == Type::DwordBigEndian));
        break;
    default:
        return std::nullopt;
    }
    // Encoding the result again and comparing is what guarantees exactness: data that would come
    // back different is left to the hex form.
    if (readableToData(value.type, readable) != data)
        return std::nullopt;
    return readable;
}

QJsonObject valueToJson(const NamedValue& named) {
    QJsonObject json;
    json.insert(QStringLiteral("name"), named.name);
    json.insert(QStringLiteral("type"), typeToJson(named.value.type));
    // One of "value" and "hex" is written, not both; data without bytes becomes an empty hex
    // string.
    if (const auto readable = dataToReadable(named.value))
        json.insert(QStringLiteral("value"), *readable);
    else
        json.insert(QStringLiteral("hex"), QString::fromLatin1(named.value.data.toHex()));
    return json;
}

std::optional<NamedValue> valueFromJson(const QJsonValue& entry) {
    if (!entry.isObject())
        return std::nullopt;
    const QJsonObject json = entry.toObject();
    const QJsonValue name = json.value(QStringLiteral("name"));
    const auto type = typeFromJson(json.value(QStringLiteral("type")));
    if (!name.isString() || !type)
        return std::nullopt;
    NamedValue named{name.toString(), {*type, {}}};
    // "hex" is looked for first and wins over "value", whatever the type.
    if (json.contains(QStringLiteral("hex"))) {
        const QByteArray hex = json.value(QStringLiteral("hex")).toString().toLatin1();
        // fromHex passes over anything that is no hex digit: check first.
        if (hex.size() % 2 != 0 ||
            !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(uchar(c)); }))
            return std::nullopt;
        named.value.data = QByteArray::fromHex(hex);
        return named;
    }
    const auto data = readableToData(*type, json.value(QStringLiteral("value")));
    if (!data)
        return std::nullopt;
    named.value.data = *data;
    return named;
}

} // namespace

// The inverse of dwordOf: 513 gives 01 02 00 00, or 00 00 02 01 with bigEndian.
QByteArray dwordBytes(quint32 number, bool bigEndian) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[bigEndian ? 3 - i : i] = char((number >> (8 * i)) & 0xFF);
    return bytes;
}

// The pointer leads into the list, so adding or removing values can invalidate it.
NamedValue* RegistryKey::find(const QString& name) {
    for (NamedValue& v : values)
        if (samePath(v.name, name))
            return &v;
    return nullptr;
}

RegistryKey* Hive::find(const QString& path) {
    for (RegistryKey& key : keys)
        if (samePath(key.path, path))
            return &key;
    return nullptr;
}

// Walks down from the top: for "A", "B" it finds or adds "A", then "A\B". With no parts it yields
// the root entry, which is otherwise not added. Keys already there keep their spelling, while a
// new path takes the spelling of the parts given. The reference holds only until the key list next
// changes.
RegistryKey& Hive::ensure(const QStringList& parts) {
    QString path;
    RegistryKey* key = find(path);
    if (parts.isEmpty() && !key) {
        keys.append(RegistryKey{});
        key = &keys.last();
    }
    for (const QString& part : parts) {
        path = path.isEmpty() ? part : path + QLatin1Char('\\') + part;
        key = find(path);
        if (!key) {
            keys.append(RegistryKey{path, {}});
            key = &keys.last();
        }
    }
    return *key;
}

bool Hive::remove(const QString& path) {
    // Removing a key that has children would leave them without the parent entry that every key is
    // meant to have.
    if (path.isEmpty() || !children(path).isEmpty())
        return false;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (samePath(keys[i].path, path)) {
            keys.removeAt(i);
            return true;
        }
    return false;
}

QStringList Hive::children(const QString& path) const {
    // The trailing backslash keeps "AB" from counting as a child of "A". For "A", the key "A\B"
    // leaves "B" and is listed; "A\B\C" leaves "B\C", which still has a separator, and is skipped.
    const QString prefix = path.isEmpty() ? QString() : folded(path) + QLatin1Char('\\');
    QStringList names;
    for (const RegistryKey& key : keys) {
        // The root entry would otherwise match the empty prefix and be listed as its own child.
        if (key.path.isEmpty())
            continue;
        const QString f = folded(key.path);
        if (f.startsWith(prefix) && !f.mid(prefix.size()).contains(QLatin1Char('\\')))
            names << key.path.mid(prefix.size());
    }
    return names;
}

std::optional<QStringList> partsOf(const QString& path) {
    // Splitting an empty string gives one empty part, which the loop would refuse.
    if (path.isEmpty())
        return QStringList();
    const QStringList parts = path.split(QLatin1Char('\\'));
    for (const QString& part : parts)
        if (part.isEmpty())
            return std::nullopt;
    return parts;
}

QByteArray encodeHive(const QString& rootName, const Hive& hive) {
    QJsonObject keys;
    for (const RegistryKey& key : hive.keys) {
        // An array keeps the values in order, which valueNames relies on; the keys go into a JSON
        // object, which sorts them by path.
        QJsonArray values;
        for (const NamedValue& v : key.values)
            values.append(valueToJson(v));
        keys.insert(key.path, values);
    }
    QJsonObject document;
    document.insert(QStringLiteral("format"), formatName);
    document.insert(QStringLiteral("root"), rootName);
    document.insert(QStringLiteral("keys"), keys);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

std::optional<Hive> decodeHive(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();
    if (top.value(QStringLiteral("format")).toString() != formatName ||
        !top.value(QStringLiteral("keys")).isObject())
        return std::nullopt;
    Hive hive;
    const QJsonObject keys = top.value(QStringLiteral("keys")).toObject();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const auto parts = partsOf(it.key());
        if (!parts || !it.value().isArray())
            return std::nullopt;
        // ensure adds missing parents, so the order of the keys in the file does not matter, and
        // paths that differ only in case merge into one key.
        RegistryKey& key = hive.ensure(*parts);
        for (const QJsonValue& entry : it.value().toArray()) {
            const auto named = valueFromJson(entry);
            if (!named)
                return std::nullopt;
            // Of two values with the same name, the later one's type and data win and the first
            // one's spelling stays.
            if (NamedValue* same = key.find(named->name))
                same->value = named->value;
            else
                key.values.append(*named);
        }
    }
    return hive;
}

std::optional<Hive> readHive(const QString& file) {
    QFile f(file);
    // Must stay apart from a failed open: an empty hive lets change() create the file, while none
    // stops it from overwriting one it could not read.
    if (!f.exists())
        return Hive{};
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeHive(f.readAll());
}

bool writeHive(const QString& file, const QString& rootName, const Hive& hive) {
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = encodeHive(rootName, hive);
    // Returning before commit discards the temporary file, so the old file stays as it was.
    if (f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

} // namespace platform::registry
