/*
 * Reads, writes, lists and deletes registry values and keys through the platform layer, using the
 * root, section and value name the object holds. Each operation first turns the class key into a
 * root; the queries treat an unknown root like a missing key, the changing calls raise an error.
 * Value and setValue share m_valueType: a read overwrites it with the stored type, and a write is
 * steered by it, so a read between setValueType and setValue can change how the value is written.
 * CreateEXEAssociation is built on setValue and overwrites the object's root, section and value
 * name.
 */
#include "workspace/registry.h"

#include "registry/registry.h"
#include "workspace/pictureerror.h"

#include <QMetaType>

#include <optional>

namespace workspace {

namespace registry = platform::registry;

namespace {

// The description an error raised without one of its own carries.
const QString noDescription = QStringLiteral("Application-defined or object-defined error");

// The cast brings a negative class key back to its unsigned form: HKEY_CURRENT_USER, negative as a
// 32-bit signed number, becomes 0x80000001 again.
std::optional<registry::Root> rootOf(std::int32_t classKey) {
    return registry::rootOf(std::uint32_t(classKey));
}

// Fewer than four bytes count as if filled up with zeros, and bytes after the fourth are ignored:
// 34 12 gives 0x1234, no bytes give 0.
std::uint32_t littleEndian(const QByteArray& data) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4 && i < data.size(); ++i)
        value |= std::uint32_t(uchar(data[i])) << (8 * i);
    return value;
}

// A text is stored for expansion when it holds a "%" and another one with at
// least one character between them.
bool looksExpandable(const QString& text) {
    // The search resumes two places on, so "%%" and "100%" are plain texts while "%A%" is
    // expandable.
    const qsizetype first = text.indexOf(QLatin1Char('%'));
    return first >= 0 && text.indexOf(QLatin1Char('%'), first + 2) >= 0;
}

// The type must match exactly: a text of digits, a bool or a 64-bit number is refused even if it
// would convert.
bool isWholeNumber16Or32(const QVariant& value) {
    const int type = value.typeId();
    return type == QMetaType::Short || type == QMetaType::Int;
}

} // namespace

void cRegistry::raiseKeyError(const QString& description) const {
    raiseError(ErrKey, description, registryClass);
}

QString cRegistry::valueDescription(const QVariant& vValue) const {
    // The class key appears as a signed decimal, so HKEY_CLASSES_ROOT shows as -2147483648.
    return QStringLiteral("Failed to set registry value Key: '") + QString::number(m_classKey) +
           QStringLiteral("',Section: '") + m_sectionKey + QStringLiteral("',Key: '") + m_valueKey +
           QStringLiteral("' to value: '") + vValue.toString() + QLatin1Char('\'');
}

bool cRegistry::KeyExists() const {
    const auto root = rootOf(m_classKey);
    return root && registry::keyExists(*root, m_sectionKey);
}

bool cRegistry::CreateKey() {
    const auto root = rootOf(m_classKey);
    if (!root || !registry::createKey(*root, m_sectionKey))
        raiseKeyError(QStringLiteral("Failed to create registry Key: '") + m_sectionKey);
    return true;
}

bool cRegistry::DeleteKey() {
    const auto root = rootOf(m_classKey);
    if (!root || !registry::deleteKey(*root, m_sectionKey))
        raiseKeyError(QStringLiteral("Failed to delete registry Key: '") +
                      QString::number(m_classKey) + QStringLiteral("',Section: '") + m_sectionKey);
    return true;
}

bool cRegistry::DeleteValue() {
    const auto root = rootOf(m_classKey);
    const QString where =
        QString::number(m_classKey) + QStringLiteral("',Section: '") + m_sectionKey;
    // Checking the key first gives a missing key its own message, apart from a value that could
    // not be deleted.
    if (!root || !registry::keyExists(*root, m_sectionKey))
        raiseKeyError(QStringLiteral("Failed to open key '") + where +
                      QStringLiteral("' for delete access"));
    if (!registry::deleteValue(*root, m_sectionKey, m_valueKey))
        raiseKeyError(QStringLiteral("Failed to delete registry Key: '") + where +
                      QStringLiteral("',Key: '") + m_valueKey);
    return true;
}

QVariant cRegistry::Value() {
    const auto root = rootOf(m_classKey);
    const auto stored = root ? registry::value(*root, m_sectionKey, m_valueKey) : std::nullopt;
    if (!stored)
        return m_default;
    // Set before the data is converted, so ValueType tells the stored type even when an empty text
    // raises the error below.
    m_valueType = std::int32_t(stored->type);
    const QByteArray& data = stored->data;
    switch (stored->type) {
    case registry::Type::Sz:
    case registry::Type::ExpandSz:
    case registry::Type::MultiSz: {
        // The text is read into a buffer one shorter than the stored bytes:
        // a text of no bytes at all (not even its terminating zero) has none.
        if (data.isEmpty())
            raiseRuntimeError(Err::InvalidProcedureCall, registryClass);
        // Drops the last byte, normally the terminating zero. For REG_MULTI_SZ, which ends with
        // two zeros, the one closing the last part stays.
        const QString text = registry::textOf(data.chopped(1));
        if (stored->type == registry::Type::ExpandSz)
            return ExpandEnvironmentText(text);
        return text;
    }
    case registry::Type::Dword:
        return std::int32_t(littleEndian(data));
    case registry::Type::DwordBigEndian:
        // The bytes 00 00 00 2A are first read as 0x2A000000; the swap makes that 0x2A, which is
        // 42.
        return std::int32_t(SwapDwordBytes(littleEndian(data)));
    default:
        return QVariant(data + '\0');
    }
}

