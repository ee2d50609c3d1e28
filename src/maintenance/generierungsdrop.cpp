#include "maintenance/generierungsdrop.h"

#include "dialogs/dialogs.h"
#include "files/dropdateien.h"
#include "maintenance/albumendungen.h"
#include "maintenance/generierungsregeln.h"
#include "settings/module1.h"

#include "window/mousepointer.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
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

ListenDrop::ListenDrop(QListWidget* liste, DropAufnahme& aufnahme, std::function<bool()> laeuft)
    : QObject(liste), m_liste(liste), m_aufnahme(aufnahme), m_laeuft(std::move(laeuft)) {
    m_liste->setAcceptDrops(true);
    m_liste->viewport()->setAcceptDrops(true);
    m_liste->viewport()->installEventFilter(this);
}

int ListenDrop::List1_OLEDragDrop(const QMimeData* daten) {
    const QStringList dateien = platform::files::lokaleDateien(daten);
    if (dateien.isEmpty())
        return 0;
    platform::setMousePointer(platform::Pointer::Hourglass);
    const QStringList neu = m_aufnahme.aufnehmen(dateien);
    for (const QString& eintrag : neu) {
        if (m_liste->isSortingEnabled()) {
            m_liste->addItem(eintrag);
            continue;
        }
        // Alphabetical without regard to case, as the album compares names.
        int unten = 0;
        int oben = m_liste->count();
        while (unten < oben) {
            const int mitte = (unten + oben) / 2;
            if (QString::compare(m_liste->item(mitte)->text(), eintrag, Qt::CaseInsensitive) <= 0)
                unten = mitte + 1;
            else
                oben = mitte;
        }
        m_liste->insertItem(unten, eintrag);
    }
    platform::setMousePointer(platform::Pointer::Default);
    return int(neu.size());
}

bool ListenDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_liste->viewport())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* zug = static_cast<QDragMoveEvent*>(event);
        if (m_laeuft && m_laeuft()) {
            zug->ignore();
        } else {
            zug->setDropAction(Qt::CopyAction);
            zug->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Without files (text, a picture from another program) the drop
        // does nothing and says so to its source.
        if ((m_laeuft && m_laeuft()) || !drop->mimeData() || !drop->mimeData()->hasUrls()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        List1_OLEDragDrop(drop->mimeData());
        return true;
    }
    default:
        return false;
    }
}

} // namespace maintenance
