/*
 * Brackets a check run around the report it shares with the caller. The order of calls matters:
 * beginnen stores the check's name, which logÖffnen then writes into the header, and logBeenden
 * chooses the closing line and the note by the findings flag as it stands at the end of the run.
 */
#include "maintenance/pruefrahmen.h"

#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "maintenance/pruefbericht.h"
#include "maintenance/prueflog.h"
#include "settings/module1.h"

#include <QDateTime>

#include <utility>

namespace maintenance {
namespace {
const QString Zeilenumbruch = QStringLiteral("\r\n");
}

PrüfRahmen::PrüfRahmen(PrüfBericht& bericht, albumdb::AlbumContext album,
                       std::function<void(const QString& notiz)> notizZeigen)
    : m_bericht(bericht), m_album(std::move(album)), m_notizZeigen(std::move(notizZeigen)) {
    // Calling an empty std::function throws, so a missing callback is replaced by one that does
    // nothing and the later calls need no test.
    if (!m_notizZeigen)
        m_notizZeigen = [](const QString&) {};
}

void PrüfRahmen::beginnen(const QString& prüfenNummer) {
    m_bericht.PrüfenNummer = prüfenNummer;
    m_notizZeigen(QString());
    m_bericht.FehlerGefunden = false;
}

bool PrüfRahmen::logÖffnen(bool bearbeitungsHinweis) {
    const QString pfad = prüflogPfad(m_album.programFolder);
    if (!m_bericht.Log.oeffnen(pfad)) {
        platform::msgBox(settings::text(2035) + QLatin1Char(' ') + pfad + QLatin1Char(' ') +
                             settings::text(1372) + Zeilenumbruch + QStringLiteral("Errortext=") +
                             m_bericht.Log.fehlerText() + Zeilenumbruch +
                             QStringLiteral("Errornumber=") +
                             QString::number(m_bericht.Log.fehlerNummer()),
                         platform::Buttons::Ok, platform::Icon::Critical);
        // At once: no compaction, the album is left as it is.
        platform::End();
        return false;
    }
    const QString datum =
        allgemeinesDatum(QDateTime::currentDateTime(), datumsLocale(m_album.sprache));
    m_bericht.Log.schreiben(
        prüflogKopf(datum, m_bericht.PrüfenNummer, m_album.programFolder, bearbeitungsHinweis));
    return true;
}

QString PrüfRahmen::logBeenden(const QString& abbruch) {
    const QString pfad = prüflogPfad(m_album.programFolder);
    // A run that stopped early found nothing in the records it left out: it
    // must not read as an album without errors.
    if (!abbruch.isEmpty())
        m_bericht.Log.schreiben(abbruch);
    else if (!m_bericht.FehlerGefunden)
        m_bericht.Log.schreiben(settings::text(1382));
    // The closing line is written before this test, because closing also reports a write that
    // failed earlier in the run.
    if (m_bericht.Log.schliessen()) {
        const QString fehler = settings::text(1383) + pfad;
        // A cancelled run with findings gives abbruch, " - " and the text with the log's path;
        // without findings it gives abbruch alone. Only a run that reached its end can show the
        // text for no findings.
        const QString notiz =
            abbruch.isEmpty()
                ? (m_bericht.FehlerGefunden ? fehler : settings::text(1382))
                : (m_bericht.FehlerGefunden ? abbruch + QStringLiteral(" - ") + fehler : abbruch);
        m_notizZeigen(notiz);
        return notiz;
    }
    // A log that lacks lines must not pass for a clean result.
    const QString hinweis = settings::text(2035) + pfad + QLatin1Char(' ') + settings::text(1464);
    // This note takes the place of every other result, so a cancelled run whose log failed does
    // not show abbruch here.
    m_notizZeigen(hinweis);
    platform::msgBox(hinweis + Zeilenumbruch + QStringLiteral("Errortext=") +
                         m_bericht.Log.fehlerText() + Zeilenumbruch +
                         QStringLiteral("Errornumber=") +
                         QString::number(m_bericht.Log.fehlerNummer()),
                     platform::Buttons::Ok, platform::Icon::Critical);
    return hinweis;
}

} // namespace maintenance
