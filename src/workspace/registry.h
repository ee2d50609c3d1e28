#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace workspace {

// One value of the registry at a time: the caller sets the root key
// (ClassKey), the key path below it (SectionKey), the value name (ValueKey)
// and, for writing, the data type (ValueType), then reads or writes Value.
// Texts go through code page 1252 on the way in and out. The class holds no
// open key between calls; failures raise PictureError with the source
// "Vadud.cRegistry".
class cRegistry {
public:
    enum ERegistryClassConstants : std::int32_t {
        HKEY_CLASSES_ROOT = std::int32_t(0x80000000u),
        HKEY_CURRENT_USER = std::int32_t(0x80000001u),
        HKEY_LOCAL_MACHINE = std::int32_t(0x80000002u),
        HKEY_USERS = std::int32_t(0x80000003u),
    };
    enum ERegistryValueTypes : std::int32_t {
        REG_SZ = 1,
        REG_EXPAND_SZ = 2,
        REG_BINARY = 3,
        REG_DWORD = 4,
        REG_DWORD_BIG_ENDIAN = 5,
        REG_MULTI_SZ = 7,
    };
    // The class's error numbers.
    static constexpr std::int32_t ErrKey = 26001;
    static constexpr std::int32_t ErrValueRefused = std::int32_t(0x800469A9u);
    static constexpr std::int32_t ErrEnumeration = std::int32_t(0x800469AAu);

    // Whether the key SectionKey exists (not the value ValueKey).
    bool KeyExists() const;
    // Creates the key (with the keys above it) or finds it there.
    bool CreateKey();
    // Deletes the key; one that holds keys of its own is refused.
    bool DeleteKey();
    bool DeleteValue();

    // The value ValueKey, in the type it is stored in, which ValueType then
    // holds: a text for REG_SZ, REG_EXPAND_SZ (with its %NAME% references
    // expanded) and REG_MULTI_SZ (parts separated by zero characters, ending
    // with one), a 32-bit number for the two number types, the bytes with one
    // extra 0 for every other type. A missing key or value gives Default and
    // leaves ValueType alone.
    QVariant Value();
    // Writes vValue as ValueType says, creating the key when it is missing: a
    // text with a "%" and another at least two places later as
    // REG_EXPAND_SZ, otherwise REG_SZ, for either text type; a QByteArray for
    // REG_BINARY; a 16- or 32-bit whole number as REG_DWORD for either number
    // type (anything else writes nothing for them).
    void setValue(const QVariant& vValue);

    // The value names, or the names of the keys right below SectionKey; a
    // missing key has none. Always true.
    bool EnumerateValues(QStringList& sKeyNames, std::int32_t& iKeyCount) const;
    bool EnumerateSections(QStringList& sSect, std::int32_t& iSectCount) const;

    // Registers the extension sAssociation and the class sClassName for the
    // program sExePath, in this registry only (it never changes the
    // desktop's file associations); ClassKey becomes HKEY_CLASSES_ROOT, the
    // values are written with ValueType as it stands.
    void CreateEXEAssociation(const QString& sExePath, const QString& sClassName,
                              const QString& sClassDescription, const QString& sAssociation,
                              std::int32_t lDefaultIconIndex = -1);

    std::int32_t ValueType() const { return m_valueType; }
    void setValueType(std::int32_t eValueType) { m_valueType = eValueType; }
    std::int32_t ClassKey() const { return m_classKey; }
    void setClassKey(std::int32_t eKey) { m_classKey = eKey; }
    QString SectionKey() const { return m_sectionKey; }
    void setSectionKey(const QString& sSectionKey) { m_sectionKey = sSectionKey; }
    QString ValueKey() const { return m_valueKey; }
    void setValueKey(const QString& sValueKey) { m_valueKey = sValueKey; }
    QVariant Default() const { return m_default; }
    void setDefault(const QVariant& vDefault) { m_default = vDefault; }

private:
    static std::uint32_t SwapDwordBytes(std::uint32_t value);
    static QString ExpandEnvironmentText(const QString& text);
    [[noreturn]] void raiseKeyError(const QString& description) const;
    QString valueDescription(const QVariant& vValue) const;

    std::int32_t m_classKey = 0;
    QString m_sectionKey;
    QString m_valueKey;
    QVariant m_default;
    std::int32_t m_valueType = 0;
};

} // namespace workspace
