#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "files/fileops.h"

#include <sys/stat.h>

#include <memory>
#include <optional>

// Stored file names and the folders they belong to.
//
// The album stores a file's name in Windows form with the folder the album
// lives in written as "+:\" ("+:\2004\a.jpg"). These functions are the one
// place that turns such a name into a path of this system.
namespace platform::files {

namespace detail {
class Fd;
}

// The mark of the album's folder at the start of a stored name.
inline constexpr QLatin1String FolderMark{"+:\\"};

// The path a stored name stands for, as written: every "+:\" (exact) becomes
// folder and a separator, backslashes become "/". Nothing is looked up on
// disk; a name without the mark is taken as it stands.
QString nativePath(const QString& stored, const QString& folder);

// An album made on Windows may differ in letter case from its files. Returns
// path when it exists; otherwise, below the deepest level of path that exists,
// looks up each further level without regard to case (the exact spelling
// first, else the first match in name order, so the same one is taken every
// time). When some level has no match at all, or path is not absolute,
// returns path unchanged.
QString pathIgnoringCase(const QString& path);

// The one resolver of stored names: nativePath followed by pathIgnoringCase.
QString resolveStoredName(const QString& stored, const QString& folder);

// Why a name from outside was refused.
enum class NameProblem {
    None,
    NoFolderMark,  // does not start with "+:\"
    Drive,         // names a drive: "X:", a second "+:" or any other ":"
    ParentFolder,  // has a ".." step
    BadCharacter,  // holds a NUL character
    NoFileName,    // nothing after the mark
    FolderMissing, // the folder it belongs to does not exist
    Outside,       // leads out of the folder (through a symbolic link)
};

struct CheckedName {
    NameProblem problem = NameProblem::None;
    QString path; // the resolved native path; empty unless problem is None
    // The regular file at path as the check saw it, when it looked at it
    // (OutsideNames does for a name that exists as spelled).
    std::optional<struct stat> seen;
    bool ok() const { return problem == NameProblem::None; }
    // The size and last change of the file at path: as the check saw it,
    // else read now (readFileFacts).
    std::optional<FileFacts> facts() const;
    // The local day of its last change: facts()->modified.date(), cheaper.
    std::optional<QDate> changeDay() const;
};

// The form of a stored name alone, as checkOutsideName tests it first (the
// mark, no drive, no "..", a file name), without looking at the disk: for a
// step that only reads what a record names and so needs no canonical path.
NameProblem storedNameForm(const QString& stored);

// Checks a stored name that comes from outside the album itself (a record, a
// foreign album, a list file, a drop) against the folder it belongs to, and
// resolves it as resolveStoredName does. Both "\" and "/" separate folders.
// The canonical form of the result (for a file that does not exist yet, of its
// deepest existing folder) must lie inside the canonical folder: a symbolic
// link that leads out, or one that leads nowhere, counts as outside.
//
// The check holds at the moment it is made: a caller that writes into a
// folder others can change does so right after it.
CheckedName checkOutsideName(const QString& stored, const QString& folder);

// Whether a stored name finds no file because a file or folder on its way
// has a backslash in its own name, which a stored name cannot tell from the
// separator of its folders: "+:\2004\a\b.jpg" for the file "a\b.jpg" in
// the folder 2004. Looks, below the deepest folder of the name that exists,
// for an entry whose name is the following steps joined by backslashes.
// False for a name without the mark or one that leads to a file as it is.
bool backslashInName(const QString& stored, const QString& folder);

// checkOutsideName for one run over many names of one folder (an export, an
// import): the same checks with the same results, but the folder's canonical
// form is found again only when the folder itself was replaced, and each
// folder below it is read once for the lookups without regard to case (not
// once per name: a run that copies n files into a folder would read O(n^2)
// entries). A folder read is read again when its modification time shows a
// change from elsewhere; what the run makes itself it reports with added(),
// which puts the new entries into the listings read so far.
//
// From its second name on, a run also remembers the folders below the folder
// that it found to be real folders (no links) and asks the system to report
// any change to their entries (inotify): a folder level is looked at again
// only after something renamed, removed, replaced or re-permitted it or a
// folder above it. Where such reports cannot be had, every level is looked
// at for every name.
class OutsideNames {
public:
    // How soon the run sees a change reported for a remembered folder level.
    enum class Changes {
        AtOnce, // at the next name: the reports are read for every name
        // Within a few milliseconds: the reports are read at most that
        // often. Reading them costs half a stat() per name; for a run that
        // only reads the files of many names (check 1 over a whole album) a
        // folder swapped in those milliseconds is no different from one
        // swapped right after its name was checked.
        Soon,
    };
    explicit OutsideNames(QString folder, Changes changes = Changes::AtOnce);
    ~OutsideNames();
    OutsideNames(OutsideNames&&) noexcept;
    OutsideNames& operator=(OutsideNames&&) noexcept;

