// Check 5: pictures with a white strip along an edge (badly trimmed scans).
// Every picture is decoded once, on the threads of a pool of the run's own,
// a few records ahead of the log, which is written in the records' order
// while the window keeps taking its events.
#include "maintenance/form1.h"

#include "dialogs/dialogs.h"
#include "files/displayname.h"
#include "maintenance/bildpruefung.h"
#include "settings/module1.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <deque>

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

void Form1::btnPrüfen5_Click() {
    BildprüfungLaufen(Bildprüfung::Kanten);
}

void Form1::btnPrüfen5Abbrechen_Click() {
    using settings::text;
    platform::MessageBox frage;
    frage.text = text(1447);
    frage.title = text(1448);
    frage.buttons = platform::Buttons::YesNo;
    frage.defaultButton = 2;
    AbbruchPrüfen5 = platform::msgBox(frage) == platform::Answer::Yes;
}

qsizetype Form1::Prüfen5Durchlauf(const QStringList& namen, qsizetype start, bool& abgebrochen) {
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

    const QString appPath = AppPath;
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

    qsizetype letzter = start;
    for (qsizetype i = start; i < namen.size(); ++i) {
        if (AbbruchPrüfen5) {
            abgebrochen = true;
            break;
        }
        nachschieben();
        const QFuture<Prüfen5Ergebnis> zukunft = unterwegs.front();
        unterwegs.pop_front();
        abwarten(zukunft);
        // The record in hand is finished, even when a cancel came meanwhile.
        for (const QString& zeile : bildpruefung::prüfen5Zeilen(namen[i], zukunft.result()))
            m_bericht.LogZeile(zeile);
        letzter = i + 1;
        lblArbeitsfortschritt->setText(platform::files::displayName(namen[i]));
        QCoreApplication::processEvents();
    }
    return letzter;
}

} // namespace maintenance
