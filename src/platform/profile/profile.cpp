#include "profile.h"

#include "codepage/cp1252.h"
#include "files/ownfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace platform {
namespace {

// A settings file holds a few lines; anything larger is read only this far
// and never rewritten, so that a rewrite cannot cut it short.
constexpr qint64 kLargestProfile = 64 * 1024 * 1024;

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start).toString();
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::optional<QString> fromUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString fromCp1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = cp1252::toUnicode(static_cast<unsigned char>(bytes[i]));
    return text;
}

std::optional<QByteArray> toCp1252(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = cp1252::fromUnicode(text[i]);
        if (byte < 0)
            return std::nullopt;
        bytes[i] = char(byte);
    }
    return bytes;
}

// Files made on Windows are in code page 1252; a file that is valid UTF-8
// (a UTF-8 file written by hand, or by us for text 1252 cannot hold) is read
// as UTF-8. Text in 1252 that is also valid UTF-8 needs an unlikely pair
// like "\xC3\xA9" and is written as UTF-8 (see encode).
struct ProfileText {
    QStringList lines;
    bool utf8 = false;
    bool bom = false;
};

ProfileText decode(QByteArrayView bytes) {
    ProfileText profile;
    QString text;
    const bool bom = bytes.startsWith(kUtf8Bom);
    if (const auto utf8 = fromUtf8(bom ? bytes.sliced(3) : bytes)) {
        text = *utf8;
        profile.bom = bom;
        profile.utf8 = bom || !isAscii(bytes);
    } else {
        text = fromCp1252(bytes);
    }
    profile.lines = text.split(QLatin1Char('\n'));
    for (QString& line : profile.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!profile.lines.isEmpty() && profile.lines.last().isEmpty())
        profile.lines.removeLast(); // the final line break
    return profile;
}

// The file's bytes in the encoding it had, so that other programs read it as
// before; in UTF-8 once it holds text that code page 1252 cannot, or that
// would read back as UTF-8 in 1252.
QByteArray encode(const ProfileText& profile) {
    QString text;
    for (const QString& line : profile.lines)
        text += line + QLatin1String("\r\n");
    if (!profile.utf8) {
        if (const auto bytes = toCp1252(text); bytes && (isAscii(*bytes) || !fromUtf8(*bytes)))
            return *bytes;
    }
    return (profile.bom ? QByteArray(kUtf8Bom) : QByteArray()) + text.toUtf8();
}

std::optional<ProfileText> readProfile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // As much as the file holds, up to the cap: read(n) makes room for n bytes
    // first, and a settings file holds a few hundred.
    return decode(file.read(qMin(file.size(), kLargestProfile)));
}

// The section name of a "[name]" line.
std::optional<QString> sectionOf(const QString& line) {
    const QString trimmed = trimBlanks(line);
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimBlanks(QStringView(trimmed).mid(1, close - 1));
}

struct Entry {
    QString key;
    QString value;
};

std::optional<Entry> entryOf(const QString& line) {
    const QString trimmed = trimBlanks(line);
    if (trimmed.startsWith(QLatin1Char(';')))
        return std::nullopt;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return Entry{trimBlanks(QStringView(line).left(eq)), trimBlanks(QStringView(line).mid(eq + 1))};
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

std::optional<QString> lookUp(const QStringList& lines, const QString& section,
                              const QString& key) {
    bool inSection = false;
    for (const QString& line : lines) {
        if (const auto name = sectionOf(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto entry = entryOf(line); entry && sameName(entry->key, key))
            return unquoted(entry->value);
    }
    return std::nullopt;
}

bool holdsLineBreak(QStringView text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
           text.contains(QChar(0));
}

// A section or key name that reads back as itself.
bool storableName(const QString& name, QStringView forbidden) {
    if (name.isEmpty() || holdsLineBreak(name) || !name.isValidUtf16() || trimBlanks(name) != name)
        return false;
    for (const QChar c : forbidden)
        if (name.contains(c))
            return false;
    return true;
}

// The value as it is written after "key=": blanks around a value and one pair
// of matching quotes are dropped when it is read, so such a value is put in
// quotes that the reader takes off again.
QString storedForm(const QString& value) {
    if (value.isEmpty())
        return value;
    const QChar first = value.front(), last = value.back();
    const bool quoteLike = first == QLatin1Char('"') || first == QLatin1Char('\'');
    if (isBlank(first) || isBlank(last) || (value.size() >= 2 && quoteLike && last == first))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

} // namespace

bool profileValueStorable(const QString& value) {
    return !holdsLineBreak(value) && value.isValidUtf16();
}

int getPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& buffer, int size, const QString& path) {
    QString value;
    const auto profile = readProfile(path);
    const auto found = profile ? lookUp(profile->lines, section, key) : std::nullopt;
    if (found) {
        value = *found;
    } else {
        value = defaultValue;
        while (value.endsWith(QLatin1Char(' ')))
            value.chop(1);
    }
    if (size <= 0) {
        buffer.clear();
        return 0;
    }
    buffer = value.left(size - 1);
    return int(buffer.size());
}

bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path) {
    if (!storableName(section, u"[]") || !storableName(key, u"=[;") || !profileValueStorable(value))
        return false;
    // Never through a link planted under the file's name, never a FIFO.
    if (!files::absentOrRegularFile(path))
        return false;
    ProfileText profile;
    if (const QFileInfo info(path); info.exists()) {
        if (!info.isWritable() || info.size() > kLargestProfile)
            return false;
        const auto existing = readProfile(path);
        if (!existing)
            return false;
        profile = *existing;
    }
    QStringList& lines = profile.lines;

    const QString entryLine = key + QLatin1Char('=') + storedForm(value);
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1; // after the last entry line of the section
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        if (const auto name = sectionOf(lines[i])) {
            if (sectionStart >= 0)
                break; // the next section begins
            if (sameName(*name, section)) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (!trimBlanks(lines[i]).isEmpty())
            insertAt = i + 1;
        if (const auto entry = entryOf(lines[i]); entry && sameName(entry->key, key)) {
            lines[i] = entryLine;
            written = true;
        }
    }
    if (!written) {
        if (sectionStart >= 0) {
            lines.insert(insertAt, entryLine);
        } else {
            lines << QLatin1Char('[') + section + QLatin1Char(']') << entryLine;
        }
    }

    return files::writeOwnFile(path, encode(profile)).first == files::OwnFileStatus::Ok;
}

} // namespace platform
