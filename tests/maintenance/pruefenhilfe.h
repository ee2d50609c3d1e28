#pragma once

#include "albumfiles.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "maintenance/form1.h"
#include "pruvexfixture.h"
#include "scripteddialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>

// Small tools of the checks' tests: the album's records as they are on disk
// and the files their stored names stand for.
namespace pruefenhilfe {

// The values of one column for the records that meet a condition, in the
// order of their stored names (Null as an invalid QVariant).
inline QVariantList werte(const QString& folder, const QString& spalte,
                          const QString& bedingung = QStringLiteral("1=1")) {
    jet::OpenOptions nurLesen;
    nurLesen.readOnly = true;
    const auto db = jet::Database::open(albumfiles::albumFile(folder), nurLesen);
    QVariantList ergebnis;
    {
        jet::Recordset rs(*db, QStringLiteral("SELECT ") + spalte +
                                   QStringLiteral(" FROM Vadud WHERE ") + bedingung +
                                   QStringLiteral(" ORDER BY Dateiname"));
        for (; !rs.isEOF(); rs.MoveNext())
            ergebnis << rs.value(0);
    }
    db->close();
    return ergebnis;
}

inline int anzahl(const QString& folder, const QString& bedingung = QStringLiteral("1=1")) {
    return int(werte(folder, QStringLiteral("Dateiname"), bedingung).size());
}

// Writes a file below the program folder ("2004/a.jpg"), its folders made.
inline QString datei(const QString& folder, const QString& relativ, const QByteArray& inhalt,
                     const QDateTime& geaendert = {}) {
    const QString pfad = folder + QLatin1Char('/') + relativ;
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("cannot write %s", qPrintable(pfad));
    f.close();
    // Dated once the content is written: the close would date it anew.
    if (geaendert.isValid()) {
        QFile g(pfad);
        if (!g.open(QIODevice::ReadOnly) ||
            !g.setFileTime(geaendert, QFileDevice::FileModificationTime))
            qFatal("cannot date %s", qPrintable(pfad));
    }
    return pfad;
}

// A run of the maintenance window over the good album and further records.
// Files are made before the window loads; its start-up asks about the first
// record when that one has no name or no file, and jaBeimStart answers
// those questions with Yes. Boxes shown later are the test's.
struct Lauf {
    // unterordner: the album in that folder below the test's folder (made).
    Lauf(const QList<pruvexfixture::Record>& weitere,
         const std::function<void(const QString&)>& dateien = {}, int jaBeimStart = 0,
         bool englisch = false, const QString& unterordner = {})
        : unter(unterordner) {
        QDir().mkpath(folder());
        const int sprache = englisch ? 3000 : 0;
        pruvexfixture::makeGoodAlbum(folder(), sprache);
        pruvexfixture::addRecords(folder(), sprache, weitere);
        pruvexfixture::writeIni(folder(), englisch ? QStringLiteral("1") : QStringLiteral("-"));
        if (dateien)
            dateien(folder());
        for (int i = 0; i < jaBeimStart; ++i)
            script.answer(platform::Answer::Yes);
        run = std::make_unique<pruvexfixture::PruvexRun>(folder());
        geladen = run->load() && script.pendingAnswers() == 0;
        startBoxen = script.shown().size();
    }
    QString folder() const { return unter.isEmpty() ? dir.path() : dir.filePath(unter); }
    maintenance::Form1& form() { return *run->form; }
    QList<ScriptedDialogs::Shown> gezeigt() const { return script.shown().mid(startBoxen); }
    QStringList boxen() const { return script.texts().mid(startBoxen); }

    QTemporaryDir dir;
    QString unter;
    ScriptedDialogs script;
    std::unique_ptr<pruvexfixture::PruvexRun> run;
    bool geladen = false;
    qsizetype startBoxen = 0;
};

} // namespace pruefenhilfe
