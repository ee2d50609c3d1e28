#include "exportdatenbank.h"

#include "album/albumschema.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "exchange/exportquelle.h"
#include "files/fileops.h"
#include "files/storedname.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "settings/module1.h"

#include <QDir>

#include <vector>

namespace exchange {
namespace {

// Rows per transaction: few commits, each of which waits for the disk.
constexpr int Stapel = 5000;

using platform::CrLf;

void stopMeldung(const QString& text) {
    platform::msgBox(text, platform::Buttons::Ok, platform::Icon::Critical);
}

QString fehlerZeilen(const jet::JetError& e) {
    return QStringLiteral("Errorcode: ") + QString::number(e.number()) + CrLf +
           QStringLiteral("Errortext: ") + e.description();
}

// One column of the copy: where it is in the source and in the export table.
struct Spalte {
    QString name;
    int quelle = -1;
    int ziel = -1;
    bool leerAlsNull = true; // the empty-text rule
};

[[noreturn]] void fehlt(const QString& name) {
    throw jet::JetError(jet::Err::ItemNotFound,
                        QStringLiteral("Item not found in this collection: ") + name);
}

// addErr: the error of starting the row, 0 when it started.
void zeileSchreiben(jet::Recordset& quelle, jet::Recordset& ziel,
                    const std::vector<Spalte>& spalten, long& addErr) {
    addErr = 0;
    try {
        ziel.AddNew();
    } catch (const jet::JetError& e) {
        addErr = e.number();
        throw;
    }
    for (const Spalte& s : spalten) {
        if (s.quelle < 0 || s.ziel < 0)
            fehlt(s.name);
        ziel.setValue(s.ziel, quelle.value(s.quelle));
        if (!s.leerAlsNull)
            continue;
        const QVariant gesetzt = ziel.value(s.ziel);
        if (gesetzt.typeId() == QMetaType::QString && gesetzt.toString().isEmpty())
            ziel.setValue(s.ziel, QVariant());
    }
    ziel.Update();
}

// The file whose date the filter reads: the record's stored name resolved
// against the program folder; nothing when the record has none.
std::optional<QDateTime> dateiDatum(jet::Recordset& rs, int dateiname, const QString& appPath) {
    const QVariant gespeichert = dateiname >= 0 ? rs.value(dateiname) : QVariant();
    if (gespeichert.isNull())
        return std::nullopt;
    const auto facts = platform::files::readFileFacts(
        platform::files::resolveStoredName(gespeichert.toString(), appPath));
    if (!facts)
        return std::nullopt;
    return facts->modified;
}

} // namespace

QStringList exportSpalten(int sprache, const QStringList& nutzerdefinierteFelder) {
    QStringList spalten = album::AlbumNames(sprache).standardColumns().mid(1);
    spalten << nutzerdefinierteFelder;
    return spalten;
}

Ergebnis exportdatenbankFuellen(ExportQuelle& quelle, const ExportAuftrag& auftrag,
                                const Fortschritt& fortschritt) {
    Ergebnis ergebnis;
    const album::AlbumNames names(auftrag.sprache);
    const QString pfad = album::exportDatenbankPfad(auftrag.appPath);
    const QString anzeigePfad = QDir::toNativeSeparators(pfad);
    const QString tabelle = names.table();

    jet::Workspace& ws =
        album::vadud().daoWs ? *album::vadud().daoWs : jet::Workspace::defaultWorkspace();
    jet::Database* db = nullptr;
    try {
        db = ws.openDatabase(pfad, false, false);
    } catch (const jet::JetError& e) {
        stopMeldung(settings::text(auftrag.markiert ? 2028 : 2023) + CrLf + anzeigePfad + CrLf +
                    fehlerZeilen(e));
        ergebnis.ausgang = Ausgang::Fehler;
        return ergebnis;
    }
    // Nothing of the export database stays open between runs.
    struct Schliessen {
        jet::Workspace& ws;
        jet::Database* db;
        ~Schliessen() { ws.closeDatabase(db); }
    } schliessen{ws, db};

    // The old rows go in the first batch: a run that fails before its first
    // row leaves the table as it was.
    std::unique_ptr<jet::Recordset> ziel;
    try {
        db->beginTrans();
        db->execute(QStringLiteral("DELETE FROM [") + tabelle + QLatin1Char(']'));
        ziel = std::make_unique<jet::Recordset>(*db, tabelle, jet::RecordsetType::Table);
    } catch (const jet::JetError& e) {
        if (db->inTransaction())
            db->rollback();
        stopMeldung(settings::text(2024) + tabelle + settings::text(2025) + CrLf + anzeigePfad +
                    CrLf + fehlerZeilen(e));
        ergebnis.ausgang = Ausgang::Fehler;
        return ergebnis;
    }

    jet::Recordset* rs = quelle.rs();
    std::vector<Spalte> spalten;
    const QStringList namen = exportSpalten(auftrag.sprache, auftrag.nutzerdefinierteFelder);
    for (int i = 0; i < namen.size(); ++i) {
        const bool regelfrei = i == 0 || namen[i] == names.fileName(); // Jahr, Dateiname
        spalten.push_back(
            {namen[i], rs ? rs->fieldIndex(namen[i]) : -1, ziel->fieldIndex(namen[i]), !regelfrei});
    }
    const int dateiname = rs ? rs->fieldIndex(names.fileName()) : -1;

    int imStapel = 0;
    long addErr = 0;
    try {
        while (!quelle.amEnde()) {
            if (auftrag.filter.laesstDurch(auftrag.filter.aktiv
                                               ? dateiDatum(*rs, dateiname, auftrag.appPath)
                                               : std::nullopt)) {
                // A row is one statement, written whole or not at all: a value
                // that cannot be set leaves the row unwritten.
                try {
                    zeileSchreiben(*rs, *ziel, spalten, addErr);
                } catch (...) {
                    if (ziel->editing())
                        ziel->CancelUpdate();
                    throw;
                }
                ++ergebnis.geschrieben;
                if (++imStapel == Stapel) {
                    db->commitTrans();
                    db->beginTrans();
                    imStapel = 0;
                }
            }
            quelle.weiter();
            if (fortschritt.ereignisse)
                fortschritt.ereignisse();
            if (fortschritt.abgebrochen && fortschritt.abgebrochen()) {
                ergebnis.ausgang = Ausgang::Abgebrochen;
                break;
            }
        }
        db->commitTrans();
    } catch (const jet::JetError& e) {
        // The failed row was taken back whole; the rows before it are kept,
        // unless their batch cannot be committed either.
        try {
            if (db->inTransaction())
                db->commitTrans();
        } catch (const jet::JetError&) {
            try {
                db->rollback();
            } catch (const jet::JetError&) {
            }
            ergebnis.geschrieben -= imStapel;
        }
        const QString zeilen = settings::text(2027) + QString::number(ergebnis.geschrieben + 1);
        const QString fehler = QStringLiteral("AddErr: ") + QString::number(addErr) + CrLf +
                               QStringLiteral("UpdErr: ") + QString::number(e.number()) + CrLf +
                               QStringLiteral("Errortext: ") + e.description() + CrLf;
        if (auftrag.markiert)
            stopMeldung(settings::text(2029) + anzeigePfad + CrLf + settings::text(2030) + CrLf +
                        zeilen + CrLf + fehler);
        else
            stopMeldung(settings::text(2026) + CrLf + zeilen + CrLf + anzeigePfad + CrLf + fehler);
        ergebnis.ausgang = Ausgang::Fehler;
    }
    return ergebnis;
}

} // namespace exchange
