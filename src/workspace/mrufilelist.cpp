/*
 * Keeps a most-recently-used list in one-based positions and moves it to and from the registry.
 * The length of m_entries is the maximum, while m_fileCount says how many positions from 1 on are
 * in use. Positions are read and written through at(), which checks against the maximum, so Load
 * has to size the list before it fills it. Errors raised on the way leave the other methods as
 * exceptions, but Save and Load turn a PictureError into false.
 */
#include "workspace/mrufilelist.h"

#include "workspace/pictureerror.h"
#include "workspace/registry.h"

#include <QMetaType>
#include <QVariant>

#include <cmath>
#include <limits>

namespace workspace {

namespace {

// Paths longer than this are shortened in their menu caption.
constexpr qsizetype shownLength = 32;

// A value as a 32-bit whole number, as the program's variants convert:
// nothing is 0, numbers and numeric texts round to the nearest (halves to
// the even one); any other kind is a type mismatch, a number beyond 32 bits
// an overflow.
std::int32_t wholeNumber(const QVariant& value) {
    if (!value.isValid())
        return 0;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Double:
        number = value.toDouble();
        break;
    case QMetaType::QString: {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            raiseRuntimeError(Err::TypeMismatch, mruFileListClass);
        break;
    }
    default:
        raiseRuntimeError(Err::TypeMismatch, mruFileListClass);
    }
    // Rounding comes before the range check, so 2147483647.4 still fits and 2147483647.5
    // overflows. The negated condition also catches NaN, which fails both comparisons.
    number = std::nearbyint(number);
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()))
        raiseRuntimeError(Err::Overflow, mruFileListClass);
    return std::int32_t(number);
}

QString fileValueName(std::int32_t n) {
    return QStringLiteral("File") + QString::number(n);
}

} // namespace

QString& cMRUFileList::at(std::int32_t iIndex) {
    if (iIndex < 1 || iIndex > MaxFileCount())
        raiseRuntimeError(Err::SubscriptOutOfRange, mruFileListClass);
    return m_entries[iIndex - 1];
}

const QString& cMRUFileList::at(std::int32_t iIndex) const {
    if (iIndex < 1 || iIndex > MaxFileCount())
        raiseRuntimeError(Err::SubscriptOutOfRange, mruFileListClass);
    return m_entries[iIndex - 1];
}

void cMRUFileList::setMaxFileCount(std::int32_t lMax) {
    if (lMax < 1)
        raiseRuntimeError(Err::SubscriptOutOfRange, mruFileListClass);
    // Positions gained by growing hold empty strings, which FileExists reports as false.
    m_entries.resize(lMax);
}

QString cMRUFileList::file(std::int32_t iIndex) const {
    return at(iIndex);
}

bool cMRUFileList::FileExists(std::int32_t iIndex) const {
    return !at(iIndex).isEmpty();
}

QString cMRUFileList::MenuCaption(std::int32_t iIndex) const {
    const QString& entry = at(iIndex);
    QString shown = entry;
    if (entry.size() > shownLength) {
        // From the right: the leftmost "\" that at most 32 characters follow
        // starts the shown end; without one, the leftmost "\" of all.
        qsizetype remembered = -1;
        // With 40 characters and "\" at 2, 10 and 20, the walk remembers 20, then 10 (29
        // characters follow). At 2, 37 follow, so the caption becomes "..." and the text from 10
        // on. The text changes only at a "\" with more than 32 characters after it.
        for (qsizetype p = entry.size() - 1; p >= 0; --p) {
            if (entry[p] != QLatin1Char('\\'))
                continue;
            if (entry.size() - 1 - p <= shownLength)
                remembered = p;
            else
                shown = QStringLiteral("...") + entry.mid(remembered >= 0 ? remembered : p);
        }
    }
    return QLatin1Char('&') + QString::number(iIndex) + QStringLiteral(")  ") + shown;
}

void cMRUFileList::AddFile(const QString& sfileName) {
    const QString upper = sfileName.toUpper();
    std::int32_t position = 0;
    for (std::int32_t i = 1; i <= m_fileCount && position == 0; ++i)
        if (at(i).toUpper() == upper)
            position = i;
    // A new path takes the next free position, or the last one when the list is full, whose entry
    // the shift then overwrites.
    if (position == 0) {
        if (m_fileCount < MaxFileCount())
            ++m_fileCount;
        position = m_fileCount;
    }
    // Runs downwards so that each entry is copied before it is overwritten. With A, B, C and
    // position 3, B goes to 3 and A to 2, which frees 1; entries behind the position stay put.
    for (std::int32_t k = position - 1; k >= 1; --k)
        at(k + 1) = at(k);
    at(1) = sfileName;
}

bool cMRUFileList::Save(cRegistry& cR) const {
    try {
        cR.setValueKey(QStringLiteral("MaxCount"));
        cR.setValueType(cRegistry::REG_DWORD);
        cR.setValue(MaxFileCount());
        // Count is written under the REG_DWORD type set for MaxCount above.
        cR.setValueKey(QStringLiteral("Count"));
        cR.setValue(m_fileCount);
        // Values numbered above Count are not deleted here; Load ignores them because it stops at
        // Count.
        for (std::int32_t n = 1; n <= m_fileCount; ++n) {
            cR.setValueKey(fileValueName(n));
            cR.setValueType(cRegistry::REG_SZ);
            cR.setValue(at(n));
        }
        return true;
    } catch (const PictureError&) {
        return false;
    }
}

bool cMRUFileList::Load(cRegistry& cR) {
    try {
        cR.setValueKey(QStringLiteral("MaxCount"));
        // Nothing stored yet counts as success and leaves the list as it was.
        if (!cR.KeyExists())
            return true;
        cR.setValueType(cRegistry::REG_DWORD);
        // A stored maximum below 1 raises here, so Load returns false before it touches the
        // entries.
        setMaxFileCount(wholeNumber(cR.Value()));
        if (MaxFileCount() > 0) {
            cR.setValueKey(QStringLiteral("Count"));
            cR.setValueType(cRegistry::REG_DWORD);
            m_fileCount = wholeNumber(cR.Value());
            for (std::int32_t n = 1; n <= m_fileCount; ++n) {
                cR.setValueKey(fileValueName(n));
                cR.setValueType(cRegistry::REG_SZ);
                at(n) = cR.Value().toString();
            }
        }
        return true;
    } catch (const PictureError&) {
        return false;
    }
}

} // namespace workspace
