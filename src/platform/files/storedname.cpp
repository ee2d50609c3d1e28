#include "files/storedname.h"

#include "files/systemfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform::files {
namespace {

// OutsideNames::Changes::Soon: how long a reported change may wait.
constexpr qint64 kReportsAtMostEveryMs = 2;

QString joined(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// Whether anything is there, a symbolic link that leads nowhere included.
bool entryExists(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Whether entry is name without regard to case. Case folding maps one code
// unit to one: other lengths never match.
bool sameIgnoringCase(const QString& entry, const QString& name) {
    return entry.size() == name.size() && entry != QLatin1String(".") &&
           entry != QLatin1String("..") && entry.compare(name, Qt::CaseInsensitive) == 0;
}

// The entries of folder, each passed to take; false when it cannot be read.
template <typename Take> bool readFolder(const QString& folder, Take take) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    while (const struct dirent* e = ::readdir(dir))
        take(QFile::decodeName(e->d_name));
    ::closedir(dir);
    return true;
}

// Of the entries that are name without regard to case, the first in name
// order (so the same one is taken every time); "" when there is none.
QString firstIgnoringCase(const QStringList& entries, const QString& name) {
    QString first;
    for (const QString& entry : entries) {
        if (sameIgnoringCase(entry, name) && (first.isNull() || entry.compare(first) < 0))
            first = entry;
    }
    return first;
}

// The entry of folder that is name without regard to case: name itself when
// it exists, else the first such entry in name order; "" when there is none.
// The folder is read once, unsorted, and nothing of it is looked at more
// closely.
QString entryIgnoringCase(const QString& folder, const QString& name) {
    if (entryExists(joined(folder, name)))
        return name;
    QString first;
    readFolder(folder, [&](const QString& entry) {
        if (sameIgnoringCase(entry, name) && (first.isNull() || entry.compare(first) < 0))
            first = entry;
    });
    return first;
}

// The key under which a listing keeps an entry: every code point folded as
// the comparison without regard to case folds it, so that names that compare
// equal share a key.
QString folded(const QString& name) {
    QString key;
    key.reserve(name.size());
    for (const char32_t c : name.toUcs4()) {
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            key.append(QChar(QChar::highSurrogate(f)));
            key.append(QChar(QChar::lowSurrogate(f)));
        } else {
            key.append(QChar(char16_t(f)));
        }
    }
    return key;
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

namespace {

// pathIgnoringCase with each level looked up by lookup(folder, name).
template <typename Lookup> QString pathIgnoringCaseWith(const QString& path, Lookup lookup) {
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
        const QString entry = lookup(found, levels[i]);
        if (entry.isEmpty())
            return path;
        found = joined(found, entry);
    }
    return found;
}

} // namespace

QString pathIgnoringCase(const QString& path) {
    return pathIgnoringCaseWith(path, entryIgnoringCase);
}

QString resolveStoredName(const QString& stored, const QString& folder) {
    return pathIgnoringCase(nativePath(stored, folder));
}

namespace {

// Walks the levels of a stored name below the mark, handing each but "." to
// take, or gives the problem of its form. Split by hand, without copies:
// check 1 asks this of every record of an album.
template <typename Take> NameProblem walkLevels(const QString& stored, Take&& take) {
    if (!stored.startsWith(FolderMark))
        return NameProblem::NoFolderMark;
    const QStringView rest = QStringView(stored).mid(FolderMark.size());
    bool named = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && rest[i] != QLatin1Char('\\') && rest[i] != QLatin1Char('/'))
            continue;
        if (i > start) {
            const QStringView level = rest.mid(start, i - start);
            if (level == QLatin1String(".."))
                return NameProblem::ParentFolder;
            if (level.contains(QLatin1Char(':')))
                return NameProblem::Drive;
            if (level.contains(QChar(0)))
                return NameProblem::BadCharacter;
            if (level != QLatin1String(".")) {
                named = true;
                take(level);
            }
        }
        start = i + 1;
    }
    return named ? NameProblem::None : NameProblem::NoFileName;
}

} // namespace

NameProblem storedNameForm(const QString& stored) {
    return walkLevels(stored, [](QStringView) {});
}

std::optional<FileFacts> CheckedName::facts() const {
    if (!ok())
        return std::nullopt;
    return seen ? fileFacts(*seen) : readFileFacts(path);
}

std::optional<QDate> CheckedName::changeDay() const {
    if (!ok())
        return std::nullopt;
    return seen ? std::optional<QDate>(platform::files::changeDay(*seen)) : readModifiedDay(path);
}

