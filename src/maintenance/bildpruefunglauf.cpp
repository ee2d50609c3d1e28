#include "maintenance/bildpruefunglauf.h"

#include "jet/recordset.h"
#include "maintenance/bildpruefung.h"
#include "maintenance/pruefabfragen.h"
#include "maintenance/pruefbericht.h"

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <deque>
#include <utility>

namespace maintenance {
namespace {

// Pictures decoded ahead of the log, per thread: enough to keep every core
// busy, few enough that the decoded pictures of the pool fit in memory.
constexpr int kVorausJeThread = 2;

// Waits for a result while the window takes its events (the cancel button
// among them), without spinning.
template <typename T> void abwarten(const QFuture<T>& zukunft) {
    if (zukunft.isFinished())
        return;
    QFutureWatcher<T> wächter;
    QEventLoop schleife;
    QObject::connect(&wächter, &QFutureWatcherBase::finished, &schleife, &QEventLoop::quit);
    wächter.setFuture(zukunft);
    if (!zukunft.isFinished())
        schleife.exec();
}

} // namespace

BildprüfungLauf::BildprüfungLauf(Art art, Umgebung umgebung)
    : m_art(art), m_umgebung(std::move(umgebung)) {}

QStringList BildprüfungLauf::gespeicherteNamen(jet::Database& db,
                                               const albumdb::AlbumNames& namen) {
    QStringList ergebnis;
    jet::Recordset alle(db, abfragen::standardDatensatzquelle(namen), jet::RecordsetType::Snapshot);
    const int spalte = alle.fieldIndex(namen.fileName());
    for (; !alle.isEOF(); alle.MoveNext())
        ergebnis << alle.value(spalte).toString();
    return ergebnis;
}

qsizetype BildprüfungLauf::startBei(const QStringList& namen, const QString& markiert) {
    for (qsizetype i = 0; i < namen.size(); ++i) {
        if (namen[i].compare(markiert, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

BildprüfungLauf::Ergebnis BildprüfungLauf::laufen(const QStringList& namen, qsizetype start,
                                                  PrüfBericht& bericht) const {
    return m_art == Art::Größe ? größe(namen, start, bericht) : kanten(namen, start, bericht);
}

BildprüfungLauf::Ergebnis BildprüfungLauf::größe(const QStringList& namen, qsizetype start,
                                                 PrüfBericht& bericht) const {
    const double twipsX = m_umgebung.twipsProPixelX;
    const double twipsY = m_umgebung.twipsProPixelY;
    const bildpruefung::Grenzen grenzen = bildpruefung::grenzen(twipsX, twipsY);
    Ergebnis ergebnis{start, false};
    for (qsizetype i = start; i < namen.size(); ++i) {
        if (abbrechen()) {
            ergebnis.abgebrochen = true;
            break;
        }
        if (const std::optional<QString> befund =
                bildpruefung::prüfen4Befund(namen[i], m_umgebung.appPath, grenzen, twipsX, twipsY))
            bericht.LogZeile(*befund);
        ergebnis.letzter = i + 1;
        // After every record: the cancel button is heard before the next.
        fortschritt(namen[i]);
    }
    // A cancel confirmed after the last record stops nothing more.
    return ergebnis;
}

BildprüfungLauf::Ergebnis BildprüfungLauf::kanten(const QStringList& namen, qsizetype start,
                                                  PrüfBericht& bericht) const {
    using bildpruefung::Prüfen5Ergebnis;
    QThreadPool pool;
    pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    const qsizetype voraus = qsizetype(pool.maxThreadCount()) * kVorausJeThread;
    // Set when the walk ends: pictures queued beyond its end are not decoded.
    std::atomic_bool vorbei{false};
    // However the walk ends, no thread outlives what it reads.
    struct Warten {
        QThreadPool& pool;
        std::atomic_bool& vorbei;
        ~Warten() {
            vorbei = true;
            pool.waitForDone();
        }
    } warten{pool, vorbei};

    const QString appPath = m_umgebung.appPath;
    std::deque<QFuture<Prüfen5Ergebnis>> unterwegs;
    qsizetype nächster = start;
    auto nachschieben = [&] {
        while (qsizetype(unterwegs.size()) < voraus && nächster < namen.size()) {
            unterwegs.push_back(
                QtConcurrent::run(&pool, [name = namen[nächster], appPath, &vorbei] {
                    if (vorbei)
                        return Prüfen5Ergebnis{};
                    return bildpruefung::prüfen5Datei(name, appPath);
                }));
            ++nächster;
        }
    };

    Ergebnis ergebnis{start, false};
    for (qsizetype i = start; i < namen.size(); ++i) {
        if (abbrechen()) {
            ergebnis.abgebrochen = true;
            break;
        }
        nachschieben();
        const QFuture<Prüfen5Ergebnis> zukunft = unterwegs.front();
        unterwegs.pop_front();
        abwarten(zukunft);
        // The record in hand is finished, even when a cancel came meanwhile.
        for (const QString& zeile : bildpruefung::prüfen5Zeilen(namen[i], zukunft.result()))
            bericht.LogZeile(zeile);
        ergebnis.letzter = i + 1;
        fortschritt(namen[i]);
    }
    return ergebnis;
}

} // namespace maintenance
