#include "maintenance/dateierfassung.h"

#include "maintenance/albumendungen.h"

#include <QFile>
#include <QList>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maintenance {
namespace {

struct Eintrag {
    QString name;
    bool ordner = false;
};

bool vorher(const Eintrag& a, const Eintrag& b) {
    const int ohneFall = vergleichOhneFall(a.name, b.name);
    return ohneFall != 0 ? ohneFall < 0 : a.name < b.name;
}

// The entries of one folder, opened relative to its parent so that a folder
// renamed meanwhile is not confused with another: files and folders, without
// hidden ones; a link counts by what it points to, but a link to a folder is
// left out.
bool lesen(int ordnerFd, QList<Eintrag>& dateien, QList<Eintrag>& ordner) {
    DIR* verzeichnis = ::fdopendir(ordnerFd);
    if (!verzeichnis) {
        ::close(ordnerFd);
        return false;
    }
    while (const dirent* e = ::readdir(verzeichnis)) {
        if (e->d_name[0] == '.')
            continue;
        unsigned char art = e->d_type;
        if (art == DT_UNKNOWN || art == DT_LNK) {
            struct stat st {};
            if (::fstatat(::dirfd(verzeichnis), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISLNK(st.st_mode)) {
                // A link to a file is a file; one to a folder, or to nothing,
                // is passed over.
                if (::fstatat(::dirfd(verzeichnis), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
                    continue;
                art = DT_REG;
            } else {
                art = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            }
        }
        if (art == DT_REG)
            dateien.append({QFile::decodeName(e->d_name), false});
        else if (art == DT_DIR)
            ordner.append({QFile::decodeName(e->d_name), true});
    }
    ::closedir(verzeichnis);
    std::sort(dateien.begin(), dateien.end(), vorher);
    std::sort(ordner.begin(), ordner.end(), vorher);
    return true;
}

// The walk of one folder, open as ordnerFd (taken over); pfad and
// gespeichert are its path and stored name, without a trailing separator.
bool erfassen(int ordnerFd, const QString& pfad, const QString& gespeichert,
              const DateiErfassung& erfassung) {
    // The subfolders are opened before this folder's handle goes.
    const int eigenerFd = ::dup(ordnerFd);
    QList<Eintrag> dateien;
    QList<Eintrag> ordner;
    if (!lesen(ordnerFd, dateien, ordner)) {
        if (eigenerFd >= 0)
            ::close(eigenerFd);
        return true;
    }
    for (const Eintrag& datei : dateien) {
        if (istAlbumDatei(datei.name))
            erfassung.datei(gespeichert + QLatin1Char('\\') + datei.name,
                            pfad + QLatin1Char('/') + datei.name);
        if (erfassung.abbrechen()) {
            ::close(eigenerFd);
            return false;
        }
    }
    for (const Eintrag& unter : ordner) {
        const QString unterPfad = pfad + QLatin1Char('/') + unter.name;
        erfassung.ordnerBetreten(unterPfad);
        // O_NOFOLLOW: a folder that became a link since it was listed is not
        // entered either.
        const int unterFd = eigenerFd < 0
                                ? -1
                                : ::openat(eigenerFd, QFile::encodeName(unter.name).constData(),
                                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (unterFd >= 0 && !erfassen(unterFd, unterPfad,
                                      gespeichert + QLatin1Char('\\') + unter.name, erfassung)) {
            ::close(eigenerFd);
            return false;
        }
        if (erfassung.abbrechen()) {
            ::close(eigenerFd);
            return false;
        }
    }
    if (eigenerFd >= 0)
        ::close(eigenerFd);
    return true;
}

} // namespace

int vergleichOhneFall(QStringView a, QStringView b) {
    // Sorting a folder compares every name many times: the letters of plain
    // ASCII, most of what names hold, are compared here; from the first
    // other difference on Qt compares.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80) {
            // Qt folds the second half of a surrogate pair with the first.
            const bool paar = QChar::isLowSurrogate(x) || QChar::isLowSurrogate(y);
            const qsizetype ab = i > 0 && paar ? i - 1 : i;
            return a.sliced(ab).compare(b.sliced(ab), Qt::CaseInsensitive);
        }
        const char16_t kx = x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x;
        const char16_t ky = y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y;
        if (kx != ky)
            return kx < ky ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool dateienRekursivErfassen(const QString& root, const DateiErfassung& erfassung) {
    const int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    QString pfad = root;
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    // The stored names begin with the album folder's mark, "+:".
    return erfassen(fd, pfad, QStringLiteral("+:"), erfassung);
}

} // namespace maintenance
