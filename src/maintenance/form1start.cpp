// The start-up of the maintenance program: language, captions, the album
// opened for the whole run and bound to the grid, and a look at the first
// record's stored name before the user can work.
#include "maintenance/form1.h"

#include "albumdb/albumschema.h"
#include "albumdb/startupmessages.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "files/storedname.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/pruefabfragen.h"
#include "settings/module1.h"

#include <QFileInfo>

namespace maintenance {

bool Form1::Form_Load() {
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

    Texte();

    Data1->DatabaseName = album::startupmsg::albumPath(AppPath);
    if (!QFileInfo(Data1->DatabaseName).isFile()) {
        platform::msgBox(settings::text(2035) + Data1->DatabaseName + settings::text(2036));
        platform::End();
        return false;
    }
    DBGrid1->setCaption(Data1->DatabaseName);
    DBGrid1->setAllowRowSizing(false);

    ws = &jet::Workspace::defaultWorkspace();
    if (!albumÖffnen())
        return false;
    return erstenDatensatzPrüfen();
}

bool Form1::albumÖffnen() {
    try {
        try {
            db = ws->openDatabase(Data1->DatabaseName, false, false);
        } catch (const jet::JetError& e) {
            if (e.number() != jet::Err::CannotOpenForWriting && e.number() != jet::Err::CouldNotUse)
                throw;
            if (platform::msgBox(album::startupmsg::readOnlyQuestion(AppPath)) !=
                platform::Answer::Yes) {
                platform::End();
                return false;
            }
            // Held for this program alone: nobody changes the album under a
            // run that cannot write it.
            db = ws->openDatabase(Data1->DatabaseName, true, true);
            Lesemodus = true;
        }
        if (!Lesemodus) {
            // The indexes the main program gives an album at its start: the
            // checks' walks and look-ups by file name go through them.
            try {
                album::ensureAlbumIndexes(*db, settings::module1().Sprache);
            } catch (const jet::JetError&) {
                // The checks work without them, only slower; the next start
                // tries again.
            }
        }
        DatenAnzeigen(abfragen::standardSätze(*db, album::AlbumNames(settings::module1().Sprache)));
    } catch (const jet::JetError& e) {
        // The table of the other language (an English album under a German
        // vadud.ini), a damaged file, ...: the program cannot work.
        fehlerMelden(e.number(), e.description());
        platform::End();
        return false;
    }
    return true;
}

bool Form1::erstenDatensatzPrüfen() {
    if (rst->isBOF() && rst->isEOF()) {
        platform::msgBox(settings::text(2145) + AppPath + QStringLiteral("/vadud.mdb") +
                         settings::text(2146));
        // The empty grid shows its columns as a full one would.
        try {
            StandardSpaltenbreiten();
            SpaltenbreiteMerken();
        } catch (const jet::JetError&) {
        }
        return true;
    }
    try {
        const QVariant wert = rst->value(settings::text(1028));
        // An empty stored name is no name in the program folder either.
        const QString gespeichert = wert.isNull() ? QString() : wert.toString();
        if (!gespeichert.startsWith(platform::files::FolderMark)) {
            if (platform::msgBox(album::startupmsg::storedNameNotInProgramFolder()) !=
                platform::Answer::Yes) {
                platform::End();
                return false;
            }
        }
        const QString aufgeloest = platform::files::resolveStoredName(gespeichert, AppPath);
        if (!QFileInfo(aufgeloest).isFile()) {
            if (platform::msgBox(album::startupmsg::firstFileMissing(aufgeloest)) !=
                platform::Answer::Yes) {
                platform::End();
                return false;
            }
        }
        StandardSpaltenbreiten();
        SpaltenbreiteMerken();
    } catch (const jet::JetError& e) {
        fehlerMelden(e.number(), e.description());
        platform::End();
        return false;
    }
    return true;
}

} // namespace maintenance
