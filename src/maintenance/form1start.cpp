// The start-up of the maintenance program: language, captions, the album
// opened for the whole run and bound to the grid, and a look at the first
// record's stored name before the user can work; the album's part is
// Albumstart.
#include "maintenance/form1.h"

#include "dialogs/program.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/albumstart.h"
#include "maintenance/datensteuerung.h"
#include "settings/module1.h"

namespace maintenance {

bool Form1::Form_Load() {
    spracheFestlegen();
    Texte();

    Albumstart start(m_album);
    Data1->DatabaseName = m_album.albumFile();
    if (!start.albumDa())
        return false;
    DBGrid1->setCaption(Data1->DatabaseName);
    DBGrid1->setAllowRowSizing(false);

    ws = &jet::Workspace::defaultWorkspace();
    const bool offen = start.öffnen(*ws, [this](std::shared_ptr<jet::Recordset> sätze) {
        db = m_album.database;
        DatenAnzeigen(std::move(sätze));
    });
    db = m_album.database;
    Lesemodus = start.lesemodus();
    if (!offen)
        return false;
    const Albumstart::Erster erster = start.erstenDatensatzPrüfen(*rst);
    if (erster == Albumstart::Erster::Beendet)
        return false;
    return standardLayoutMerken(erster == Albumstart::Erster::Leer);
}

void Form1::spracheFestlegen() {
    settings::Module1& m = settings::module1();
    // The program folder without a trailing separator ("" at the root).
    AppPath = m.AppPath;
    while (AppPath.endsWith(QLatin1Char('/')))
        AppPath.chop(1);
    m.AppPath = AppPath;

    // The language of vadud.ini: "1" English, "0", nothing or another
    // number German.
    m.program = settings::Program::Pruvex;
    m.ReadVadudIniFile();
    m.settleLanguage();
    m_album = albumdb::AlbumContext{AppPath, m.Sprache, nullptr};
}

bool Form1::standardLayoutMerken(bool leer) {
    try {
        StandardSpaltenbreiten();
        SpaltenbreiteMerken();
    } catch (const jet::JetError& e) {
        // The empty grid shows its columns as a full one would, where it can.
        if (leer)
            return true;
        fehlerMelden(e.number(), e.description());
        platform::End();
        return false;
    }
    return true;
}

} // namespace maintenance
