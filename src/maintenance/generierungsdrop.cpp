/*
 * Turns files dropped on the window into list entries. The handler set by dropVerbinden fetches
 * the local paths from the drop, has DropAufnahme convert and filter them, and adds what is left
 * to the window. DropAufnahme remembers accepted entries from one drop to the next until öffnen
 * clears them, so entries that reach the list another way have to be announced through vormerken.
 */
#include "maintenance/generierungsdrop.h"

#include "dialogs/dialogs.h"
#include "files/dropdateien.h"
#include "maintenance/albumendungen.h"
#include "maintenance/generierungsregeln.h"
#include "maintenance/neuedatensaetzegenerieren.h"
#include "settings/module1.h"

#include "window/mousepointer.h"

#include <QFileInfo>
#include <QMimeData>

namespace maintenance {

QString erweiterungsHinweis() {
    using settings::text;
    return text(2304) + albumEndungenHinweis() + text(2092) + platform::CrLf + text(2306) +
           platform::CrLf + text(2094);
}

DropAufnahme::DropAufnahme(QString appPath) : m_appPath(std::move(appPath)) {}

void DropAufnahme::öffnen() {
    m_bekannt.clear();
    ErweiterungsHinweisZeigen = true;
}

void DropAufnahme::vormerken(const QString& eintrag) {
    m_bekannt.insert(eintrag.toCaseFolded());
}

bool DropAufnahme::enthält(const QString& eintrag) const {
    return m_bekannt.contains(eintrag.toCaseFolded());
}

QStringList DropAufnahme::aufnehmen(const QStringList& pfade) {
    QStringList neu;
    for (const QString& pfad : pfade) {
        const QString eintrag = generierung::eintragAusPfad(pfad, m_appPath);
        if (enthält(eintrag))
            continue;
        // The folder test needs the native path, as the entry is already in Windows form; without
        // it a folder whose name has an album ending would pass. Refused entries are not
        // remembered and are tested again at the next drop.
        if (istAlbumDatei(eintrag) && !QFileInfo(pfad).isDir()) {
            vormerken(eintrag);
            neu << eintrag;
        } else if (ErweiterungsHinweisZeigen) {
            platform::msgBox(erweiterungsHinweis());
            ErweiterungsHinweisZeigen = false;
        }
    }
    return neu;
}

void dropVerbinden(NeueDatensätzeGenerieren& fenster, DropAufnahme& aufnahme) {
    // aufnahme is captured by reference and must outlive the handler.
    fenster.DropAktion = [&aufnahme](NeueDatensätzeGenerieren& ziel, const QMimeData& daten) {
        const QStringList dateien = platform::files::lokaleDateien(&daten);
        if (dateien.isEmpty())
            return false;
        platform::setMousePointer(platform::Pointer::Hourglass);
        // The window is asked too, since its list may hold entries aufnahme was never told of.
        for (const QString& eintrag : aufnahme.aufnehmen(dateien))
            if (!ziel.EnthältEintrag(eintrag))
                ziel.EintragHinzufügen(eintrag);
        platform::setMousePointer(platform::Pointer::Default);
        return true;
    };
}

} // namespace maintenance
