/*
 * Renames the current record's file and changes its record to match. The names are checked first,
 * while nothing has moved; then moveFileWithRecord moves the file and runs the record's change as
 * a callback. Its status is at last turned into a box for the user and an Ausgang for the caller.
 * The data control must stand on the record of the old name, for the callback edits whatever
 * record is current.
 */
#include "umbenennung.h"

#include "dialogs/dialogs.h"
#include "files/filerecord.h"
#include "files/storedname.h"
#include "grid/daodatacontrol.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "renamer/aendernmeldungen.h"
#include "renamer/satzsuche.h"
#include "settings/module1.h"

#include <QFileInfo>

#include <algorithm>

namespace renamer {
namespace {

namespace files = platform::files;
using UmbenennStatus = files::FileRecordResult::Status;

// Characters no file name of the album may hold, so that the album stays
// usable on every system it is taken to; the mark's colon and the folder
// separators are checked with the rest of the name.
bool hatVerboteneZeichen(const QString& gespeichert) {
    static const QString verboten = QStringLiteral("*?\"<>|");
    // The folder mark is skipped by its length alone, whatever stands there; a name no longer than
    // the mark leaves nothing to test here and depends on checkOutsideName.
    const QString rest = gespeichert.mid(files::FolderMark.size());
    // Control characters count as forbidden too: a tab (9) is refused, a space (32) is allowed.
    return std::any_of(rest.cbegin(), rest.cend(),
                       [](QChar c) { return verboten.contains(c) || c.unicode() < 32; });
}

// The box of a file that did not move; the record was not changed.
void dateiNichtBewegt(const files::FileRecordResult& ergebnis, const QString& notiz,
                      const QString& alterName, const QString& neuerName, const QString& altPfad) {
    // An access error is assumed unless the move's status names a missing source or an existing
    // target.
    long nummer = meldung::DateiFehler::Zugriff;
    QString text = ergebnis.move.error;
    if (ergebnis.move.status == files::MoveStatus::SourceMissing)
        nummer = meldung::DateiFehler::NichtGefunden;
    else if (ergebnis.move.status == files::MoveStatus::TargetExists)
        nummer = meldung::DateiFehler::ExistiertBereits;
    // The path of the note replaces the move's own error text here; the number chosen above stays.
    if (ergebnis.noteRefused)
        text = notiz + QLatin1Char(' ') + settings::text(2474);
    if (text.isEmpty())
        text = meldung::dateiFehlerText(nummer);
    // The last argument is asked of the disk afresh: true when nothing is found under the old path
    // now.
    platform::msgBox(
        meldung::umbenennenFehler(nummer, text, alterName, neuerName, !QFileInfo::exists(altPfad)));
}

} // namespace

QString umbenennungsNotiz(const albumdb::AlbumContext& album) {
    return album.programFolder + QStringLiteral("/umtaxo.offen");
}

Umbenennung::Umbenennung(const albumdb::AlbumContext& album, platform::DaoDataControl& daten)
    : m_album(album), m_daten(daten) {}

Umbenennung::Ergebnis Umbenennung::ausführen(const QString& alterName,
                                             const QString& neuerName) const {
    // The comparison is exact, so a change of case alone goes on as a rename.
    if (neuerName == alterName)
        return {Ausgang::Gleich};

    // The new name: a good file name, below the program folder, in a folder
    // that exists.
    const files::CheckedName neu = files::checkOutsideName(neuerName, m_album.programFolder);
    // Tested ahead of the general check below, so that a forbidden character ends in Abgelehnt,
    // while a name that leads out of the album ends in Korrigierbar.
    if (neu.problem == files::NameProblem::BadCharacter || hatVerboteneZeichen(neuerName)) {
        platform::msgBox(
            meldung::umbenennenFehler(meldung::DateiFehler::NameFalsch,
                                      meldung::dateiFehlerText(meldung::DateiFehler::NameFalsch),
                                      alterName, neuerName, false));
        return {Ausgang::Abgelehnt};
    }
    if (!neu.ok()) {
        platform::msgBox(meldung::neuerNameAußerhalb());
        return {Ausgang::Korrigierbar};
    }
    // The program makes no folders.
    if (!QFileInfo(QFileInfo(neu.path).path()).isDir()) {
        platform::msgBox(meldung::falschesVerzeichnis());
        return {Ausgang::Korrigierbar};
    }
    // The old name comes from the record: it too must lead into the album.
    const files::CheckedName alt = files::checkOutsideName(alterName, m_album.programFolder);
    // Another new name would not help here, hence Abgelehnt and not Korrigierbar.
    if (!alt.ok()) {
        platform::msgBox(meldung::alterNameAußerhalb(alterName));
        return {Ausgang::Abgelehnt};
    }

    jet::Database* db = m_daten.Database();
    jet::Recordset* rs = m_daten.Recordset();
    if (!db || !rs)
        return {Ausgang::Abgelehnt};
    const albumdb::AlbumNames namen = m_album.names();
    const QString notiz = umbenennungsNotiz(m_album);
    const files::FileRecordResult ergebnis =
        files::moveFileWithRecord(*db, alt.path, neu.path,
                                  [&] {
                                      // Both columns change between one Edit and one Update, so
                                      // the stored name and the short name cut from it are saved
                                      // together or not at all.
                                      rs->Edit();
                                      rs->setValue(namen.fileName(), neuerName);
                                      rs->setValue(namen.shortFileName(), kurzName(neuerName));
                                      rs->Update();
                                  },
                                  notiz, {alterName, neuerName});

    switch (ergebnis.status) {
    case UmbenennStatus::Done:
        return {Ausgang::Umbenannt};
    case UmbenennStatus::FileNotMoved:
        dateiNichtBewegt(ergebnis, notiz, alterName, neuerName, alt.path);
        break;
    case UmbenennStatus::RecordNotChanged:
        platform::msgBox(meldung::satzNichtGespeichert(ergebnis.errorNumber, ergebnis.error));
        break;
    case UmbenennStatus::FileNotMovedBack:
        platform::msgBox(
            meldung::dateiNichtZurück(ergebnis.errorNumber, ergebnis.error, alterName, neuerName));
        break;
    }
    // A failure between Edit and Update can leave the set in the middle of an edit; the pending
    // values are dropped so that they do not linger in the current record.
    if (rs->editing())
        rs->CancelUpdate();
    // Only RecordNotChanged asks for a new reading. After FileNotMoved the record was not touched,
    // and after FileNotMovedBack the file does not stand under its old name.
    return {Ausgang::Abgelehnt, ergebnis.status == UmbenennStatus::RecordNotChanged};
}

} // namespace renamer