namespace {

// A level as plainBelow takes it: there, and no symbolic link.
bool lookedAt(const char* path, struct stat& st) {
    return ::lstat(path, &st) == 0 && !S_ISLNK(st.st_mode);
}

// lookedAt for the last level of a name whose file is read next: opened
// instead (a link refused by the open itself), so that the file read is the
// one looked at. Not blocking: a pipe or a device opens at once and is let
// go, as is anything but a regular file; a file that cannot be opened (no
// read permission) is looked at as before.
bool openedAt(const char* path, struct stat& st, int& opened) {
    opened = -1;
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOENT || errno == ENOTDIR)
            return false;
        return lookedAt(path, st);
    }
    detail::Fd file(fd);
    if (::fstat(fd, &st) != 0)
        return lookedAt(path, st);
    // Not blocking changes nothing for reading a regular file.
    if (S_ISREG(st.st_mode))
        opened = file.release();
    return true;
}

} // namespace

bool backslashInName(const QString& stored, const QString& folder) {
    if (!stored.startsWith(FolderMark))
        return false;
    const QStringList steps = stored.mid(FolderMark.size()).split(QLatin1Char('\\'));
    // Never through a link: the name is only looked at, as the check that
    // refused it looked.
    const auto look = [](const QString& path, bool& isFolder) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return false;
        isFolder = S_ISDIR(st.st_mode);
        return true;
    };
    QString way = folder;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (steps[i].isEmpty() || steps[i] == QLatin1String("..") || steps[i] == QLatin1String("."))
            return false;
        const QString next = joined(way, steps[i]);
        const bool last = i + 1 == steps.size();
        bool isFolder = false;
        if (look(next, isFolder) && (last || isFolder)) {
            if (last)
                return false;
            way = next;
            continue;
        }
        // The first step that is not there: is it the start of a name
        // that holds backslashes?
        QString name = steps[i];
        for (qsizetype k = i + 1; k < steps.size(); ++k) {
            name += QLatin1Char('\\') + steps[k];
            if (QFile::encodeName(name).size() > NAME_MAX)
                return false;
            if (bool ignored = false; look(joined(way, name), ignored))
                return true;
        }
        return false;
    }
    return false;
}

CheckedName checkOutsideName(const QString& stored, const QString& folder) {
    return OutsideNames(folder).check(stored);
}

OutsideNames::OutsideNames(QString folder, Changes changes)
    : m_folder(std::move(folder)), m_changesSeen(changes) {}
OutsideNames::~OutsideNames() = default;
OutsideNames::OutsideNames(OutsideNames&&) noexcept = default;
OutsideNames& OutsideNames::operator=(OutsideNames&&) noexcept = default;

CheckedName OutsideNames::check(const QString& stored) {
    return checkName(stored, nullptr);
}

