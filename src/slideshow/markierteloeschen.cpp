#include "slideshow/markierteloeschen.h"

#include "dialogs/dialogs.h"
#include "files/trash.h"
#include "settings/module1.h"
#include "window/keys.h"

namespace slideshow {

LöschErgebnis markierteDateienLöschen(const QStringList& pfade,
                                      const std::function<void(int k)>& gelöscht) {
    namespace files = platform::files;
    LöschErgebnis ergebnis;
    for (int k = 0; k < pfade.size(); ++k) {
        // The one file the entry names: the path is never read as a pattern,
        // and a write-protected file is kept.
        const QString& pfad = pfade[k];
        files::DeleteResult geloescht = files::deleteUserFile(pfad);
        // The question promised the trash: a file no trash can take goes for
        // good only after a second question that says so.
        if (geloescht.status == files::DeleteStatus::NoTrash) {
            if (!platform::askYesNo(pfad + platform::CrLf + settings::text(2470),
                                    platform::Icon::Exclamation)) {
                ergebnis.behalten << pfad;
                continue;
            }
            geloescht = files::deleteUserFile(pfad, files::IfWriteProtected::Refuse,
                                              files::IfNoTrash::DeleteForGood);
        }
        if (!geloescht.ok()) {
            ergebnis.nichtGelöscht = true;
            continue;
        }
        if (geloescht.status == files::DeleteStatus::Deleted)
            ergebnis.endgültig << pfad;
        if (gelöscht)
            gelöscht(k);
    }
    return ergebnis;
}

void löschErgebnisMelden(const LöschErgebnis& ergebnis) {
    if (ergebnis.nichtGelöscht)
        platform::msgBox(settings::text(3114));
    if (!ergebnis.endgültig.isEmpty())
        platform::msgBox(settings::text(2472) + platform::CrLf +
                         ergebnis.endgültig.join(platform::CrLf));
    if (!ergebnis.behalten.isEmpty())
        platform::msgBox(settings::text(2473) + platform::CrLf +
                         ergebnis.behalten.join(platform::CrLf));
}

} // namespace slideshow
