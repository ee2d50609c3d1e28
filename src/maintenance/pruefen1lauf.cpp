#include "maintenance/pruefen1lauf.h"

#include "files/displayname.h"
#include "files/namesahead.h"
#include "files/storedname.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/pruefbericht.h"
#include "maintenance/pruefen1regeln.h"
#include "picture/kopfgroesse.h"
#include "settings/module1.h"

#include <QElapsedTimer>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace maintenance {
namespace {

// The changed records are kept and go to the album together, once the first
// of them waited this long or this many are kept: a commit per record would
// cost more than the whole check. Each commit syncs the file, and the
// records of a run lie all over the album's table in the order of their
// names, so that written as the walk meets them every transaction would
// rewrite nearly a page of the table per record, up to every page of it;
// kept and written in the table's order, each page is rewritten once per
// burst. The transaction lasts only the burst (a small part of the time the
// walk took to make its changes), which keeps other programs' waits for the
// album short however long the changes were kept; the time bounds what a
// run that ends unexpectedly leaves for the next one to write again, the
// number what is kept.
constexpr std::size_t satzeJeTransaktion = 50000;
constexpr qint64 kTransaktionMs = 5000;
// How long the walk may keep the window's events waiting: every tenth record
// lets them through, but not more often than this (a hundred thousand
// records would spend longer on the window than on their files).
constexpr qint64 kEreignisAbstandMs = 40;

// The columns of the album table that check 1 reads and writes.
QStringList geprüft(const albumdb::AlbumNames& n) {
    return {n.fileName(), n.year(),        n.colourCode(),  n.shortFileName(),
            n.fileDate(), n.widthPixels(), n.heightPixels()};
}

// The columns of the album table that check 1 reads and writes, by their
// place in its recordset.
struct Spalten {
    int dateiname, jahr, swf, kurz, datum, breite, hoehe;
    Spalten(const jet::Recordset& rs, const albumdb::AlbumNames& n)
        : dateiname(rs.fieldIndex(n.fileName())), jahr(rs.fieldIndex(n.year())),
          swf(rs.fieldIndex(n.colourCode())), kurz(rs.fieldIndex(n.shortFileName())),
          datum(rs.fieldIndex(n.fileDate())), breite(rs.fieldIndex(n.widthPixels())),
          hoehe(rs.fieldIndex(n.heightPixels())) {}
};

// The columns of Spalten that the album table has, as a select list.
QString geprüfteSpalten(const jet::Database& db, const albumdb::AlbumNames& namen) {
    QStringList vorhanden;
    for (const jet::FieldDef& feld : db.tableDef(namen.table()).fields)
        vorhanden.append(feld.name);
    QStringList liste;
    for (const QString& name : geprüft(namen)) {
        if (vorhanden.contains(name, Qt::CaseInsensitive))
            liste.append(QLatin1Char('[') + name + QLatin1Char(']'));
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

bool Prüfen1Lauf::spaltenVorhanden(jet::Database& db, const albumdb::AlbumNames& namen) {
    for (const QString& spalte : {namen.shortFileName(), namen.fileDate()}) {
        try {
            jet::Recordset probe(db, QStringLiteral("SELECT ") + spalte + QStringLiteral(" From ") +
                                         namen.table() + QStringLiteral(";"));
        } catch (const jet::JetError&) {
            return false;
        }
    }
    return true;
}

QString Prüfen1Lauf::datumBreiteHoeheAbfrage(const albumdb::AlbumNames& namen) {
    return QStringLiteral("SELECT ") + namen.dateWidthHeight() + QStringLiteral(" From ") +
           namen.firstStart() + QStringLiteral(";");
}

QDate Prüfen1Lauf::letzteBerechnung(jet::Database& db, const albumdb::AlbumNames& namen) {
    jet::Recordset datumBreiteHoehe(db, datumBreiteHoeheAbfrage(namen));
    if (datumBreiteHoehe.isBOF() || datumBreiteHoehe.isEOF())
        return {};
    return alsDatum(datumBreiteHoehe.value(0));
}

void Prüfen1Lauf::berechnungVermerken(jet::Database& db, const albumdb::AlbumNames& namen) {
    jet::Recordset zeile(db, datumBreiteHoeheAbfrage(namen));
    if (zeile.isBOF() && zeile.isEOF())
        zeile.AddNew();
    else
        zeile.Edit();
    zeile.setValue(0, QDate::currentDate());
    zeile.Update();
}

// It reads only the columns the check looks at (those of them the album
// has): every column read is converted for every record, and the comments
// can be long.
Prüfen1Lauf::Prüfen1Lauf(Umgebung umgebung, PrüfBericht& bericht)
    : m_umgebung(std::move(umgebung)), m_bericht(bericht),
      m_lauf(std::make_shared<jet::Recordset>(
          *m_umgebung.db, QStringLiteral("Select ") +
                              geprüfteSpalten(*m_umgebung.db, m_umgebung.namen) +
                              QStringLiteral(" From ") + m_umgebung.namen.table() +
                              QStringLiteral(" ORDER BY ") + m_umgebung.namen.fileName())) {}

Prüfen1Lauf::~Prüfen1Lauf() = default;

bool Prüfen1Lauf::laufen() {
    using settings::text;
    jet::Database* const db = m_umgebung.db;
    const QString& AppPath = m_umgebung.appPath;
    const std::shared_ptr<jet::Recordset>& lauf = m_lauf;
    const Spalten spalte(*lauf, m_umgebung.namen);
    const bool schreiben = m_umgebung.schreiben;
    const bool mitBH = m_umgebung.mitBH;
    const bool nurNeue = m_umgebung.nurNeue;
    const QDate letzteBerechnung = m_umgebung.letzteBerechnung;
    bool abgebrochen = false;
    QElapsedTimer transaktionSeit;

    // The record's name as the log writes it, made only for a line: most
    // records write none.
    QString gespeichert;
    const auto nameMerken = [&](const QString& name) {
        m_bericht.PrüfGespeichert = name;
        m_bericht.PrüfDateiname =
            name.isNull() ? QString() : platform::files::nativePath(name, AppPath);
    };
    const auto dateinameMerken = [&] { nameMerken(gespeichert); };

    // The records whose changes are kept, in the walk's order, and the
    // findings made while changes are kept: a finding waits for the changes
    // of the records before it, so that a write that fails ends the log
    // there, as if each record had been written when the walk met it.
    struct Ausstehend {
        long nummer;
        QString gespeichert;
        jet::Bookmark satz;
    };
    using Zeile = void (PrüfBericht::*)(long);
    struct Befund {
        Zeile zeile;
        long nummer;
        QString gespeichert;
        jet::Bookmark satz;
        std::size_t vor; // how many changes were kept before it
    };
    std::vector<Ausstehend> ausstehend;
    std::vector<Befund> befunde;
    const auto befund = [&](Zeile zeile, long nummer) {
        if (ausstehend.empty()) {
            dateinameMerken();
            (m_bericht.*zeile)(nummer);
            return;
        }
        befunde.push_back(
            Befund{zeile, nummer, gespeichert, m_bericht.PrüfSatz, ausstehend.size()});
    };
    // Logs the findings made before the change kept as number `bis`.
    const auto befundeMelden = [&](std::size_t bis) {
        const jet::Bookmark satz = m_bericht.PrüfSatz;
        for (const Befund& b : befunde) {
            if (b.vor > bis)
                break;
            m_bericht.PrüfSatz = b.satz;
            nameMerken(b.gespeichert);
            (m_bericht.*b.zeile)(b.nummer);
        }
        m_bericht.PrüfSatz = satz;
        befunde.clear();
    };
    // Writes the kept changes in one transaction and logs the findings that
    // waited for them. When a record's write fails, the records kept before
    // it stay written, the findings before it are logged, and it becomes the
    // record the walk reports: its error is returned.
    const auto stapelSchreiben = [&]() -> std::exception_ptr {
        if (ausstehend.empty()) {
            befundeMelden(std::size_t(-1));
            return nullptr;
        }
        long fehlgeschlagen = -1;
        db->beginTrans();
        try {
            lauf->writeCollected(&fehlgeschlagen);
        } catch (const std::exception&) {
            const std::exception_ptr fehler = std::current_exception();
            if (db->inTransaction())
                db->commitTrans();
            const std::size_t bei =
                std::min(std::size_t(std::max(fehlgeschlagen, 0L)), ausstehend.size() - 1);
            befundeMelden(bei);
            m_bericht.SatzNummer = ausstehend[bei].nummer;
            m_bericht.PrüfSatz = ausstehend[bei].satz;
            gespeichert = ausstehend[bei].gespeichert;
            ausstehend.clear();
            return fehler;
        }
        db->commitTrans();
        ausstehend.clear();
        befundeMelden(std::size_t(-1));
        return nullptr;
    };
    // The record's number in the log and in the message; the records before
    // it keep what the walk wrote.
    const auto fehlerMelden = [&](const std::exception_ptr& fehler) {
        long fehlerNummer = jet::Err::ReservedError;
        QString fehlerText;
        try {
            std::rethrow_exception(fehler);
        } catch (const jet::JetError& e) {
            fehlerNummer = e.number();
            fehlerText = e.description();
        } catch (const std::exception& e) {
            fehlerText = QString::fromLocal8Bit(e.what());
        }
        dateinameMerken();
        const QString zeile =
            text(1008) + QLatin1Char(' ') + QString::number(m_bericht.SatzNummer) +
            QLatin1Char(' ') + text(1484) + QLatin1Char(' ') +
            platform::files::loggedName(m_bericht.PrüfDateiname) + QStringLiteral(" Errornumber=") +
            QString::number(fehlerNummer) + QStringLiteral(" Errortext=") + fehlerText;
        m_bericht.LogZeile(zeile);
        if (m_umgebung.fehler)
            m_umgebung.fehler(zeile);
    };
    // However the walk ends, the kept changes are written.
    struct Aufräumen {
        std::function<void()> schritt;
        ~Aufräumen() { schritt(); }
    } aufräumen{[&] {
        try {
            stapelSchreiben();
        } catch (...) {
            // The error that ended the walk is the one to report.
        }
    }};
    if (schreiben)
        lauf->collectUpdates(true);
    QElapsedTimer seitEreignissen;
    seitEreignissen.start();
    // One checker for the run: the folder is made canonical once. The check
    // only reads the files: a folder swapped for a link may be seen a few
    // milliseconds late, as if it had been swapped after its name's check.
    // The names of the records ahead are looked at on a thread of its own
    // while the walk reads and compares the columns.
    // With sizes the threads read each picture's header too, right after its
    // name's check: reading them one after the other on the walk's thread
    // took as long as the rest of the run.
    const auto kopfLesen = [schreiben, mitBH, nurNeue,
                            letzteBerechnung](const platform::files::CheckedName& geprüft) {
        if (!schreiben || !mitBH || !geprüft.ok())
            return QVariant();
        const std::optional<QDate> tag = geprüft.changeDay();
        if (!tag || !prüfen1::größeBerechnen(nurNeue, *tag, letzteBerechnung))
            return QVariant();
        // An invalid size for a file whose size is not known.
        return QVariant(platform::picture::groesseAusKopf(geprüft.path).value_or(QSize()));
    };
    platform::files::NamesAhead namen(AppPath, 512, platform::files::NamesAhead::defaultThreads(),
                                      kopfLesen);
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

    while (!lauf->isEOF()) {
        const long nummer = m_bericht.SatzNummer;
        try {
            gespeichert = QString();
            const long zeile = lauf->AbsolutePosition();
            namen.fill(zeile, zeilen, nameIn);
            m_bericht.PrüfSatz = lauf->bookmark();
            const QVariant name = lauf->value(spalte.dateiname);
            if (name.isNull()) {
                befund(&PrüfBericht::LogKeinDateiname, nummer);
            } else {
                gespeichert = name.toString();
                if (lauf->value(spalte.jahr).isNull()) {
                    befund(&PrüfBericht::LogKeinJahr, nummer);
                } else {
                    if (!prüfen1::swfPasst(gespeichert, lauf->value(spalte.swf).toString()))
                        befund(&PrüfBericht::LogSWFWiderspruch, nummer);
                    // A name from a record is outside input: only one of
                    // the album's own form whose file lies inside the folder
                    // names an album file (the case of its letters looked
                    // up only when the name as written is not there). A
                    // symbolic link that leads out is not followed: its
                    // file is neither dated nor its header read.
                    QVariant kopf;
                    const platform::files::CheckedName geprüft =
                        namen.check(zeile, gespeichert, &kopf);
                    const std::optional<QDate> datei = geprüft.changeDay();
                    const QString& pfad = geprüft.path;
                    if (geprüft.problem == platform::files::NameProblem::Outside) {
                        befund(&PrüfBericht::LogNameAußerhalb, nummer);
                    } else if (!datei) {
                        befund(&PrüfBericht::LogDateiFehlt, nummer);
                    } else if (schreiben) {
                        const QDate datum = *datei;
                        const QStringView kurz = prüfen1::dateinameKurz(gespeichert);
                        const QVariant altesDatum = lauf->value(spalte.datum);
                        const QVariant alterKurz = lauf->value(spalte.kurz);
                        const bool datumNeu = alsDatum(altesDatum) != datum || altesDatum.isNull();
                        const bool kurzNeu = alterKurz.isNull() || alterKurz.toString() != kurz;
                        std::optional<prüfen1::Pixel> pixel;
                        if (mitBH && prüfen1::größeBerechnen(nurNeue, datum, letzteBerechnung))
                            pixel = prüfen1::pixelAus(
                                kopf.isValid() ? std::optional<QSize>(kopf.toSize())
                                               : platform::picture::groesseAusKopf(pfad));
                        const bool pixelNeu =
                            pixel && (lauf->value(spalte.breite) != pixel->breite ||
                                      lauf->value(spalte.hoehe) != pixel->hoehe);
                        // A record that holds what its file says already is
                        // left alone: a run over a kept album writes nothing
                        // (and opens no transaction: an empty one would
                        // still rewrite the album file's header).
                        if (datumNeu || kurzNeu || pixelNeu) {
                            lauf->Edit();
                            lauf->setValue(spalte.datum, datum);
                            lauf->setValue(spalte.kurz, kurz.toString());
                            if (pixel) {
                                lauf->setValue(spalte.breite, pixel->breite);
                                lauf->setValue(spalte.hoehe, pixel->hoehe);
                            }
                            lauf->Update();
                            if (ausstehend.empty())
                                transaktionSeit.start();
                            ausstehend.push_back(
                                Ausstehend{nummer, gespeichert, m_bericht.PrüfSatz});
                        }
                    }
                }
            }
        } catch (const std::exception&) {
            std::exception_ptr fehler = std::current_exception();
            // The one write of a record is one statement: it is written
            // whole or not at all. The records kept before it are written
            // first; when one of them fails, the walk stops there instead.
            if (lauf->editing())
                lauf->CancelUpdate();
            if (const std::exception_ptr davor = stapelSchreiben())
                fehler = davor;
            fehlerMelden(fehler);
            abgebrochen = true;
            break;
        }
        if (ausstehend.size() >= satzeJeTransaktion ||
            (!ausstehend.empty() && transaktionSeit.hasExpired(kTransaktionMs))) {
            if (const std::exception_ptr fehler = stapelSchreiben()) {
                fehlerMelden(fehler);
                abgebrochen = true;
                break;
            }
        }
        lauf->MoveNext();
        ++m_bericht.SatzNummer;
        if (m_bericht.SatzNummer % 10 == 0 && seitEreignissen.elapsed() >= kEreignisAbstandMs) {
            if (m_umgebung.fortschritt)
                m_umgebung.fortschritt(m_bericht.SatzNummer);
            seitEreignissen.restart();
        }
    }
    if (!abgebrochen) {
        if (const std::exception_ptr fehler = stapelSchreiben()) {
            fehlerMelden(fehler);
            abgebrochen = true;
        }
    }
    return !abgebrochen;
}

} // namespace maintenance
