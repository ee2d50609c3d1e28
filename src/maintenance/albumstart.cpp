#include "maintenance/albumstart.h"

#include "albumdb/albumschema.h"
#include "albumdb/startupmessages.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "files/storedname.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/pruefabfragen.h"
#include "settings/module1.h"

#include <QFileInfo>
#include <QVariant>

namespace maintenance {

Albumstart::Albumstart(albumdb::AlbumContext& album) : m_album(album) {}

bool Albumstart::albumDa() const {
    if (QFileInfo(m_album.albumFile()).isFile())
        return true;
    platform::msgBox(settings::text(2035) + m_album.albumFile() + settings::text(2036));
    platform::End();
    return false;
}

bool Albumstart::öffnen(jet::Workspace& ws,
                        const std::function<void(std::shared_ptr<jet::Recordset>)>& anzeigen) {
    try {
        try {
            m_album.database = ws.openDatabase(m_album.albumFile(), false, false);
        } catch (const jet::JetError& e) {
            if (e.number() != jet::Err::CannotOpenForWriting && e.number() != jet::Err::CouldNotUse)
                throw;
            if (platform::msgBox(albumdb::startupmsg::readOnlyQuestion(m_album.programFolder)) !=
                platform::Answer::Yes) {
                platform::End();
                return false;
            }
            // Held for this program alone: nobody changes the album under a
            // run that cannot write it.
            m_album.database = ws.openDatabase(m_album.albumFile(), true, true);
            m_lesemodus = true;
        }
        if (!m_lesemodus) {
            // The indexes the main program gives an album at its start: the
            // checks' walks and look-ups by file name go through them.
            try {
                albumdb::ensureAlbumIndexes(*m_album.database, m_album.sprache);
            } catch (const jet::JetError&) {
                // The checks work without them, only slower; the next start
                // tries again.
            }
        }
        anzeigen(abfragen::standardSätze(*m_album.database, m_album.names()));
    } catch (const jet::JetError& e) {
        // The table of the other language (an English album under a German
        // vadud.ini), a damaged file, ...: the program cannot work.
        fehlerMelden(e.number(), e.description());
        platform::End();
        return false;
    }
    return true;
}

Albumstart::Erster Albumstart::erstenDatensatzPrüfen(jet::Recordset& sätze) const {
    if (sätze.isBOF() && sätze.isEOF()) {
        platform::msgBox(settings::text(2145) + m_album.albumFile() + settings::text(2146));
        return Erster::Leer;
    }
    try {
        const QVariant wert = sätze.value(m_album.names().fileName());
        // An empty stored name is no name in the program folder either.
        const QString gespeichert = wert.isNull() ? QString() : wert.toString();
        if (!gespeichert.startsWith(platform::files::FolderMark)) {
            if (platform::msgBox(albumdb::startupmsg::storedNameNotInProgramFolder()) !=
                platform::Answer::Yes) {
                platform::End();
                return Erster::Beendet;
            }
        }
        const QString aufgelöst =
            platform::files::resolveStoredName(gespeichert, m_album.programFolder);
        if (!QFileInfo(aufgelöst).isFile()) {
            if (platform::msgBox(albumdb::startupmsg::firstFileMissing(aufgelöst)) !=
                platform::Answer::Yes) {
                platform::End();
                return Erster::Beendet;
            }
        }
    } catch (const jet::JetError& e) {
        fehlerMelden(e.number(), e.description());
        platform::End();
        return Erster::Beendet;
    }
    return Erster::Gut;
}

jet::Database* Albumstart::wiederÖffnen(jet::Workspace& ws, const albumdb::AlbumContext& album) {
    return ws.openDatabase(album.albumFile(), false, false);
}

void Albumstart::fehlerMelden(long nummer, const QString& text) {
    platform::msgBox(QStringLiteral("Errornumber=") + QString::number(nummer) +
                     QStringLiteral("\r\n") + QStringLiteral("Errortext=") + text);
}

} // namespace maintenance
