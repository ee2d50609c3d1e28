#include "maintenance/ueberfluessigeloeschung.h"

#include "dialogs/dialogs.h"
#include "maintenance/nachpruefen3.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

namespace maintenance {
namespace {

// What befell a file that stays and is named at once; the notice on
// write-protected files only while gemeldet is not set.
void sofortMelden(Löschergebnis ergebnis, const QString& name, const QString& fehler,
                  bool& gemeldet) {
    using settings::text;
    switch (ergebnis) {
    case Löschergebnis::Schreibgeschützt:
        if (!gemeldet) {
            platform::msgBox(text(1411) + platform::CrLf + text(1412) + platform::CrLf +
                             text(1413) + platform::CrLf + text(1414) + platform::CrLf +
                             text(2094));
            gemeldet = true;
        }
        break;
    case Löschergebnis::Abgewiesen:
        platform::msgBox(text(2035) + name + text(1581));
        break;
    case Löschergebnis::Fehler:
        platform::msgBox(text(2035) + name + platform::CrLf + QStringLiteral("Errortext=") +
                         fehler);
        break;
    case Löschergebnis::Gelöscht:
    case Löschergebnis::Fehlt:
    case Löschergebnis::EndgültigGelöscht:
    case Löschergebnis::KeinPapierkorb:
    case Löschergebnis::HatDatensatz:
        break;
    }
}

} // namespace

ÜberflüssigeLöschung::ÜberflüssigeLöschung(albumdb::AlbumContext album,
                                           bool& schreibgeschütztGemeldet)
    : m_album(std::move(album)), m_gemeldet(schreibgeschütztGemeldet) {}

ÜberflüssigeLöschung::Ende
ÜberflüssigeLöschung::löschen(const QStringList& namen,
                              const std::function<void(const QString&)>& entfernt) {
    using settings::text;
    jet::Database& db = *m_album.database;
    const QString& appPath = m_album.programFolder;
    Ende ende;
    for (const QString& name : namen) {
        QString fehler;
        Löschergebnis ergebnis =
            überflüssigeDateiLöschen(db, m_album.sprache, name, appPath, &fehler);
        // The question promised the trash: a file no trash can take goes for
        // good only after a second question that says so.
        if (ergebnis == Löschergebnis::KeinPapierkorb) {
            platform::setMousePointer(platform::Pointer::Default);
            const bool ja =
                platform::askYesNo(name + platform::CrLf + text(2470), platform::Icon::Exclamation);
            platform::setMousePointer(platform::Pointer::Hourglass);
            if (ja)
                ergebnis = überflüssigeDateiLöschen(db, m_album.sprache, name, appPath, &fehler,
                                                    platform::files::IfNoTrash::DeleteForGood);
        }
        if (ergebnis == Löschergebnis::EndgültigGelöscht)
            ende.endgültig << name;
        else if (ergebnis == Löschergebnis::KeinPapierkorb)
            ende.behalten << name;
        else if (ergebnis == Löschergebnis::HatDatensatz)
            ende.mitDatensatz << name;
        else
            sofortMelden(ergebnis, name, fehler, m_gemeldet);
        // Whatever became of it, the entry leaves the list; a file kept for
        // want of a trash is still one without a record and stays listed.
        if (ergebnis != Löschergebnis::KeinPapierkorb)
            entfernt(name);
    }
    return ende;
}

void ÜberflüssigeLöschung::endeMelden(const Ende& ende) {
    using settings::text;
    if (!ende.mitDatensatz.isEmpty())
        platform::msgBox(text(1582) + platform::CrLf + ende.mitDatensatz.join(platform::CrLf));
    if (!ende.endgültig.isEmpty())
        platform::msgBox(text(2472) + platform::CrLf + ende.endgültig.join(platform::CrLf));
    if (!ende.behalten.isEmpty())
        platform::msgBox(text(2473) + platform::CrLf + ende.behalten.join(platform::CrLf));
}

} // namespace maintenance