    CheckedName check(const QString& stored);
    // check() for a name whose file is read right after: a regular file
    // found as spelled is opened for reading when it is looked at (never
    // through a symbolic link) and handed over in file, so that what is read
    // is the file that was checked, looked up once. file stays closed when
    // the name was found otherwise or the file cannot be read; read it by
    // path then.
    CheckedName checkAndOpen(const QString& stored, QFile& file);
    // path (a file or folder below the folder, and any folders above it that
    // the run made for it) now exists.
    void added(const QString& path);
    // A copy to path runs on another thread (CopyQueue): path counts as
    // added, and until made() the changes of its folders are taken as the
    // run's own, which they almost always are: the folders are not read
    // again for each copy that lands meanwhile. A change from elsewhere in
    // that time shows once the folder's copies are over.
    void making(const QString& path);
    // The copy to path is over; exists: path is there now.
    void made(const QString& path, bool exists);

    // The entry of folder that is name without regard to case (as
    // pathIgnoringCase looks up each level); "" when there is none.
    QString entryIgnoringCase(const QString& folder, const QString& name);

private:
    struct Listing {
        dev_t device = 0;
        ino_t inode = 0;
        struct timespec modified {};
        QHash<QString, QStringList> byFolded; // folded name -> the entries
    };
    bool current(const QString& folder, const struct stat& st) const;
    // Whether every level of path below the folder exists as spelled and
    // none is a symbolic link; last gets what the last level is. With
    // opened, the last level is opened for reading instead of looked at
    // (*opened: the descriptor of a regular file, else -1).
    bool plainBelow(const QString& path, struct stat& last, int* opened = nullptr);
    CheckedName checkName(const QString& stored, int* opened);
    // Whether the folder levels remembered so far still hold: reads the
    // reports of changes and forgets every level when one concerns them.
    // False when no reports can be had (then nothing is remembered).
    bool levelsWatched();
    // Whether the reports are to be read now (Changes).
    bool reportsDue();
    // Whether a report waiting concerns a remembered level.
    bool changeReported();
    // Asks for reports on the entries of folder (encoded); false when the
    // system refuses.
    bool watchEntries(const QByteArray& folder, bool followLink);
    void forgetLevels();
    // canonicalOf for a path built on m_cleanFolder.
    QString canonicalBelow(const QString& path) const;
    Listing* listing(const QString& folder);

    QString m_folder;
    QString m_cleanFolder;            // absolute and clean, as names are built on it
    qsizetype m_cleanFolderBytes = 0; // its length in the file system's encoding
    QString m_canonicalFolder;        // "" while the folder is missing
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QHash<QString, Listing> m_listings;

    // The remembered folder levels (encoded absolute paths) and the folders
    // whose entries are watched, by watch number.
    int m_checks = 0;
    bool m_watchRefused = false;
    Changes m_changesSeen = Changes::AtOnce;
    QElapsedTimer m_reportsRead;           // Soon: since the reports were last read
    std::unique_ptr<detail::Fd> m_changes; // the inotify instance, while levels are remembered
    QSet<QByteArray> m_plainLevels;
    QHash<int, QByteArray> m_watched;
    QSet<QByteArray> m_watchedFolders;
    QHash<QString, int> m_making; // folder -> copies into it that run
};

} // namespace platform::files
