#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform::files {
struct CopyResult;
}

// What the export's walks over a selection share: the file-date filter, the
// window they report to, and how a walk ended.
namespace exchange {

// The export window's filter on the date of each file on disk (not the
// record's date column): a file passes when it was last changed from the
// start of `von` to midnight at the end of `bis`, both ends included.
struct DatumsFilter {
    bool aktiv = false;
    QDate von, bis;

    // geaendert: the file's last change; nothing when it cannot be read (a
    // missing file), which passes no active filter.
    bool lässtDurch(const std::optional<QDateTime>& geaendert) const;
};

// The export command's running window: its cancel flag, its progress fields
// and the pending window events, which the walks let run so that the cancel
// button can be pressed.
struct Fortschritt {
    std::function<bool()> abgebrochen;
    std::function<void()> ereignisse;
    std::function<void(const QString&)> arbeitsfortschritt; // lblArbeitsfortschritt
    std::function<void(qint64)> datenmenge;                 // txtDatenmenge, in bytes
};

// How a walk ended.
enum class Ausgang {
    Fertig,      // every record of the selection was handled
    Abgebrochen, // the user pressed cancel
    Gestoppt,    // the user chose to stop at a record that could not be exported
    Fehler,      // a failure ended it, after its message
};

struct Ergebnis {
    Ausgang ausgang = Ausgang::Fertig;
    long geschrieben = 0;   // rows written to the export database, or files copied
    long uebersprungen = 0; // records the user chose to skip
    qint64 datenmenge = 0;  // bytes copied
};

// What a command exports.
struct ExportAuftrag {
    QString appPath;                    // the program folder
    int sprache = 0;                    // names of the album's tables and columns
    QStringList nutzerdefinierteFelder; // the album's user-defined columns
    bool markiert = false;              // the marked records, else the current result
    DatumsFilter filter;
};

// A record that cannot be exported: the message (its lines joined by CR LF),
// then the user's choice between skipping the record (true) and stopping
// the command (false).
bool überspringenOderStoppen(const QString& meldung);

// A file that could not be copied: the message's first lines (text 2229,
// "source,target") and the reason, in the user's words.
QString kopierMeldung(const QString& quelle, const QString& ziel, const QString& grund);
QString kopierGrund(const platform::files::CopyResult& kopie);

// The thousands-grouped byte count of the export window's amount field;
// "" for 0.
QString datenmengeText(qint64 bytes);

} // namespace exchange
