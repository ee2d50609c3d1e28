#include "loeschung.h"

#include "files/filerecord.h"
#include "files/storedname.h"
#include "files/trash.h"
#include "grid/daodatacontrol.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "renamer/aendernmeldungen.h"
#include "renamer/satzsuche.h"
#include "settings/module1.h"

#include <QFileInfo>

namespace renamer {
namespace {

namespace files = platform::files;
using LöschStatus = files::FileRecordDeleteResult::Status;

bool ja(const platform::MessageBox& box) {
    return platform::msgBox(box) == platform::Answer::Yes;
}

} // namespace

Löschung::Löschung(const albumdb::AlbumContext& album, platform::DaoDataControl& daten)
    : m_album(album), m_daten(daten) {}

Löschung::Ergebnis Löschung::ausführen(const QString& alterName) const {
    const files::CheckedName alt = files::checkOutsideName(alterName, m_album.programFolder);
    // A name that leads out of the album: its file is never touched.
    if (!alt.ok())
        return nurSatz(meldung::außerhalbNurSatzFrage(alterName));
    const QString& pfad = alt.path;
    const QFileInfo info(pfad);
    if (!info.exists() && !info.isSymLink())
        return nurSatz(meldung::nurSatzLöschenFrage(alterName));
    // Nothing goes without a Yes; a No leaves the dialog open.
    if (!ja(meldung::löschenFrage(alterName)))
        return {true};
    files::IfWriteProtected schreibschutz = files::IfWriteProtected::Refuse;
    if (files::isWriteProtected(pfad)) {
        if (!ja(meldung::schreibschutzFrage(alterName)))
            return {true};
        schreibschutz = files::IfWriteProtected::Delete;
    }

    jet::Database* db = m_daten.Database();
    jet::Recordset* rs = m_daten.Recordset();
    if (!db || !rs)
        return {};
    files::FileRecordDeleteResult ergebnis =
        files::deleteFileWithRecord(*db, pfad, schreibschutz, [&] { rs->Delete(); });
    // The question promised the trash: a file no trash can take goes for
    // good only after a second question that says so; No keeps file and
    // record, and the dialog stays open as after the first No.
    if (ergebnis.status != LöschStatus::FileNotDeleted ||
        ergebnis.deletion.status != files::DeleteStatus::NoTrash)
        return auswerten(ergebnis, alterName, Satz::Unverändert);
    if (!ja(meldung::endgültigFrage(alterName)))
        return {true};
    if (!satzWiederfinden(alterName)) {
        platform::msgBox(meldung::satzNichtWiedergefunden());
        return {false, Satz::NeuGelesen};
    }
    rs = m_daten.Recordset();
    ergebnis = files::deleteFileWithRecord(
        *db, pfad, schreibschutz, [&] { rs->Delete(); }, files::IfNoTrash::DeleteForGood);
    return auswerten(ergebnis, alterName, Satz::NeuGelesen);
}

Löschung::Ergebnis Löschung::auswerten(const files::FileRecordDeleteResult& ergebnis,
                                       const QString& alterName, Satz bisher) const {
    switch (ergebnis.status) {
    case LöschStatus::Done:
        if (ergebnis.deletion.status == files::DeleteStatus::Deleted)
            platform::msgBox(meldung::endgültigGelöscht(alterName));
        // The record is gone from the set; it is not read again, the rows
        // close up.
        return {false, Satz::Gelöscht};
    case LöschStatus::FileNotDeleted:
        if (ergebnis.deletion.status == files::DeleteStatus::Missing) {
            const Ergebnis nur = nurSatz(meldung::nurSatzLöschenFrage(alterName));
            return {false, nur.satz == Satz::Gelöscht ? Satz::Gelöscht : bisher};
        }
        platform::msgBox(meldung::löschenFehler(alterName, meldung::DateiFehler::Zugriff,
                                                ergebnis.deletion.error));
        return {false, bisher};
    case LöschStatus::RecordNotChanged:
    case LöschStatus::FileNotRestored:
        break;
    }
    QString verbleib;
    if (ergebnis.status == LöschStatus::RecordNotChanged)
        verbleib = ergebnis.restored ? settings::text(2427) : settings::text(2422);
    else if (ergebnis.deletion.status == files::DeleteStatus::Trashed)
        verbleib = settings::text(2428) + meldung::Zeilenwechsel + ergebnis.deletion.trashPath;
    else
        verbleib = settings::text(2429);
    platform::msgBox(meldung::satzNichtGelöscht(ergebnis.errorNumber, ergebnis.error, verbleib));
    // The record is still there.
    return {false, Satz::NeuZuLesen};
}

Löschung::Ergebnis Löschung::nurSatz(const platform::MessageBox& frage) const {
    if (ja(frage) && löscheNurSatz())
        return {false, Satz::Gelöscht};
    return {};
}

bool Löschung::löscheNurSatz() const {
    jet::Recordset* rs = m_daten.Recordset();
    if (!rs)
        return false;
    try {
        rs->Delete();
    } catch (const jet::JetError& e) {
        platform::msgBox(meldung::satzNichtGelöscht(e.number(), e.description(), QString()));
        return false;
    }
    return true;
}

bool Löschung::satzWiederfinden(const QString& name) const {
    // The rolled-back delete left the set's row marked as deleted: the set
    // is read again and the record found as the dialog found it.
    try {
        m_daten.Refresh();
        jet::Recordset* rs = m_daten.Recordset();
        return rs && findeGenau(*rs, m_album.names().fileName(), name);
    } catch (const jet::JetError&) {
        return false;
    }
}

} // namespace renamer
