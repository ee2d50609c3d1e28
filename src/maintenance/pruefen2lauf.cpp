/*
 * Two walks over the same kind of recordset, the records that Prüfen2Lauf::befunde selects.
 * Prüfen2Lauf::laufen only reads them and hands file name and year to the report.
 * JahresordnerUmzug::laufen moves each file and rewrites its record through the recordset it is
 * walking, so the caller must pass one that can be edited. What could not be moved is collected as
 * text, and the walk goes on with the next record.
 */
#include "maintenance/pruefen2lauf.h"

#include "files/filerecord.h"
#include "files/storedname.h"
#include "jet/recordset.h"
#include "maintenance/pruefabfragen.h"
#include "maintenance/pruefbericht.h"
#include "settings/module1.h"

#include <QFileInfo>

#include <utility>

namespace maintenance {
namespace {

// The name after the last folder; a stored name may separate its folders
// either way.
QString nachLetztemTrenner(const QString& text) {
    // lastIndexOf gives -1 for a separator that is absent; with neither present the sum is 0 and
    // the whole text is the name.
    return text.mid(qMax(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/'))) +
                    1);
}

} // namespace

Prüfen2Lauf::Prüfen2Lauf(Umgebung umgebung) : m_umgebung(std::move(umgebung)) {}

std::shared_ptr<jet::Recordset> Prüfen2Lauf::befunde() const {
    return std::make_shared<jet::Recordset>(*m_umgebung.db, abfragen::prüfen2(m_umgebung.namen));
}

void Prüfen2Lauf::laufen(jet::Recordset& befunde, PrüfBericht& bericht) const {
    // An empty recordset is at both ends at once. Returning here keeps MoveFirst off it and leaves
    // the report's SatzNummer as it was.
    if (befunde.isBOF() && befunde.isEOF())
        return;
    const int dateiname = befunde.fieldIndex(m_umgebung.namen.fileName());
    const int jahr = befunde.fieldIndex(m_umgebung.namen.year());
    befunde.MoveFirst();
    bericht.SatzNummer = 1;
    while (!befunde.isEOF()) {
        bericht.PrüfDateiname = befunde.value(dateiname).toString();
        bericht.LogJahrWiderspruch(befunde.value(jahr).toString());
        befunde.MoveNext();
        // Counted before the callback, so after the last of three records the window is told 4.
        ++bericht.SatzNummer;
        if (m_umgebung.fortschritt)
            m_umgebung.fortschritt(bericht.SatzNummer);
    }
}

JahresordnerUmzug::JahresordnerUmzug(Umgebung umgebung) : m_umgebung(std::move(umgebung)) {}

QStringList JahresordnerUmzug::laufen(jet::Recordset& lauf) const {
    namespace files = platform::files;
    using settings::text;
    const QString& appPath = m_umgebung.appPath;
    const QString dateinameSpalte = m_umgebung.namen.fileName();
    const QString kurzSpalte = m_umgebung.namen.shortFileName();
    const QString jahrSpalte = m_umgebung.namen.year();
    QStringList nichtVerschoben;
    if (lauf.isBOF() && lauf.isEOF())
        return nichtVerschoben;
    lauf.MoveFirst();
    // MoveNext stands in the loop header so that every continue below still advances to the next
    // record.
    for (; !lauf.isEOF(); lauf.MoveNext()) {
        const QString gespeichert = lauf.value(dateinameSpalte).toString();
        const QString jahr = lauf.value(jahrSpalte).toString();
        // The record names the file: it must name one below the program
        // folder, whatever it holds.
        const files::CheckedName alt = files::checkOutsideName(gespeichert, appPath);
        // Tested before the year folder, so a name that fails the check is listed even when its
        // year has no folder.
        if (!alt.ok()) {
            nichtVerschoben << gespeichert + QLatin1Char(' ') + text(1486);
            continue;
        }
        const QString jahresordner = appPath + QLatin1Char('/') + jahr;
        if (!QFileInfo(jahresordner).isDir())
            continue;
        QString name = nachLetztemTrenner(gespeichert);
        QString ziel = jahresordner + QLatin1Char('/') + name;

        // Reads ziel at the time of the call. After another target was chosen, the second call
        // derives name from it again, and the record gets the name the file really has.
        auto verschieben = [&] {
            name = nachLetztemTrenner(ziel);
            return files::moveFileWithRecord(*m_umgebung.db, alt.path, ziel, [&] {
                lauf.Edit();
                // For the year 1999 and the name a.jpg the record then holds "+:\1999\a.jpg", and
                // the short name column "a.jpg".
                lauf.setValue(dateinameSpalte,
                              QString(QStringLiteral("+:\\") + jahr + QLatin1Char('\\') + name));
                lauf.setValue(kurzSpalte, name);
                lauf.Update();
            });
        };
        auto belegt = [&] { return QFileInfo::exists(files::pathIgnoringCase(ziel)); };
        const QString doppelt = alt.path + QLatin1Char(' ') + text(1301) + QStringLiteral(": ");
        std::optional<files::FileRecordResult> ergebnis;
        if (!belegt())
            ergebnis = verschieben();
        // No result means the name was taken before any attempt. TargetExists means the move
        // itself met a taken name although belegt had found none. Both lead to the same question.
        if (!ergebnis || ergebnis->move.status == files::MoveStatus::TargetExists) {
            // Without a callback nobody can be asked, which counts as a cancel: the file stays and
            // is not listed.
            const std::optional<QString> anderer =
                m_umgebung.andererName ? m_umgebung.andererName(ziel) : std::nullopt;
            if (!anderer)
                continue;
            ziel = *anderer;
            // Nothing chosen: the name is still taken.
            if (belegt()) {
                nichtVerschoben << doppelt + ziel;
                continue;
            }
            ergebnis = verschieben();
        }
        // An edit that a failed step left open is dropped before MoveNext leaves the record.
        if (lauf.editing())
            lauf.CancelUpdate();
        using Status = files::FileRecordResult::Status;
        switch (ergebnis->status) {
        case Status::Done:
            break;
        case Status::FileNotMoved:
            // Only the second attempt can arrive here with TargetExists, since the first one was
            // sent to the question above.
            if (ergebnis->move.status == files::MoveStatus::TargetExists)
                nichtVerschoben << doppelt + ziel;
            else if (ergebnis->move.status == files::MoveStatus::SourceMissing)
                nichtVerschoben << text(2035) + alt.path + text(2036);
            else
                nichtVerschoben << alt.path + QLatin1Char(' ') + ergebnis->move.error;
            break;
        case Status::RecordNotChanged:
            nichtVerschoben << alt.path + QLatin1Char(' ') + text(1487) +
                                   QStringLiteral(" Errornumber=") +
                                   QString::number(ergebnis->errorNumber) +
                                   QStringLiteral(" Errortext=") + ergebnis->error;
            break;
        case Status::FileNotMovedBack:
            // Names ziel and not alt.path, because that is where the file now lies.
            nichtVerschoben << ziel + QLatin1Char(' ') + text(1488);
            break;
        }
    }
    return nichtVerschoben;
}

} // namespace maintenance
