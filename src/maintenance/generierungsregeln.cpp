/*
 * Holds the rules that turn paths into entries and stored names, find a year in them and check the
 * column and value pairs. The functions keep no state. eintragAusPfad brings a native path into
 * backslash form, which JahrAusPfad, gespeicherterName and dateinameKurz then take apart as plain
 * text without touching the disk. A leading "+:" marks a name below the program folder.
 */
#include "maintenance/generierungsregeln.h"

#include "settings/module1.h"

#include <QDir>
#include <QFileInfo>

namespace maintenance::generierung {

bool vierstelligeJahreszahl(QStringView text) {
    if (text.size() != 4)
        return false;
    // Compared with '0' to '9' directly, so digits of other scripts are refused.
    for (const QChar zeichen : text)
        if (zeichen < QLatin1Char('0') || zeichen > QLatin1Char('9'))
            return false;
    return true;
}

QString JahrAusPfad(QStringView eintrag) {
    qsizetype anfang = eintrag.indexOf(QLatin1Char('\\'));
    while (anfang >= 0) {
        const qsizetype ende = eintrag.indexOf(QLatin1Char('\\'), anfang + 1);
        if (ende < 0)
            break; // what follows the last backslash is the file's name
        // In "C:\2003\a.jpg" the backslashes stand at 2 and 7, so four characters from position 3
        // are taken: "2003".
        const QStringView ordner = eintrag.mid(anfang + 1, ende - anfang - 1);
        if (vierstelligeJahreszahl(ordner))
            return ordner.toString();
        // The backslash that ends one folder also begins the next, so no folder is skipped.
        anfang = ende;
    }
    return {};
}

namespace {

QString windowsForm(QString pfad) {
    return pfad.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The stored form of a path relative to the program folder; empty when the
// path does not lie below it.
QString unterOrdner(const QString& pfad, const QString& ordner) {
    // An empty folder would become "/" below and match paths all over the file system.
    if (ordner.isEmpty())
        return {};
    // The closing separator keeps "/Album2/x.jpg" from counting as lying below "/Album".
    const QString mitTrenner =
        ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
    if (!pfad.startsWith(mitTrenner) || pfad.size() == mitTrenner.size())
        return {};
    return QStringLiteral("+:\\") + windowsForm(pfad.mid(mitTrenner.size()));
}

} // namespace

QString gespeicherterName(const QString& eintrag, const QString& appPath) {
    if (eintrag.startsWith(QLatin1String("+:")))
        return eintrag;
    // Entries carry backslashes, so the folder is converted before comparing: with "/foto/album",
    // the entry "\foto\album\2004\a.jpg" becomes "+:\2004\a.jpg".
    const QString ordner = windowsForm(appPath);
    const QString mitTrenner =
        ordner.endsWith(QLatin1Char('\\')) ? ordner : ordner + QLatin1Char('\\');
    if (!ordner.isEmpty() && eintrag.startsWith(mitTrenner) && eintrag.size() > mitTrenner.size())
        return QStringLiteral("+:\\") + eintrag.mid(mitTrenner.size());
    return eintrag;
}

QString eintragAusPfad(const QString& nativerPfad, const QString& appPath) {
    // Cleaning resolves "." and ".." in the text alone; symbolic links stay as they are.
    const QString pfad = QDir::cleanPath(QFileInfo(nativerPfad).absoluteFilePath());
    QString gespeichert = unterOrdner(pfad, QDir::cleanPath(appPath));
    if (gespeichert.isEmpty()) {
        // A file manager may name the album by another way to it (a
        // symbolic link on the way): the real folders decide then.
        const QFileInfo datei(pfad);
        // Just the folder is resolved, not the file: a link lying in the album keeps its own name
        // and place. The result is empty for a folder that does not exist, and the path then stays
        // an outside one.
        const QString ordner = datei.dir().canonicalPath();
        const QString album = QFileInfo(appPath).canonicalFilePath();
        if (!ordner.isEmpty() && !album.isEmpty())
            gespeichert = unterOrdner(ordner + QLatin1Char('/') + datei.fileName(), album);
    }
    return gespeichert.isEmpty() ? windowsForm(pfad) : gespeichert;
}

QString dateinameKurz(const QString& eintrag) {
    // Without a backslash lastIndexOf gives -1, so the cut starts at 0 and the whole entry is
    // returned.
    return eintrag.mid(eintrag.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString swfWert(Farbcode code) {
    switch (code) {
    case Farbcode::Keiner:
        return {};
    case Farbcode::F:
        return settings::text(1437);
    case Farbcode::SW:
        return settings::text(1438);
    case Farbcode::FV:
        return settings::text(1439);
    case Farbcode::SV:
        return settings::text(1440);
    }
    return {};
}

Paarprüfung paarePrüfen(const QList<std::pair<QString, QString>>& paare) {
    // All rows are searched for a missing value before any is searched for a missing column. With
    // just a value in row 1 and just a column in row 2, the result is WertFehlt for row 2. Rows
    // with both parts empty pass.
    for (int i = 0; i < paare.size(); ++i)
        if (!paare[i].first.isEmpty() && paare[i].second.isEmpty())
            return {Paarfehler::WertFehlt, i + 1};
    for (int i = 0; i < paare.size(); ++i)
        if (!paare[i].second.isEmpty() && paare[i].first.isEmpty())
            return {Paarfehler::FeldnameFehlt, i + 1};
    return {};
}

QString paarfehlerText(Paarfehler fehler) {
    switch (fehler) {
    case Paarfehler::KeinFehler:
        return {};
    case Paarfehler::WertFehlt:
        return QStringLiteral(
            "Wenn Sie einen Feldnamen auswählen, müssen Sie auch einen Feldwert eingeben");
    case Paarfehler::FeldnameFehlt:
        return QStringLiteral(
            "Wenn Sie einen Feldwert eingeben, müssen Sie auch einen Feldnamen auswählen");
    }
    return {};
}

} // namespace maintenance::generierung
