/*
 * Opens the album at program start and checks it before work begins. öffnen has to succeed first,
 * because it fills the data control whose recordset the other steps read. unterbrocheneUmbenennung
 * then settles a rename that moved the file but did not save the record, guided by a note in the
 * album folder. erstenDatensatzPrüfen asks whether to go on when the first stored name looks
 * wrong. Where a step returns false, End has already been called and the caller must not continue.
 */
#include "albumstart.h"

#include "albumdb/startupmessages.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "files/filerecord.h"
#include "files/storedname.h"
#include "grid/daodatacontrol.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "renamer/aendernmeldungen.h"
#include "renamer/satzsuche.h"
#include "renamer/umbenennung.h"
#include "renamer/umtaxmeldungen.h"

#include <QFileInfo>

#include <optional>

namespace renamer {

Albumstart::Albumstart(const albumdb::AlbumContext& album, platform::DaoDataControl& daten)
    : m_album(album), m_daten(daten) {}

// With table T, year Y and file name F this gives "Select * From T ORDER BY Y,F ASC". ASC belongs
// to F alone, and Y ascends because that is SQL's default.
QString Albumstart::startAnweisung(const albumdb::AlbumNames& n) {
    return QStringLiteral("Select * From ") + n.table() + QStringLiteral(" ORDER BY ") + n.year() +
           QLatin1Char(',') + n.fileName() + QStringLiteral(" ASC");
}

bool Albumstart::öffnen() const {
    const QString pfad = m_album.albumFile();
    // Both properties must be set before Refresh, which opens the database and runs the statement
    // with them.
    m_daten.DatabaseName = pfad;
    m_daten.RecordSource = startAnweisung(m_album.names());
    try {
        m_daten.Refresh();
    } catch (const jet::JetError& e) {
        switch (e.number()) {
        case jet::Err::FileNotFound:
            platform::msgBox(meldung::datenbankFehlt(pfad));
            break;
        case jet::Err::CouldNotUse:
        case jet::Err::CannotOpenForWriting:
            platform::msgBox(meldung::datenbankSchreibgeschützt(pfad));
            break;
        default:
            platform::msgBox(meldung::datenbankÖffnenFehler(pfad, e.number(), e.description()));
            break;
        }
        platform::End();
        return false;
    }
    return true;
}

// Compares the note with the disk and the records, and acts only if the rename stopped halfway. A
// note that cannot be used or is out of date is removed.
void Albumstart::unterbrocheneUmbenennung() const {
    namespace files = platform::files;
    const albumdb::AlbumNames namen = m_album.names();
    const QString notiz = umbenennungsNotiz(m_album);
    const std::optional<files::MoveNote> note = files::readMoveNote(notiz);
    if (!note)
        return;
    jet::Recordset* rs = m_daten.Recordset();
    jet::Database* db = m_daten.Database();
    // A usable note has exactly two details, the old and then the new stored name.
    if (note->details.size() != 2 || !rs || !db) {
        files::removeMoveNote(notiz);
        return;
    }
    // The note lies in the album folder like any file there: the paths are
    // taken from the stored names, below the program folder, never from the
    // note itself.
    const QString alt = note->details[0];
    const QString neu = note->details[1];
    const files::CheckedName altName = files::checkOutsideName(alt, m_album.programFolder);
    const files::CheckedName neuName = files::checkOutsideName(neu, m_album.programFolder);
    bool halb = false;
    try {
        // Halfway means the file lies under the new name only and the record still has the old
        // one. The search for the old name must stay last: it leaves that record current, and
        // richten edits the current record.
        halb = altName.ok() && neuName.ok() && QFileInfo::exists(neuName.path) &&
               !QFileInfo::exists(altName.path) && !findeGenau(*rs, namen.fileName(), neu) &&
               findeGenau(*rs, namen.fileName(), alt);
    } catch (const jet::JetError&) {
        halb = false;
    }
    // Otherwise file and record agree: the move never happened, or its
    // record was saved.
    if (!halb) {
        files::removeMoveNote(notiz);
        return;
    }
    const bool gerichtet = richten(alt, neu, altName.path, neuName.path);
    // If the repair failed the note stays, so the next start finds it and asks again.
    if (gerichtet)
        files::removeMoveNote(notiz);
    try {
        // The repaired record may belong elsewhere in the order by year and file name, so the set
        // is read anew.
        m_daten.Refresh();
    } catch (const jet::JetError&) {
        // The album opened a moment ago; the former set stays.
    }
}

// Expects the old name's record to be current and both recordset and database to exist; the caller
// has checked this. Returns true only if file and record agree again.
bool Albumstart::richten(const QString& alt, const QString& neu, const QString& altPfad,
                         const QString& neuPfad) const {
    namespace files = platform::files;
    const albumdb::AlbumNames namen = m_album.names();
    jet::Recordset& rs = *m_daten.Recordset();
    jet::Database& db = *m_daten.Database();
    bool gerichtet = false;
    // Yes finishes the rename by changing the record; any other answer undoes it by moving the
    // file back.
    if (platform::msgBox(meldung::unterbrocheneUmbenennung(alt, neu)) == platform::Answer::Yes) {
        try {
            // Stored name and short name change in one transaction, so a failure cannot leave one
            // without the other.
            db.beginTrans();
            rs.Edit();
            rs.setValue(namen.fileName(), neu);
            rs.setValue(namen.shortFileName(), kurzName(neu));
            rs.Update();
            db.commitTrans();
            gerichtet = true;
        } catch (const jet::JetError& e) {
            // beginTrans itself may have failed, or the commit may have ended the transaction;
            // there is then nothing to roll back.
            if (db.inTransaction())
                db.rollback();
            platform::msgBox(meldung::datenbankFehler(e.number(), e.description()));
        }
    } else {
        const files::MoveResult zurück = files::moveFile(neuPfad, altPfad);
        gerichtet = zurück.ok();
        // dateiFehlerText has no text for this number, so the move's own error message is shown.
        if (!gerichtet)
            platform::msgBox(meldung::datenbankFehler(meldung::DateiFehler::Zugriff, zurück.error));
    }
    return gerichtet;
}

// Reads the current record without moving to it. In an album without records the name stays empty.
bool Albumstart::erstenDatensatzPrüfen() const {
    QString name;
    try {
        jet::Recordset* rs = m_daten.Recordset();
        if (rs && !rs->isEOF())
            name = rs->value(m_album.names().fileName()).toString();
    } catch (const jet::JetError&) {
        // No name to read counts as an empty one.
    }
    if (!name.startsWith(platform::files::FolderMark)) {
        if (platform::msgBox(albumdb::startupmsg::storedNameNotInProgramFolder()) !=
            platform::Answer::Yes) {
            platform::End();
            return false;
        }
    }
    // An empty name stands for no file at all: there is nothing to look for.
    if (name.isEmpty())
        return true;
    const QString pfad = platform::files::resolveStoredName(name, m_album.programFolder);
    // A folder of that name counts as missing too, because isFile accepts only files. Yes goes on
    // regardless; any other answer ends the program.
    if (!QFileInfo(pfad).isFile()) {
        if (platform::msgBox(albumdb::startupmsg::firstFileMissing(pfad)) !=
            platform::Answer::Yes) {
            platform::End();
            return false;
        }
    }
    return true;
}

} // namespace renamer
