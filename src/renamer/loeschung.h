#pragma once

#include "albumdb/albumcontext.h"
#include "dialogs/dialogs.h"

#include <QString>

namespace platform {
class DaoDataControl;
}
namespace platform::files {
struct FileRecordDeleteResult;
}

namespace renamer {

// Deletes the file of the current record of a set together with the record:
// nothing goes without a Yes (No preselected), a write-protected file only
// after a second one; the file goes into the desktop's trash, and one no
// trash can take goes for good only after a question that says so. The record
// changes in a transaction; when it cannot be deleted the file comes back.
// A stored name that leads out of the album, or whose file is gone, costs
// only the record, after its own question. Every question and message goes
// through the dialog service.
class Löschung {
public:
    // What became of the set, for the window over it.
    enum class Satz {
        Unverändert, // the set is as it was
        NeuGelesen,  // the set was read again; the record is current again
        Gelöscht,    // the record is gone from the set: its rows close up
        NeuZuLesen,  // the record is still there as another program changed
                     // or held it: the set must take it as it is now
    };
    struct Ergebnis {
        // A No to a question before anything changed: the dialog stays open.
        bool dialogBleibt = false;
        Satz satz = Satz::Unverändert;
    };

    // daten: the set whose current record is the one of the name.
    Löschung(const albumdb::AlbumContext& album, platform::DaoDataControl& daten);

    Ergebnis ausführen(const QString& alterName) const;

private:
    // The outcome of deleting file and record told, and what became of the
    // set; bisher: what became of it before.
    Ergebnis auswerten(const platform::files::FileRecordDeleteResult& ergebnis,
                       const QString& alterName, Satz bisher) const;
    // After a file already gone or a name out of the album: the record
    // alone, when the user says so.
    Ergebnis nurSatz(const platform::MessageBox& frage) const;
    // Deletes the current record alone; a failure is told. True when it went.
    bool löscheNurSatz() const;
    // The set read again after a delete that was rolled back, its record
    // current again; false when the engine refused or the record is gone.
    bool satzWiederfinden(const QString& name) const;

    const albumdb::AlbumContext& m_album;
    platform::DaoDataControl& m_daten;
};

} // namespace renamer