CheckedName OutsideNames::checkAndOpen(const QString& stored, QFile& file) {
    int opened = -1;
    CheckedName checked = checkName(stored, &opened);
    if (opened >= 0 && !file.open(opened, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        ::close(opened);
    return checked;
}

CheckedName OutsideNames::checkName(const QString& stored, int* opened) {
    ++m_checks;
    // The levels joined as they are found, without a list of copies: a run
    // checks every one of thousands of names.
    QString below;
    below.reserve(stored.size());
    const NameProblem form = walkLevels(stored, [&below](QStringView level) {
        if (!below.isEmpty())
            below += QLatin1Char('/');
        below += level;
    });
    if (form != NameProblem::None)
        return {form, {}, {}};

    // Most names lead to a file that is there as spelled, through folders
    // that are no links: such a path is canonical below the folder as it
    // stands, whatever the folder's canonical form is now, and nothing needs
    // looking up without regard to case.
    struct stat last {};
    const auto plain = [&](const QString& path) -> std::optional<CheckedName> {
        if (!plainBelow(path, last, opened))
            return std::nullopt;
        CheckedName checked{NameProblem::None, path, {}};
        if (S_ISREG(last.st_mode))
            checked.seen = last;
        return checked;
    };
    const bool triedPlain = !m_cleanFolder.isEmpty();
    if (triedPlain) {
        if (auto checked = plain(joined(m_cleanFolder, below)))
            return *checked;
    }

    // Else the folder is looked at (it may go away or be replaced during a
    // run); its canonical form is found again when it is another.
    struct stat st {};
    if (::stat(QFile::encodeName(m_folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        m_canonicalFolder.clear();
        return {NameProblem::FolderMissing, {}, {}};
    }
    if (m_canonicalFolder.isEmpty() || st.st_dev != m_device || st.st_ino != m_inode) {
        const QFileInfo folderInfo(m_folder);
        m_canonicalFolder = folderInfo.canonicalFilePath();
        if (m_canonicalFolder.isEmpty() || !folderInfo.isDir())
            return {NameProblem::FolderMissing, {}, {}};
        m_cleanFolder = QDir::cleanPath(folderInfo.absoluteFilePath());
        m_cleanFolderBytes = QFile::encodeName(m_cleanFolder).size();
        m_device = st.st_dev;
        m_inode = st.st_ino;
    }
    const QString spelled = joined(m_cleanFolder, below);
    if (!triedPlain) {
        if (auto checked = plain(spelled))
            return *checked;
    }
    const QString path =
        pathIgnoringCaseWith(spelled, [this](const QString& folder, const QString& name) {
            return entryIgnoringCase(folder, name);
        });
    if (!liesWithin(canonicalBelow(path), m_canonicalFolder))
        return {NameProblem::Outside, {}, {}};
    return {NameProblem::None, path, {}};
}

bool OutsideNames::plainBelow(const QString& path, struct stat& last, int* opened) {
    // Each level is looked at once, on the path encoded once: the bytes
    // are cut short at each separator in turn.
    QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() <= m_cleanFolderBytes + 1)
        return false;
    // A single name is checked as it is; a run remembers its folder levels.
    const bool remember = m_checks > 1 && levelsWatched();
    char* const data = bytes.data(); // NUL-terminated at size()
    qsizetype parentEnd = m_cleanFolderBytes;
    for (qsizetype i = m_cleanFolderBytes + 1; i <= bytes.size(); ++i) {
        if (data[i] != '/' && data[i] != '\0')
            continue;
        const bool folderLevel = i < bytes.size();
        // The level as a key, without a copy.
        const QByteArray level = QByteArray::fromRawData(data, i);
        if (folderLevel && remember && m_plainLevels.contains(level)) {
            parentEnd = i;
            continue;
        }
        // The reports on its parent's entries are asked for before the
        // level is looked at: a change after the look is then reported.
        const bool watched =
            folderLevel && remember &&
            watchEntries(QByteArray(data, parentEnd), parentEnd == m_cleanFolderBytes);
        const char kept = data[i];
        data[i] = '\0';
        const bool plain =
            folderLevel || !opened ? lookedAt(data, last) : openedAt(data, last, *opened);
        data[i] = kept;
        if (!plain)
            return false;
        if (watched && S_ISDIR(last.st_mode))
            m_plainLevels.insert(QByteArray(data, i));
        parentEnd = i;
    }
    return true;
}

bool OutsideNames::levelsWatched() {
    if (m_watchRefused)
        return false;
    if (m_changes && reportsDue() && changeReported())
        forgetLevels();
    if (!m_changes) {
        const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0) {
            m_watchRefused = true;
            return false;
        }
        m_changes = std::make_unique<detail::Fd>(fd);
    }
    return true;
}

bool OutsideNames::reportsDue() {
    if (m_changesSeen == Changes::AtOnce)
        return true;
    if (m_reportsRead.isValid() && !m_reportsRead.hasExpired(kReportsAtMostEveryMs))
        return false;
    m_reportsRead.start();
    return true;
}

bool OutsideNames::changeReported() {
    // Every report waiting is read: the system queues it before the call
    // that made the change returns, so none that happened before this
    // point is missed.
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_changes->get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return false;
        if (n <= 0)
            return true;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += ssize_t(sizeof(struct inotify_event)) + event->len;
            // A watched folder itself changed or went, or reports were
            // lost: nothing remembered holds any more.
            if (event->len == 0 || (event->mask & IN_Q_OVERFLOW))
                return true;
            const auto folder = m_watched.constFind(event->wd);
            if (folder != m_watched.constEnd() &&
                m_plainLevels.contains(*folder + '/' + QByteArray(event->name)))
                return true;
        }
    }
}

bool OutsideNames::watchEntries(const QByteArray& folder, bool followLink) {
    if (m_watchedFolders.contains(folder))
        return true;
    // The album folder may itself be reached through a link; the levels
    // below it are watched only as the real folders they were found to be.
    const uint32_t mask = IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                          IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR |
                          (followLink ? 0u : uint32_t(IN_DONT_FOLLOW));
    const int wd = ::inotify_add_watch(m_changes->get(), folder.constData(), mask);
    if (wd < 0)
        return false;
    m_watched.insert(wd, folder);
    m_watchedFolders.insert(folder);
    return true;
}

void OutsideNames::forgetLevels() {
    // A new instance drops every watch at once.
    m_changes.reset();
    m_plainLevels.clear();
    m_watched.clear();
    m_watchedFolders.clear();
}

