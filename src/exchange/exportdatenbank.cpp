#include "exportdatenbank.h"

#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "dialogs/dialogs.h"
#include "exchange/exportquelle.h"
#include "files/fileops.h"
#include "files/ownfile.h"
#include "files/storedname.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "jet/recordsetcopy.h"
#include "settings/module1.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace exchange {
namespace {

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
std::optional<QDateTime> dateiDatum(const QVariant& gespeichert, const QString& appPath) {
    if (gespeichert.isNull())
        return std::nullopt;
    const auto facts = platform::files::readFileFacts(
        platform::files::resolveStoredName(gespeichert.toString(), appPath));
    if (!facts)
        return std::nullopt;
    return facts->modified;
}

std::optional<QDateTime> dateiDatum(jet::Recordset& rs, int dateiname, const QString& appPath) {
    return dateiDatum(dateiname >= 0 ? rs.value(dateiname) : QVariant(), appPath);
}

} // namespace

QStringList exportSpalten(int sprache, const QStringList& nutzerdefinierteFelder) {
    QStringList spalten = albumdb::AlbumNames(sprache).standardColumns().mid(1);
    spalten << nutzerdefinierteFelder;
    return spalten;
}

Ergebnis exportdatenbankFüllen(ExportQuelle& quelle, const ExportAuftrag& auftrag,
                               const Fortschritt& fortschritt) {
    Ergebnis ergebnis;
    const albumdb::AlbumNames names(auftrag.sprache);
    const QString pfad = albumdb::exportDatenbankPfad(auftrag.appPath);
    const QString anzeigePfad = QDir::toNativeSeparators(pfad);
    const QString tabelle = names.table();

    jet::Workspace& ws =
        album::vadud().daoWs ? *album::vadud().daoWs : jet::Workspace::defaultWorkspace();
    jet::Database* db = nullptr;
    // SQLite follows a link at the name: a link planted there would have
    // the export written into whatever file it points to.
    if (!platform::files::absentOrRegularFile(pfad)) {
        stopMeldung(settings::text(auftrag.markiert ? 2028 : 2023) + CrLf + anzeigePfad +
                    QLatin1Char(' ') + settings::text(2474));
        ergebnis.ausgang = Ausgang::Fehler;
        return ergebnis;
    }
    try {
        db = ws.openDatabase(pfad, false, false);
    } catch (const jet::JetError& e) {
        stopMeldung(settings::text(auftrag.markiert ? 2028 : 2023) + CrLf + anzeigePfad + CrLf +
                    fehlerZeilen(e));
        ergebnis.ausgang = Ausgang::Fehler;
        return ergebnis;
    }
    // Nothing of the export database stays open between runs.
    struct Schließen {
        jet::Workspace& ws;
        jet::Database* db;
        ~Schließen() { ws.closeDatabase(db); }
    } schliessen{ws, db};

    jet::Recordset* rs = quelle.rs();
    const QStringList namen = exportSpalten(auftrag.sprache, auftrag.nutzerdefinierteFelder);
    const auto regelfrei = [&](int i) {
        return i == 0 || namen[i] == names.fileName(); // Jahr, Dateiname
    };
    // Records read by key are copied a batch per statement, which writes the
    // rows the record-by-record way writes (the engine's conversions, the
    // empty-text rule); it attaches the album to the export database, which
    // is possible only outside a transaction, and goes before the database.
    std::unique_ptr<jet::RowCopy> mengenweise;
    if (rs && jet::RowCopy::possible(*rs)) {
        QList<jet::RowCopy::Column> spalten;
        for (int i = 0; i < namen.size(); ++i)
            spalten.append({rs->fieldIndex(namen[i]), namen[i], !regelfrei(i)});
        try {
            mengenweise = std::make_unique<jet::RowCopy>(*rs, *db, tabelle, spalten);
        } catch (const jet::JetError&) {
            // A column the export database lacks, for one: the record-by-record
            // way meets it at the first row and says so.
        }
    }

    // The old rows go in the same transaction: a run that fails before its
    // first row leaves the table as it was.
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

    std::vector<Spalte> spalten;
    for (int i = 0; i < namen.size(); ++i) {
        spalten.push_back({namen[i], rs ? rs->fieldIndex(namen[i]) : -1, ziel->fieldIndex(namen[i]),
                           !regelfrei(i)});
    }
    const int dateiname = rs ? rs->fieldIndex(names.fileName()) : -1;

    long addErr = 0;
    // The record at the source's position, then the source moved on.
    const auto einSatz = [&] {
        if (auftrag.filter.lässtDurch(auftrag.filter.aktiv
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
        }
        quelle.weiter();
    };
    const auto abbrechen = [&] {
        if (fortschritt.ereignisse)
            fortschritt.ereignisse();
        return fortschritt.abgebrochen && fortschritt.abgebrochen();
    };

    try {
        if (mengenweise) {
            const long anzahl = rs->rowCount();
            for (long von = 0; von < anzahl;) {
                const long bis = std::min(anzahl, von + FüllStapel);
                QList<jet::Bookmark> sätze;
                sätze.reserve(bis - von);
                for (long zeile = von; zeile < bis; ++zeile) {
                    if (auftrag.filter.aktiv &&
                        !auftrag.filter.lässtDurch(
                            dateiDatum(rs->valueAt(zeile, dateiname), auftrag.appPath)))
                        continue;
                    sätze.append(rs->bookmarkAt(zeile));
                }
                try {
                    mengenweise->append(sätze);
                    ergebnis.geschrieben += sätze.size();
                    // Where the record-by-record walk would stand now.
                    if (bis < anzahl) {
                        rs->setAbsolutePosition(bis);
                    } else {
                        rs->MoveLast();
                        rs->MoveNext();
                    }
                } catch (const jet::JetError&) {
                    // Nothing of the batch was written: record by record it
                    // finds the row that fails, and the rows before it stay.
                    rs->setAbsolutePosition(von);
                    for (long zeile = von; zeile < bis; ++zeile)
                        einSatz();
                }
                von = bis;
                if (abbrechen()) {
                    ergebnis.ausgang = Ausgang::Abgebrochen;
                    break;
                }
            }
        } else {
            while (!quelle.amEnde()) {
                einSatz();
                if (abbrechen()) {
                    ergebnis.ausgang = Ausgang::Abgebrochen;
                    break;
                }
            }
        }
        db->commitTrans();
    } catch (const jet::JetError& e) {
        // The failed row was taken back whole; the rows before it are kept,
        // unless they cannot be committed either.
        try {
            if (db->inTransaction())
                db->commitTrans();
        } catch (const jet::JetError&) {
            try {
                if (db->inTransaction())
                    db->rollback();
            } catch (const jet::JetError&) {
            }
            ergebnis.geschrieben = 0;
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
