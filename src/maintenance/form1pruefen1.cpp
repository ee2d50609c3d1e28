// Check 1: every record's file name, year, colour code and file; for the
// files that exist the derived columns (date, short name and, when asked
// for, the picture size).
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "files/displayname.h"
#include "files/fileops.h"
#include "files/namesahead.h"
#include "files/storedname.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/nachpruefen1loeschen.h"
#include "maintenance/pixelausrechnen.h"
#include "maintenance/pruefen1regeln.h"
#include "maintenance/schreibtest.h"
#include "picture/kopfgroesse.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/mousepointer.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <exception>
#include <functional>

namespace maintenance {
namespace {

// The changed records go to the album in transactions of at most this many
// records, and at most this long: a commit per record would cost more than
// the whole check. Each commit syncs the file, and the records of a run lie
// all over the album's table, so that a transaction rewrites nearly a page
// per record: transactions of a few hundred records spent most of a first
// run over a new album (every record written) on commits under disk load.
// The time keeps other programs' waits for the album short when the run is
// slow (a header read per file from a slow disk).
constexpr long satzeJeTransaktion = 5000;
constexpr qint64 kTransaktionMs = 1000;
// How long the walk may keep the window's events waiting: every tenth record
// lets them through, but not more often than this (a hundred thousand
// records would spend longer on the window than on their files).
constexpr qint64 kEreignisAbstandMs = 40;

// The columns of the album table that check 1 reads and writes, by their
// place in its recordset.
struct Spalten {
    int dateiname, jahr, swf, kurz, datum, breite, hoehe;
    explicit Spalten(const jet::Recordset& rs)
        : dateiname(rs.fieldIndex(settings::text(1028))), jahr(rs.fieldIndex(settings::text(1023))),
          swf(rs.fieldIndex(settings::text(1029))), kurz(rs.fieldIndex(settings::text(1031))),
          datum(rs.fieldIndex(settings::text(1032))), breite(rs.fieldIndex(settings::text(1106))),
          hoehe(rs.fieldIndex(settings::text(1107))) {}
};

// The columns of Spalten that the album table has, as a select list.
QString geprüfteSpalten(const jet::Database& db) {
    using settings::text;
    QStringList vorhanden;
    for (const jet::FieldDef& feld : db.tableDef(text(2529)).fields)
        vorhanden.append(feld.name);
    QStringList liste;
    for (const int spalte : {1028, 1023, 1029, 1031, 1032, 1106, 1107}) {
        if (vorhanden.contains(text(spalte), Qt::CaseInsensitive))
            liste.append(QLatin1Char('[') + text(spalte) + QLatin1Char(']'));
    }
    return liste.join(QStringLiteral(", "));
}

// A stored value as a date: the day alone.
QDate alsDatum(const QVariant& wert) {
    if (wert.typeId() == QMetaType::QDateTime)
        return wert.toDateTime().date();
    return wert.toDate();
}

} // namespace

void Form1::btnPrüfen1_Click() {
    using settings::text;
    lstNachPrüfen1Löschen.clear();
    SpaltenbreiteMerken();

    // The columns the program needs since version 9.
    for (const int spalte : {1031, 1032}) {
        try {
            jet::Recordset probe(*db, QStringLiteral("SELECT ") + text(spalte) +
                                          QStringLiteral(" From ") + text(2529) +
                                          QStringLiteral(";"));
        } catch (const jet::JetError&) {
            platform::msgBox(text(2147) + Zeilenumbruch + text(2148) + Zeilenumbruch + text(2149) +
                                 Zeilenumbruch + text(2150) + Zeilenumbruch + text(2151),
                             platform::Buttons::Ok, platform::Icon::None, text(2139));
            platform::End();
            return;
        }
    }
    rstDBH = std::make_shared<jet::Recordset>(*db, QStringLiteral("SELECT ") + text(2528) +
                                                       QStringLiteral(" From ") + text(2527) +
                                                       QStringLiteral(";"));
    // An album that cannot be written (opened read-only, or write-protected
    // since): the check still reports what it finds, but refreshes no column
    // and computes no size it could not store, and writes nothing at all.
    const bool schreiben = albumSchreibbar(*this);
    if (schreiben) {
        PixelAusrechnen frage(*this, this);
        frage.Form_Load();
        platform::showModally(&frage);
    } else {
        platform::msgBox(datenbankName() + Zeilenumbruch + text(1465));
        blnMitBH = false;
        blnNurNeue = false;
    }
    QDate letzteBerechnung;
    if (!rstDBH->isBOF() && !rstDBH->isEOF())
        letzteBerechnung = alsDatum(rstDBH->value(0));

    DuplikateAngezeigt = false;
    HochkommasAngezeigt = false;
    ButtonsDisabled();
    PrüfungBeginnen(text(1443));
    txtVadudRootOrdner->clear();
    if (!LogÖffnen())
        return;
    SpaltenbreiteWiederherstellen();
    SatzNummer = 1;
    platform::setMousePointer(platform::Pointer::Hourglass);

    // The walk has a recordset of its own: a reset the user starts while
    // the walk lets events through replaces rst, not the walk. It reads only
    // the columns the check looks at (those of them the album has): every
    // column read is converted for every record, and the comments can be
    // long.
    auto lauf = std::make_shared<jet::Recordset>(
        *db, QStringLiteral("Select ") + geprüfteSpalten(*db) + QStringLiteral(" From ") +
                 text(2529) + QStringLiteral(" ORDER BY ") + text(1028));
    rst = lauf;
    const Spalten spalte(*lauf);
    const bool mitBH = blnMitBH;
    const bool nurNeue = blnNurNeue;
    bool abgebrochen = false;
    long inTransaktion = 0;
    QElapsedTimer transaktionSeit;

    auto stapelBeenden = [&] {
        if (inTransaktion > 0 && db->inTransaction())
            db->commitTrans();
        inTransaktion = 0;
    };
    // The generation window and the column dialog write through db or open
    // it anew: not while the walk holds a batch open on it. However the walk
    // ends, the batch is written and they come back.
    struct Aufräumen {
        std::function<void()> schritt;
        ~Aufräumen() { schritt(); }
    } aufräumen{[&, befehle = QList<QWidget*>{btnGenerieren, btnNutzerdefinierteFelderAnlegen}] {
        try {
            stapelBeenden();
        } catch (...) {
            // The error that ended the walk is the one to report.
        }
        for (QWidget* befehl : befehle)
            befehl->setEnabled(true);
    }};
    btnGenerieren->setEnabled(false);
    btnNutzerdefinierteFelderAnlegen->setEnabled(false);
    QElapsedTimer seitEreignissen;
    seitEreignissen.start();
    // One checker for the run: the folder is made canonical once. The check
    // only reads the files: a folder swapped for a link may be seen a few
    // milliseconds late, as if it had been swapped after its name's check.
    // The names of the records ahead are looked at on a thread of its own
    // while the walk reads and compares the columns.
    platform::files::NamesAhead namen(AppPath);
    const long zeilen = lauf->rowCount();
    const auto nameIn = [&lauf, &spalte](long zeile) {
        // A row ahead that cannot be read is left to the walk, which reports
        // it with its record's number when it gets there.
        try {
            return lauf->valueAt(zeile, spalte.dateiname).toString();
        } catch (const std::exception&) {
            return QString();
        }
    };

    // The record's name as the log writes it, made only for a line: most
    // records write none.
    QString gespeichert;
    const auto dateinameMerken = [&] {
        PrüfGespeichert = gespeichert;
        PrüfDateiname =
            gespeichert.isNull() ? QString() : platform::files::nativePath(gespeichert, AppPath);
    };

    while (!lauf->isEOF()) {
        const long nummer = SatzNummer;
        try {
            gespeichert = QString();
            const long zeile = lauf->AbsolutePosition();
            namen.fill(zeile, zeilen, nameIn);
            PrüfSatz = lauf->bookmark();
            const QVariant name = lauf->value(spalte.dateiname);
            if (name.isNull()) {
                dateinameMerken();
                LogKeinDateiname(nummer);
            } else {
                gespeichert = name.toString();
                if (lauf->value(spalte.jahr).isNull()) {
                    dateinameMerken();
                    LogKeinJahr(nummer);
                } else {
                    if (!pruefen1::swfPasst(gespeichert, lauf->value(spalte.swf).toString())) {
                        dateinameMerken();
                        LogSWFWiderspruch(nummer);
                    }
                    // A name from a record is outside input: only one of
                    // the album's own form whose file lies inside the folder
                    // names an album file (the case of its letters looked
                    // up only when the name as written is not there). A
                    // symbolic link that leads out is not followed: its
                    // file is neither dated nor its header read.
                    const platform::files::CheckedName geprüft = namen.check(zeile, gespeichert);
                    const std::optional<QDate> datei = geprüft.changeDay();
                    const QString& pfad = geprüft.path;
                    if (geprüft.problem == platform::files::NameProblem::Outside) {
                        dateinameMerken();
                        LogNameAusserhalb(nummer);
                    } else if (!datei) {
                        dateinameMerken();
                        LogDateiFehlt(nummer);
                    } else if (schreiben) {
                        const QDate datum = *datei;
                        const QStringView kurz = pruefen1::dateinameKurz(gespeichert);
                        const QVariant altesDatum = lauf->value(spalte.datum);
                        const QVariant alterKurz = lauf->value(spalte.kurz);
                        const bool datumNeu = alsDatum(altesDatum) != datum || altesDatum.isNull();
                        const bool kurzNeu = alterKurz.isNull() || alterKurz.toString() != kurz;
                        std::optional<pruefen1::Pixel> pixel;
                        if (mitBH && pruefen1::groesseBerechnen(nurNeue, datum, letzteBerechnung))
                            pixel = pruefen1::pixelAus(picture::groesseAusKopf(pfad));
                        const bool pixelNeu =
                            pixel && (lauf->value(spalte.breite) != pixel->breite ||
                                      lauf->value(spalte.hoehe) != pixel->hoehe);
                        // A record that holds what its file says already is
                        // left alone: a run over a kept album writes nothing.
                        if (datumNeu || kurzNeu || pixelNeu) {
                            // The transaction begins with the first record
                            // that changes: an empty one would still rewrite
                            // the album file's header.
                            if (inTransaktion == 0) {
                                db->beginTrans();
                                transaktionSeit.start();
                            }
                            ++inTransaktion;
                            lauf->Edit();
                            lauf->setValue(spalte.datum, datum);
                            lauf->setValue(spalte.kurz, kurz.toString());
                            if (pixel) {
                                lauf->setValue(spalte.breite, pixel->breite);
                                lauf->setValue(spalte.hoehe, pixel->hoehe);
                            }
                            lauf->Update();
                        }
                    }
                }
            }
        } catch (const std::exception& e) {
            dateinameMerken();
            // The one write of a record is one statement: it is written
            // whole or not at all, and the batch keeps the records before it.
            if (lauf->editing())
                lauf->CancelUpdate();
            const jet::JetError* jetFehler = dynamic_cast<const jet::JetError*>(&e);
            const long fehlerNummer = jetFehler ? jetFehler->number() : jet::Err::ReservedError;
            const QString fehlerText =
                jetFehler ? jetFehler->description() : QString::fromLocal8Bit(e.what());
            // The record's number in the log and in the message; the records
            // before it keep what the walk wrote.
            const QString zeile = text(1008) + QLatin1Char(' ') + QString::number(nummer) +
                                  QLatin1Char(' ') + text(1484) + QLatin1Char(' ') +
                                  platform::files::loggedName(PrüfDateiname) +
                                  QStringLiteral(" Errornumber=") + QString::number(fehlerNummer) +
                                  QStringLiteral(" Errortext=") + fehlerText;
            LogZeile(zeile);
            stapelBeenden();
            platform::setMousePointer(platform::Pointer::Default);
            platform::msgBox(zeile);
            abgebrochen = true;
            break;
        }
        if (inTransaktion >= satzeJeTransaktion ||
            (inTransaktion > 0 && transaktionSeit.hasExpired(kTransaktionMs)))
            stapelBeenden();
        lauf->MoveNext();
        ++SatzNummer;
        if (SatzNummer % 10 == 0 && seitEreignissen.elapsed() >= kEreignisAbstandMs) {
            lblArbeitsfortschritt->setText(text(1008) + QLatin1Char(' ') +
                                           QString::number(SatzNummer));
            QCoreApplication::processEvents();
            seitEreignissen.restart();
        }
    }
    stapelBeenden();
    lblArbeitsfortschritt->setText(text(1008) + QLatin1Char(' ') + QString::number(SatzNummer));

    platform::setMousePointer(platform::Pointer::Default);
    LogBeenden(text(1396));
    lauf->close();
    if (Data1->Recordset())
        Data1->Refresh();
    rstDBH->close();
    if (mitBH && !abgebrochen) {
        jet::Recordset zeile(*db, QStringLiteral("SELECT ") + text(2528) +
                                      QStringLiteral(" From ") + text(2527) + QStringLiteral(";"));
        if (zeile.isBOF() && zeile.isEOF())
            zeile.AddNew();
        else
            zeile.Edit();
        zeile.setValue(0, QDate::currentDate());
        zeile.Update();
    }
    SpaltenbreiteWiederherstellen();
    ButtonsEnabled();
}

} // namespace maintenance
