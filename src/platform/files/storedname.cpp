#include "files/storedname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <dirent.h>

namespace platform::files {
namespace {

QString joined(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// Whether anything is there, a symbolic link that leads nowhere included.
bool entryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The entry of folder that is name without regard to case: name itself when
// it exists, else the first such entry in name order; "" when there is none.
// The folder is read once, unsorted, and nothing of it is looked at more
// closely: the export and the import look up a missing target this way for
// every file they copy into a folder of hundreds.
QString entryIgnoringCase(const QString& folder, const QString& name) {
    if (entryExists(joined(folder, name)))
        return name;
    QString first;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return first;
    while (const struct dirent* e = ::readdir(dir)) {
        const QString entry = QFile::decodeName(e->d_name);
        // Case folding maps one code unit to one: other lengths never match.
        if (entry.size() != name.size() || entry == QLatin1String(".") ||
            entry == QLatin1String("..") || entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (first.isNull() || entry.compare(first) < 0)
            first = entry;
    }
    ::closedir(dir);
    return first;
}

// The canonical form of path, which need not exist: that of its deepest
// existing level with the rest appended. "" when that level is a symbolic
// link that leads nowhere.
QString canonicalOf(const QString& path) {
    QString existing = path;
    QString rest;
    while (!entryExists(existing)) {
        const QFileInfo info(existing);
        rest.prepend(QLatin1Char('/') + info.fileName());
        existing = info.path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    return canonical == QLatin1String("/") ? rest : canonical + rest;
}

bool liesWithin(const QString& canonicalPath, const QString& canonicalFolder) {
    if (canonicalFolder == QLatin1String("/"))
        return canonicalPath.startsWith(QLatin1Char('/'));
    return canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

QString nativePath(const QString& stored, const QString& folder) {
    QString path = stored;
    path.replace(FolderMark, folder + QLatin1Char('\\'), Qt::CaseSensitive);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString pathIgnoringCase(const QString& path) {
    // Only a native absolute path is looked up: a name that kept a Windows
    // drive ("C:/...") names nothing on this system.
    if (!path.startsWith(QLatin1Char('/')) || entryExists(path))
        return path;
    const QStringList levels = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Most names that need this differ only in the file's own spelling, so
    // the search starts where the path stops existing, not at the root.
    qsizetype known = levels.size() - 1;
    while (known > 0 && !entryExists(QLatin1Char('/') + levels.first(known).join(QLatin1Char('/'))))
        --known;
    QString found = QLatin1Char('/') + levels.first(known).join(QLatin1Char('/'));
    for (qsizetype i = known; i < levels.size(); ++i) {
        const QString entry = entryIgnoringCase(found, levels[i]);
        if (entry.isEmpty())
            return path;
        found = joined(found, entry);
    }
    return found;
}

QString resolveStoredName(const QString& stored, const QString& folder) {
    return pathIgnoringCase(nativePath(stored, folder));
}

namespace {

// The levels of a stored name below the mark, or the problem of its form.
NameProblem storedLevels(const QString& stored, QStringList& levels) {
    if (!stored.startsWith(FolderMark))
        return NameProblem::NoFolderMark;
    // Split by hand: check 1 asks this of every record of an album.
    levels.clear();
    const QStringView rest = QStringView(stored).mid(FolderMark.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && rest[i] != QLatin1Char('\\') && rest[i] != QLatin1Char('/'))
            continue;
        if (i > start)
            levels.append(rest.mid(start, i - start).toString());
        start = i + 1;
    }
    for (const QString& level : std::as_const(levels)) {
        if (level == QLatin1String(".."))
            return NameProblem::ParentFolder;
        if (level.contains(QLatin1Char(':')))
            return NameProblem::Drive;
        if (level.contains(QChar(0)))
            return NameProblem::BadCharacter;
    }
    levels.removeAll(QStringLiteral("."));
    if (levels.isEmpty())
        return NameProblem::NoFileName;
    return NameProblem::None;
}

} // namespace

NameProblem storedNameForm(const QString& stored) {
    QStringList levels;
    return storedLevels(stored, levels);
}

CheckedName checkOutsideName(const QString& stored, const QString& folder) {
    QStringList levels;
    if (const NameProblem form = storedLevels(stored, levels); form != NameProblem::None)
        return {form, {}};

    const QFileInfo folderInfo(folder);
    const QString canonicalFolder = folderInfo.canonicalFilePath();
    if (canonicalFolder.isEmpty() || !folderInfo.isDir())
        return {NameProblem::FolderMissing, {}};
    const QString path = pathIgnoringCase(
        joined(QDir::cleanPath(folderInfo.absoluteFilePath()), levels.join(QLatin1Char('/'))));
    if (!liesWithin(canonicalOf(path), canonicalFolder))
        return {NameProblem::Outside, {}};
    return {NameProblem::None, path};
}

} // namespace platform::files
