// After check 2: move each reported file into the folder of its record's
// year and name it there in the record, file and record in one step.
#include "dialogs/dialogs.h"
#include "files/filerecord.h"
#include "files/storedname.h"
#include "jet/recordset.h"
#include "maintenance/duplikatname.h"
#include "maintenance/form1.h"
#include "maintenance/loglesen.h"
#include "maintenance/pruefabfragen.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/mousepointer.h"

#include <QFileInfo>

namespace maintenance {
namespace {

// The name after the last folder; a stored name may separate its folders
// either way.
QString nachLetztemTrenner(const QString& text) {
    return text.mid(qMax(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/'))) +
                    1);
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
    form1.DatenAnzeigen(std::make_shared<jet::Recordset>(
        *form1.db, abfragen::pruefen2(album::AlbumNames(settings::module1().Sprache))));
    form1.SpaltenbreiteWiederherstellen();

    const std::shared_ptr<jet::Recordset> lauf = form1.rst;
    const QString dateinameSpalte = text(1028);
    const QString kurzSpalte = text(1031);
    QStringList nichtVerschoben; // each with why, for the closing message
    if (!(lauf->isBOF() && lauf->isEOF())) {
        lauf->MoveFirst();
        platform::setMousePointer(platform::Pointer::Hourglass);
        for (; !lauf->isEOF(); lauf->MoveNext()) {
            const QString gespeichert = lauf->value(dateinameSpalte).toString();
            const QString jahr = lauf->value(text(1023)).toString();
            // The record names the file: it must name one below the program
            // folder, whatever it holds.
            const platform::files::CheckedName alt =
                platform::files::checkOutsideName(gespeichert, form1.AppPath);
            if (!alt.ok()) {
                nichtVerschoben << gespeichert + QLatin1Char(' ') + text(1486);
                continue;
            }
            // Year folders are never made: without one the record stays.
            const QString jahresordner = form1.AppPath + QLatin1Char('/') + jahr;
            if (!QFileInfo(jahresordner).isDir())
                continue;
            QString name = nachLetztemTrenner(gespeichert);
            form1.gstrNeuerName = QString(jahresordner + QLatin1Char('/') + name);

            auto verschieben = [&] {
                name = nachLetztemTrenner(form1.gstrNeuerName.toString());
                return platform::files::moveFileWithRecord(
                    *form1.db, alt.path, form1.gstrNeuerName.toString(), [&] {
                        lauf->Edit();
                        lauf->setValue(dateinameSpalte, QString(QStringLiteral("+:\\") + jahr +
                                                                QLatin1Char('\\') + name));
                        lauf->setValue(kurzSpalte, name);
                        lauf->Update();
                    });
            };
            // A name taken in the year folder, in any letter case, asks for
            // another; the file there is never replaced.
            auto belegt = [&] {
                return QFileInfo::exists(
                    platform::files::pathIgnoringCase(form1.gstrNeuerName.toString()));
            };
            const QString doppelt = alt.path + QLatin1Char(' ') + text(1301) + QStringLiteral(": ");
            std::optional<platform::files::FileRecordResult> ergebnis;
            if (!belegt())
                ergebnis = verschieben();
            if (!ergebnis || ergebnis->move.status == platform::files::MoveStatus::TargetExists) {
                platform::setMousePointer(platform::Pointer::Default);
                {
                    DuplikatName dialog(form1, this);
                    dialog.Form_Load();
                    platform::showModally(&dialog);
                }
                platform::setMousePointer(platform::Pointer::Hourglass);
                if (form1.DuplikatNameAbgebrochen)
                    continue;
                // Closed by its close box: the name is still taken.
                if (belegt()) {
                    nichtVerschoben << doppelt + form1.gstrNeuerName.toString();
                    continue;
                }
                ergebnis = verschieben();
            }
            if (lauf->editing())
                lauf->CancelUpdate();
            using Status = platform::files::FileRecordResult::Status;
            switch (ergebnis->status) {
            case Status::Done:
                break;
            case Status::FileNotMoved:
                if (ergebnis->move.status == platform::files::MoveStatus::TargetExists)
                    nichtVerschoben << doppelt + form1.gstrNeuerName.toString();
                else if (ergebnis->move.status == platform::files::MoveStatus::SourceMissing)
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
                nichtVerschoben << form1.gstrNeuerName.toString() + QLatin1Char(' ') + text(1488);
                break;
            }
        }
        platform::setMousePointer(platform::Pointer::Default);
    }

    QString meldung = text(1415) + QStringLiteral("\r\n") + text(1416);
    if (!nichtVerschoben.isEmpty())
        meldung += QStringLiteral("\r\n\r\n") + text(1485) + QStringLiteral("\r\n") +
                   nichtVerschoben.join(QStringLiteral("\r\n"));
    platform::msgBox(meldung);
    close();
    form1.btnReset_Click();
}

} // namespace maintenance
