#include "maintenance/generierungsdrop.h"

#include "dialogs/dialogs.h"
#include "maintenance/albumendungen.h"
#include "maintenance/generierungsregeln.h"
#include "settings/module1.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace maintenance {

QStringList lokaleDateien(const QMimeData* daten) {
    QStringList dateien;
    if (!daten || !daten->hasUrls())
        return dateien;
    const QList<QUrl> urls = daten->urls();
    for (const QUrl& url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            dateien << url.toLocalFile();
    return dateien;
}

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

} // namespace maintenance
