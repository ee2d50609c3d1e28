/*
 * Answers whether a record shows a given file, and deletes a surplus file once every check has
 * passed. überflüssigeDateiLöschen stops at the first obstacle: a name that is refused, a file no
 * longer there under its spelling, or a record found by hatDatensatz. Only then does it call
 * deleteUserFile, whose status it turns into a Löschergebnis.
 */
#include "maintenance/nachpruefen3.h"

#include "albumdb/albumschema.h"
#include "files/storedname.h"
#include "files/trash.h"
#include "jet/database.h"
#include "jet/recordset.h"

namespace maintenance {

// O'Neil.jpg becomes 'O''Neil.jpg'.
QString jetTextLiteral(const QString& text) {
    QString literal = text;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + literal + QLatin1Char('\'');
}

bool hatDatensatz(jet::Database& db, int sprache, const QString& gespeichert,
                  const QString& appPath) {
    const albumdb::AlbumNames namen(sprache);
    const QString spalte = QLatin1Char('[') + namen.fileName() + QLatin1Char(']');
    // The query only gathers candidates, since its comparison ignores case; the loop below
    // decides.
    jet::Recordset treffer(db,
                           QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM [") +
                               namen.table() + QStringLiteral("] WHERE ") + spalte +
                               QStringLiteral(" = ") + jetTextLiteral(gespeichert),
                           jet::RecordsetType::Snapshot);
    const QString datei = platform::files::nativePath(gespeichert, appPath);
    for (; !treffer.isEOF(); treffer.MoveNext()) {
        // An equal spelling settles it without resolving. Otherwise, asked about A.jpg with a
        // record a.jpg, the answer is true only if that record resolves to A.jpg; if a.jpg exists
        // as well and is picked, A.jpg has no record.
        const QString name = treffer.value(0).toString();
        if (name == gespeichert || platform::files::resolveStoredName(name, appPath) == datei)
            return true;
    }
    return false;
}

Löschergebnis überflüssigeDateiLöschen(jet::Database& db, int sprache, const QString& gespeichert,
                                       const QString& appPath, QString* fehler,
                                       platform::files::IfNoTrash ohnePapierkorb) {
    using namespace platform::files;
    const CheckedName geprueft = checkOutsideName(gespeichert, appPath);
    if (!geprueft.ok())
        return Löschergebnis::Abgewiesen;
    // The walk found the file under this very spelling. Where it is gone, the
    // resolver would find a file that differs in case only: another file,
    // maybe one with a record, which must not go in its place.
    if (geprueft.path != nativePath(gespeichert, appPath))
        return Löschergebnis::Fehlt;
    if (hatDatensatz(db, sprache, gespeichert, appPath))
        return Löschergebnis::HatDatensatz;
    // With Keep a missing trash ends in KeinPapierkorb. A caller that then allows final deletion
    // calls the whole function again, so the checks above are repeated.
    const DeleteResult ergebnis =
        deleteUserFile(geprueft.path, IfWriteProtected::Refuse, ohnePapierkorb);
    switch (ergebnis.status) {
    case DeleteStatus::Trashed:
        return Löschergebnis::Gelöscht;
    case DeleteStatus::Deleted:
        return Löschergebnis::EndgültigGelöscht;
    case DeleteStatus::NoTrash:
        return Löschergebnis::KeinPapierkorb;
    case DeleteStatus::Missing:
        return Löschergebnis::Fehlt;
    case DeleteStatus::WriteProtected:
        return Löschergebnis::Schreibgeschützt;
    case DeleteStatus::Failed:
        break;
    }
    // Only a failed deletion gets here. With any other result fehler keeps its old content, so it
    // is to be read only after Fehler.
    if (fehler)
        *fehler = ergebnis.error;
    return Löschergebnis::Fehler;
}

} // namespace maintenance
