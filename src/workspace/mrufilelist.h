#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace workspace {

class cRegistry;

// Recently used file paths, newest first, up to a settable number of
// positions (1 to MaxFileCount), kept in the registry key that a cRegistry
// names: MaxCount and Count as REG_DWORD, File1 to File<Count> as texts.
// A position outside 1 to MaxFileCount raises the subscript error (source
// "Vadud.cMRUFileList").
class cMRUFileList {
public:
    std::int32_t MaxFileCount() const { return std::int32_t(m_entries.size()); }
    // Resizes the list, keeping the entries that still fit; FileCount stays.
    // A size below 1 is refused with the subscript error.
    void setMaxFileCount(std::int32_t lMax);
    std::int32_t FileCount() const { return m_fileCount; }

    QString file(std::int32_t iIndex) const;
    bool FileExists(std::int32_t iIndex) const;
    // "&<position>)  " and the entry, a long one shortened to "..." and its
    // end from a "\" on.
    QString MenuCaption(std::int32_t iIndex) const;
    // Puts the path at position 1; the same path in other letter case moves
    // up from where it was, a new one on a full list pushes the last out.
    void AddFile(const QString& sfileName);

    // Write and read the list through cR (whose ClassKey and SectionKey the
    // caller set; its ValueKey and ValueType change). False after any error,
    // with what was written or read until then kept.
    bool Save(cRegistry& cR) const;
    bool Load(cRegistry& cR);

private:
    QString& at(std::int32_t iIndex);
    const QString& at(std::int32_t iIndex) const;

    QStringList m_entries;
    std::int32_t m_fileCount = 0;
};

} // namespace workspace
