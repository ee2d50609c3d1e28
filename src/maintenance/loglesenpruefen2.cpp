// After check 2: move each reported file into the folder of its record's
// year and name it there in the record, file and record in one step; the
// move itself is JahresordnerUmzug.
#include "dialogs/dialogs.h"
#include "jet/recordset.h"
#include "maintenance/duplikatname.h"
#include "maintenance/form1.h"
#include "maintenance/loglesen.h"
#include "maintenance/pruefen2lauf.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/mousepointer.h"

namespace maintenance {
namespace {

// The dialog DuplikatName for a target path that is taken. Its cancel and
// its OK are noted in the main window; its close box keeps the last answer.
std::optional<QString> andererName(Form1& form1, QWidget* parent, const QString& ziel) {
    platform::setMousePointer(platform::Pointer::Default);
    DuplikatName dialog(ziel, parent);
    dialog.Form_Load();
    platform::showModally(&dialog);
    platform::setMousePointer(platform::Pointer::Hourglass);
    switch (dialog.antwort()) {
    case DuplikatName::Antwort::Ok:
        form1.zustand().DuplikatNameAbgebrochen = false;
        return dialog.ziel();
    case DuplikatName::Antwort::Abgebrochen:
        form1.zustand().DuplikatNameAbgebrochen = true;
        return std::nullopt;
    case DuplikatName::Antwort::Geschlossen:
        break;
    }
    if (form1.zustand().DuplikatNameAbgebrochen)
        return std::nullopt;
    return ziel;
}

} // namespace

void LogLesen::btnPrüfen2Dateienverschieben_Click() {
    using settings::text;
    // An album that cannot be written (open read-only, or write-protected
    // since) changes neither records nor files: refused before anything
    // moves, not after each file only to be moved back when its record
    // cannot be saved.
    if (form1.SchreibschutzAbweisen())
        return;
    hide();
    JahresordnerUmzug::Umgebung umgebung;
    const albumdb::AlbumContext album = form1.album();
    umgebung.db = album.database;
    umgebung.namen = album.names();
    umgebung.appPath = album.programFolder;
    umgebung.andererName = [this](const QString& ziel) { return andererName(form1, this, ziel); };
    const std::shared_ptr<jet::Recordset> befunde =
        Prüfen2Lauf({album.database, umgebung.namen, {}}).befunde();
    form1.BefundeAnzeigen(befunde);
    platform::setMousePointer(platform::Pointer::Hourglass);
    const QStringList nichtVerschoben = JahresordnerUmzug(umgebung).laufen(*befunde);
    platform::setMousePointer(platform::Pointer::Default);

    QString meldung = text(1415) + QStringLiteral("\r\n") + text(1416);
    if (!nichtVerschoben.isEmpty())
        meldung += QStringLiteral("\r\n\r\n") + text(1485) + QStringLiteral("\r\n") +
                   nichtVerschoben.join(QStringLiteral("\r\n"));
    platform::msgBox(meldung);
    close();
    form1.btnReset_Click();
}

} // namespace maintenance
