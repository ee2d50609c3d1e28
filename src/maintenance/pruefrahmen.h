#pragma once

#include "albumdb/albumcontext.h"

#include <QString>

#include <functional>

namespace maintenance {

class PrüfBericht;

// The frame of a run of checks 1 to 5 around its report: the check named and
// its findings flag cleared, the log opened anew with its header, and at the
// end the closing line, the log closed and the result note that the main
// window shows. Its messages go through the dialog service.
class PrüfRahmen {
public:
    // album: the program folder (the log lies there) and the language.
    // notizZeigen shows the result note: cleared as a run begins, set as it
    // ends, before any message about the log.
    PrüfRahmen(PrüfBericht& bericht, albumdb::AlbumContext album,
               std::function<void(const QString& notiz)> notizZeigen = {});

    // The check's name (a catalogue text), the note cleared, no finding yet.
    void beginnen(const QString& prüfenNummer);
    // The log opened anew and its header written (for checks 4 and 5 with
    // the hint on editing a found file). False when the log cannot be
    // opened: the message was shown and the program ended, without the
    // exit's compaction; the caller returns at once.
    bool logÖffnen(bool bearbeitungsHinweis = false);
    // The closing line when nothing was found, the log closed, the result
    // note shown and returned. A log that could not be written completely is reported
    // with its path and never ends in "no error found". A cancelled run ends
    // its log and its note with abbruch (which says after which record it
    // stopped) instead, found or not.
    QString logBeenden(const QString& abbruch = {});

private:
    PrüfBericht& m_bericht;
    albumdb::AlbumContext m_album;
    std::function<void(const QString&)> m_notizZeigen;
};

} // namespace maintenance
