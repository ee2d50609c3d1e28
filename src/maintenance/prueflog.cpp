#include "maintenance/prueflog.h"

#include "codepage/cp1252.h"
#include "files/ownfile.h"
#include "settings/module1.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace maintenance {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The numbers the programs give file errors.
long fehlerNummerVon(int systemFehler) {
    switch (systemFehler) {
    case ENOENT:
    case ENOTDIR:
        return 76; // path not found
    case EACCES:
    case EPERM:
    case EROFS:
        return 75; // path/file access error
    case ETXTBSY:
    case EBUSY:
        return 70; // permission denied (in use)
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 61; // disk full
    case EIO:
        return 57; // device I/O error
    default:
        return 75;
    }
}

} // namespace

QString prüflogPfad(const QString& appPath) {
    return appPath + QLatin1Char('/') + settings::text(1366);
}

QString allgemeinesDatum(const QDateTime& zeit, const QLocale& locale) {
    // A two-digit year says less than the log should: the date keeps all four.
    static const QRegularExpression zweistelligesJahr(QStringLiteral("(?<!y)yy(?!y)"));
    QString datum = locale.dateFormat(QLocale::ShortFormat);
    datum.replace(zweistelligesJahr, QStringLiteral("yyyy"));
    // The time without its zone, as Windows writes its long time.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    QString uhrzeit = locale.timeFormat(QLocale::LongFormat);
    uhrzeit.remove(zone);
    return locale.toString(zeit.date(), datum) + QLatin1Char(' ') +
           locale.toString(zeit.time(), uhrzeit.trimmed());
}

QLocale datumsLocale(int sprache) {
    const QLocale system = QLocale::system();
    if (system.language() != QLocale::C)
        return system;
    return sprache == 0 ? QLocale(QLocale::German, QLocale::Germany)
                        : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString prüflogKopf(const QString& datum, const QString& prüfenNummer, const QString& appPath,
                    bool bearbeitungsHinweis) {
    QString kopf = datum + kCrLf + prüfenNummer + kCrLf + settings::text(1381) + appPath +
                   QStringLiteral("/vadud.mdb") + kCrLf;
    if (bearbeitungsHinweis)
        kopf += settings::text(1385) + kCrLf;
    return kopf;
}

PrüfLog::~PrüfLog() {
    schliessen();
}

void PrüfLog::fehler(int systemFehler, const QString& text) {
    m_fehlgeschlagen = true;
    m_fehlerNummer = fehlerNummerVon(systemFehler);
    m_fehlerText = text.isEmpty() ? QString::fromLocal8Bit(std::strerror(systemFehler)) : text;
}

bool PrüfLog::oeffnen(const QString& pfad) {
    schliessen();
    m_fehlgeschlagen = false;
    m_fehlerNummer = 0;
    m_fehlerText.clear();
    // Never through a link planted under the log's name, never into a FIFO
    // or device: only the album folder's own regular file is emptied.
    platform::files::OwnFile datei = platform::files::openOwnFileForWrite(pfad);
    if (datei.status == platform::files::OwnFileStatus::NotRegular) {
        fehler(EACCES, pfad + QLatin1Char(' ') + settings::text(2474));
        return false;
    }
    if (!datei.ok()) {
        fehler(datei.systemError, {});
        return false;
    }
    const int fd = datei.release();
    // Unbuffered: a write that fails says so at once, not at some later flush.
    if (!m_datei.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                      QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fehler(EIO, m_datei.errorString());
        return false;
    }
    m_pfad = pfad;
    return true;
}

void PrüfLog::schreiben(const QString& text) {
    if (!m_datei.isOpen() || m_fehlgeschlagen)
        return;
    const QByteArray bytes = platform::cp1252::encode(QString(text + kCrLf));
    const char* daten = bytes.constData();
    qsizetype rest = bytes.size();
    while (rest > 0) {
        const ssize_t geschrieben = ::write(m_datei.handle(), daten, size_t(rest));
        if (geschrieben < 0 && errno == EINTR)
            continue;
        if (geschrieben <= 0) {
            fehler(geschrieben < 0 ? errno : ENOSPC, {});
            return;
        }
        daten += geschrieben;
        rest -= geschrieben;
    }
}

bool PrüfLog::schliessen() {
    if (!m_datei.isOpen())
        return !m_fehlgeschlagen;
    const int fd = m_datei.handle();
    // A file system that reports a full disk only on close or sync.
    if (!m_fehlgeschlagen && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        fehler(errno, {});
    m_datei.close();
    return !m_fehlgeschlagen;
}

std::optional<QString> PrüfLog::lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return std::nullopt;
    return platform::cp1252::decode(bytes);
}

} // namespace maintenance