void cRegistry::setValue(const QVariant& vValue) {
    const auto root = rootOf(m_classKey);
    // The key is created before the value is examined, so a type refused further down, or a number
    // type given something else, still leaves the key behind.
    if (!root || !registry::createKey(*root, m_sectionKey))
        raiseKeyError(valueDescription(vValue));
    std::optional<registry::Value> value;
    switch (m_valueType) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        const QString text = vValue.toString();
        // The text alone picks the type: REG_EXPAND_SZ set by the caller becomes REG_SZ when
        // nothing looks expandable, and the reverse. m_valueType itself is not changed.
        value = registry::textValue(text, looksExpandable(text) ? REG_EXPAND_SZ : REG_SZ);
        break;
    }
    case REG_BINARY:
        if (vValue.typeId() != QMetaType::QByteArray)
            raiseKeyError(noDescription);
        value = registry::Value{REG_BINARY, vValue.toByteArray()};
        break;
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
        // Both number types are written in the platform's byte order.
        if (!isWholeNumber16Or32(vValue))
            return;
        value = registry::dwordValue(std::uint32_t(vValue.toInt()));
        break;
    // REG_MULTI_SZ can be read but not written, and the initial m_valueType of 0 also ends here,
    // so a type has to be set or read before the first write.
    default:
        raiseError(ErrValueRefused, valueDescription(vValue), registryClass);
    }
    // The value is filled at this point, because each case that leaves the switch by break has
    // assigned it.
    if (!registry::setValue(*root, m_sectionKey, m_valueKey, *value))
        raiseError(ErrValueRefused, valueDescription(vValue), registryClass);
}

bool cRegistry::EnumerateValues(QStringList& sKeyNames, std::int32_t& iKeyCount) const {
    const auto root = rootOf(m_classKey);
    // The caller's list is replaced, not extended, and a missing key cannot be told from one
    // without values.
    sKeyNames =
        root ? registry::valueNames(*root, m_sectionKey).value_or(QStringList()) : QStringList();
    iKeyCount = std::int32_t(sKeyNames.size());
    return true;
}

bool cRegistry::EnumerateSections(QStringList& sSect, std::int32_t& iSectCount) const {
    const auto root = rootOf(m_classKey);
    sSect =
        root ? registry::subkeyNames(*root, m_sectionKey).value_or(QStringList()) : QStringList();
    iSectCount = std::int32_t(sSect.size());
    return true;
}

void cRegistry::CreateEXEAssociation(const QString& sExePath, const QString& sClassName,
                                     const QString& sClassDescription, const QString& sAssociation,
                                     std::int32_t lDefaultIconIndex) {
    const QString command = sExePath + QStringLiteral(" \"%1\"");
    const QString extension = QLatin1Char('.') + sAssociation;
    const QString open = QStringLiteral("\\shell\\open\\command");
    m_classKey = HKEY_CLASSES_ROOT;
    // The empty name addresses a key's default value, where the shell looks for class names and
    // commands.
    m_valueKey.clear();
    // Each write moves m_sectionKey, so afterwards it names the last key written. An error in one
    // write stops the rest and leaves the earlier ones in place. ValueType has to be a text type:
    // the number types would create the keys but store nothing.
    const auto write = [this](const QString& section, const QString& text) {
        m_sectionKey = section;
        setValue(text);
    };
    write(extension, sClassName);
    // The command's "%1" holds a single "%", so it is stored as REG_SZ unless the program's path
    // brings another.
    write(extension + open, command);
    write(sClassName, sClassDescription);
    write(sClassName + open, command);
    // A negative index, as by default, writes no icon; index 2 gives the program's path followed
    // by ",2".
    if (lDefaultIconIndex >= 0)
        write(sClassName + QStringLiteral("\\DefaultIcon"),
              sExePath + QLatin1Char(',') + QString::number(lDefaultIconIndex));
}

std::uint32_t cRegistry::SwapDwordBytes(std::uint32_t value) {
    // Reverses the four bytes: 0x12345678 becomes 0x78563412.
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

QString cRegistry::ExpandEnvironmentText(const QString& text) {
    // A reference to a variable that is not set stays as it is written.
    QString expanded;
    // Each round moves i forward, so the loop ends. Inserted values are not scanned again, so a
    // "%" inside one stays literal.
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('%')) {
            expanded += text[i++];
            continue;
        }
        const qsizetype end = text.indexOf(QLatin1Char('%'), i + 1);
        if (end < 0) {
            expanded += text.mid(i);
            break;
        }
        const QString name = text.mid(i + 1, end - i - 1);
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            expanded += qEnvironmentVariable(name.toLocal8Bit().constData());
            i = end + 1;
        } else {
            // The closing "%" may open the next reference.
            expanded += text.mid(i, end - i);
            // In "%A%B%" with only B set, "%A" is copied and the scan resumes at the second "%",
            // so B is still expanded.
            i = end;
        }
    }
    return expanded;
}

} // namespace workspace
