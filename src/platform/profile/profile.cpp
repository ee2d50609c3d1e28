#include "profile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace platform {
namespace {

constexpr qint64 kLargestProfile = 64 * 1024 * 1024;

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

std::optional<QStringList> readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(kLargestProfile);
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line break
    return lines;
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

} // namespace

int getPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& buffer, int size, const QString& path) {
    QString value;
    const auto lines = readLines(path);
    const auto found = lines ? lookUp(*lines, section, key) : std::nullopt;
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
    QStringList lines;
    if (QFileInfo::exists(path)) {
        if (!QFileInfo(path).isWritable())
            return false;
        const auto existing = readLines(path);
        if (!existing)
            return false;
        lines = *existing;
    }

    const QString entryLine = key + QLatin1Char('=') + value;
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

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace platform
