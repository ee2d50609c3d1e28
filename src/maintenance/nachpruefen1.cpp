#include "maintenance/nachpruefen1.h"

#include "dialogs/dialogs.h"
#include "files/storedname.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "settings/module1.h"

#include <algorithm>
#include <functional>

namespace maintenance {
namespace {

// A bookmark that names no row of the set, and a row deleted meanwhile.
constexpr long keinLesezeichen = 3159;
constexpr long satzGelöscht = 3167;

} // namespace

bool nachPrüfen1SatzLöschen(jet::Database& db, const albumdb::AlbumNames& namen, qint64 satz,
                            const QString& eintrag, const QString& appPath) {
    jet::Recordset album(db, namen.table());
    try {
        album.setBookmark(satz);
    } catch (const jet::JetError& e) {
        if (e.number() == keinLesezeichen || e.number() == satzGelöscht)
            return false;
        throw;
    }
    // The row may have gone and its number been given to a new record: the
    // entry names the record by what check 1 saw of it.
    const QVariant name = album.value(namen.fileName());
    const bool derselbe = name.isNull()
                              ? eintrag.startsWith(settings::text(1008) + QLatin1Char(' '))
                              : platform::files::nativePath(name.toString(), appPath) == eintrag;
    if (!derselbe)
        return false;
    album.Delete();
    return true;
}

void nachPrüfen1Löschen(const albumdb::AlbumContext& album,
                        QList<PrüfBericht::NachPrüfen1Eintrag>& liste, QList<int> zeilen) {
    const albumdb::AlbumNames namen = album.names();
    std::sort(zeilen.begin(), zeilen.end(), std::greater<>());
    for (const int i : std::as_const(zeilen)) {
        const PrüfBericht::NachPrüfen1Eintrag eintrag = liste.at(i);
        if (!nachPrüfen1SatzLöschen(*album.database, namen, eintrag.satz, eintrag.text,
                                    album.programFolder))
            platform::msgBox(QStringLiteral("Programmierfehler bei form1.Data1.Recordset.FindFirst "
                                            "Dateiname='") +
                             eintrag.text + QStringLiteral("' oder ") +
                             (eintrag.gespeichert.isEmpty() ? eintrag.text : eintrag.gespeichert));
        liste.removeAt(i);
    }
}

} // namespace maintenance
