#include "dateiname.h"

#include "album/storedname.h"
#include "album/vadudstate.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "settings/module1.h"

#include <QDir>
#include <QFileInfo>

namespace viewer {

QString pfadOhneGrossKlein(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    // Only a native absolute path is looked up: a name that kept a Windows
    // drive ("C:/...") names nothing on this system.
    if (!path.startsWith(QLatin1Char('/')))
        return path;
    const QStringList teile = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString ort = QStringLiteral("/");
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString& teil = teile[i];
        const QString genau = ort + teil;
        QString gefunden;
        if (QFileInfo::exists(genau)) {
            gefunden = teil;
        } else {
            // Names sorted, so that of two spellings the same one is taken
            // every time.
            const QStringList eintraege = QDir(ort).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& eintrag : eintraege) {
                if (eintrag.compare(teil, Qt::CaseInsensitive) == 0) {
                    gefunden = eintrag;
                    break;
                }
            }
            if (gefunden.isEmpty())
                return path;
        }
        ort += gefunden;
        if (i + 1 < teile.size())
            ort += QLatin1Char('/');
    }
    return ort;
}

QString aufgeloesterPfad(const QString& gespeichert, const QString& appPath) {
    return pfadOhneGrossKlein(album::resolvedFileName(gespeichert, appPath));
}

void DateinameAufloesen(jet::Recordset* rs) {
    if (!rs || !rs->isOpen())
        throw jet::JetError(jet::Err::ObjectNotSet,
                            QStringLiteral("Object variable or With block variable not set"));
    const QVariant gespeichert = rs->value(settings::text(1028));
    if (gespeichert.isNull())
        throw jet::JetError(InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    album::vadud().AufgeloesterDateiname =
        aufgeloesterPfad(gespeichert.toString(), settings::module1().AppPath);
}

} // namespace viewer