QString OutsideNames::canonicalBelow(const QString& path) const {
    // Below the folder, a path without symbolic links is canonical as it
    // stands: each level is looked at once instead of resolving the whole
    // path. A link anywhere takes the full way.
    if (!path.startsWith(m_cleanFolder + QLatin1Char('/')))
        return canonicalOf(path);
    QString level = m_cleanFolder;
    const QStringView rest = QStringView(path).mid(m_cleanFolder.size() + 1);
    for (const QStringView name : rest.split(QLatin1Char('/'))) {
        level += QLatin1Char('/') + name;
        struct stat st {};
        if (::lstat(QFile::encodeName(level).constData(), &st) != 0) {
            if (errno != ENOENT)
                return canonicalOf(path);
            break; // the rest does not exist yet
        }
        if (S_ISLNK(st.st_mode))
            return canonicalOf(path);
    }
    const QString below = path.mid(m_cleanFolder.size());
    return m_canonicalFolder == QLatin1String("/") ? below : m_canonicalFolder + below;
}

bool OutsideNames::current(const QString& folder, const struct stat& st) const {
    const auto it = m_listings.constFind(folder);
    return it != m_listings.constEnd() && it->device == st.st_dev && it->inode == st.st_ino &&
           it->modified.tv_sec == st.st_mtim.tv_sec && it->modified.tv_nsec == st.st_mtim.tv_nsec;
}

OutsideNames::Listing* OutsideNames::listing(const QString& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        m_listings.remove(folder);
        return nullptr;
    }
    if (current(folder, st) || (m_making.value(folder) > 0 && m_listings.contains(folder)))
        return &m_listings[folder];
    Listing fresh;
    fresh.device = st.st_dev;
    fresh.inode = st.st_ino;
    fresh.modified = st.st_mtim;
    const bool read = readFolder(folder, [&](const QString& entry) {
        if (entry != QLatin1String(".") && entry != QLatin1String(".."))
            fresh.byFolded[folded(entry)].append(entry);
    });
    if (!read) {
        m_listings.remove(folder);
        return nullptr;
    }
    Listing& kept = m_listings[folder];
    kept = std::move(fresh);
    return &kept;
}

QString OutsideNames::entryIgnoringCase(const QString& folder, const QString& name) {
    // The exact spelling is asked of the disk, every time.
    if (entryExists(joined(folder, name)))
        return name;
    const Listing* entries = listing(folder);
    if (!entries)
        return {};
    const auto it = entries->byFolded.constFind(folded(name));
    return it == entries->byFolded.constEnd() ? QString() : firstIgnoringCase(*it, name);
}

void OutsideNames::added(const QString& path) {
    // From the new entry up: its folder changed (it may have replaced an
    // entry of its name), and each level that a listing read so far does not
    // hold yet goes into it; a listing that changed takes its folder's new
    // time. A folder that held its new level already ends the walk: the
    // folders above it did not change.
    QString entry = QDir::cleanPath(path);
    for (bool first = true; entry.size() > 1; first = false) {
        const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return;
        const QString folder = slash == 0 ? QStringLiteral("/") : entry.left(slash);
        const QString name = entry.mid(slash + 1);
        const auto it = m_listings.find(folder);
        if (it != m_listings.end()) {
            QStringList& same = it->byFolded[folded(name)];
            const bool held = same.contains(name);
            if (!held)
                same.append(name);
            if (!held || first) {
                struct stat st {};
                if (::stat(QFile::encodeName(folder).constData(), &st) == 0) {
                    it->device = st.st_dev;
                    it->inode = st.st_ino;
                    it->modified = st.st_mtim;
                } else {
                    m_listings.erase(it);
                }
            }
            if (held)
                return;
        }
        entry = folder;
    }
}

namespace {

// The folders of path from its own up to folder, both included.
template <typename Each> void foldersUpTo(const QString& path, const QString& folder, Each each) {
    QString level = path;
    while (level.size() > folder.size() && level.startsWith(folder + QLatin1Char('/'))) {
        const qsizetype slash = level.lastIndexOf(QLatin1Char('/'));
        level.truncate(slash);
        each(level);
    }
}

} // namespace

void OutsideNames::making(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    added(clean);
    foldersUpTo(clean, m_cleanFolder, [this](const QString& level) { ++m_making[level]; });
}

void OutsideNames::made(const QString& path, bool exists) {
    const QString clean = QDir::cleanPath(path);
    if (!exists && !entryExists(clean)) {
        // The name counted as there since making(): it is not.
        const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
        const auto it = m_listings.find(clean.left(slash));
        if (slash > 0 && it != m_listings.end()) {
            const QString name = clean.mid(slash + 1);
            const auto same = it->byFolded.find(folded(name));
            if (same != it->byFolded.end()) {
                same->removeAll(name);
                if (same->isEmpty())
                    it->byFolded.erase(same);
            }
        }
    }
    // A folder whose copies are all over is read again at its next lookup
    // when its time changed: by the run's copies, or by a change from
    // elsewhere while they ran.
    foldersUpTo(clean, m_cleanFolder, [this](const QString& level) {
        const auto count = m_making.find(level);
        if (count != m_making.end() && --*count <= 0)
            m_making.erase(count);
    });
}

} // namespace platform::files
