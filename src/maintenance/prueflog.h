#pragma once

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QString>

#include <optional>

// The check log: one plain text file in the program folder that every run of
// checks 1 to 5 writes anew. Logs are text files as Windows makes them: code
// page 1252, every line ended by CR LF, so that a log reads the same on
// either system.
namespace maintenance {

// The log of the current language in the program folder: pruef.log, in
// English check.log.
QString prüflogPfad(const QString& appPath);

// The platform's general date text: the locale's short date with a four-digit
// year, a blank, and its long time without a time zone ("17.12.2026 06:28:08"
// in German).
QString allgemeinesDatum(const QDateTime& zeit, const QLocale& locale);
// The locale of that text: the system's, or the program's language where the
// system names none.
QLocale datumsLocale(int sprache);

// The header of a run: date and time, the check's name, the database, and for
// checks 4 and 5 the hint that a marked file name opens with a right click.
// Lines joined with CR LF; the write adds the last one.
QString prüflogKopf(const QString& datum, const QString& prüfenNummer, const QString& appPath,
                    bool bearbeitungsHinweis);

// One open log. A write that fails (a full disk) is noted and the writes after
// it are not tried, so that a check runs to its end and can then say that its
// log is incomplete.
class PrüfLog {
public:
    PrüfLog() = default;
    ~PrüfLog();
    PrüfLog(const PrüfLog&) = delete;
    PrüfLog& operator=(const PrüfLog&) = delete;

    // Opens the log for output, cutting an earlier run's report to nothing.
    // False when it cannot: fehlerNummer() and fehlerText() say why.
    bool oeffnen(const QString& pfad);
    bool istOffen() const { return m_datei.isOpen(); }
    QString pfad() const { return m_pfad; }

    // Writes text and CR LF.
    void schreiben(const QString& text);
    // Closes the log; false when a write or the close failed.
    bool schliessen();
    bool fehlgeschlagen() const { return m_fehlgeschlagen; }

    // The number of the last failure as the programs number file errors (53
    // file not found, 70 permission denied, 75 path/file access error, 76
    // path not found, 61 disk full, 57 device I/O error) and the system's
    // message.
    long fehlerNummer() const { return m_fehlerNummer; }
    QString fehlerText() const { return m_fehlerText; }

    // A log as its viewer shows it; nothing when it cannot be read.
    static std::optional<QString> lesen(const QString& pfad);

private:
    void fehler(int systemFehler, const QString& text);

    QFile m_datei;
    QString m_pfad;
    bool m_fehlgeschlagen = false;
    long m_fehlerNummer = 0;
    QString m_fehlerText;
};

} // namespace maintenance
