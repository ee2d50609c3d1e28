// The search form's menu commands: the tools menu, the language menu and the
// help.
#include "query.h"

#include "album/schreibprobe.h"
#include "album/vadudstate.h"
#include "albumdb/albumcontext.h"
#include "dialogs/dialogs.h"
#include "settings/hilfedatei.h"
#include "settings/module1.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace album {
namespace {

const QString kMenuCrLf = QStringLiteral("\r\n");

bool startDetached(const QString& program, const QString& folder) {
    return QProcess::startDetached(program, {}, folder);
}

} // namespace

void Query::mnuTool_Click(const QString& programName, int messageLine1, int messageLine2) {
    const QString path = m_album.programFolder + QLatin1Char('/') + programName;
    const QFileInfo file(path);
    // Only an ordinary file counts; a hidden one does not.
    const bool found = file.exists() && file.isFile() && !file.isHidden();
    // The program runs beside this one, which keeps the album open; a start
    // that fails is told like a missing file, and this program goes on.
    const ProgramStarter start =
        anbindung.programStarter ? anbindung.programStarter : ProgramStarter(startDetached);
    if (found && start(path, QDir::currentPath()))
        return;
    platform::msgBox(settings::text(messageLine1) + kMenuCrLf + settings::text(messageLine2));
}

void Query::mnuSprache_Click() {
    const QString secondFile = m_album.exportFile();
    // The conversion deletes and re-makes the second album file.
    if (!zumSchreibenFrei(secondFile)) {
        platform::msgBox(secondFile + kMenuCrLf + settings::text(2210));
        return;
    }
    if (vadud().Lesemodus) {
        platform::msgBox(m_album.albumFile() + kMenuCrLf + settings::text(2210));
        return;
    }
    if (anbindung.languageDialog)
        anbindung.languageDialog();
}

QString Query::helpFile() const {
    return settings::hilfeDatei(m_album.programFolder, m_album.sprache,
                                QStringLiteral("vadud.HLP"));
}

void Query::mnuHilfe_Click() {
    settings::hilfeDateiZeigen(helpFile());
}

} // namespace album
