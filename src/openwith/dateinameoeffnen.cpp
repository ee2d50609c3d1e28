/*
 * Decides whether the desktop may open a file, opens it, and words the message for a failure.
 * prüfeÖffnen follows links to the real file, then tests for a missing file, a program and an
 * unknown type in that order; the first hit is the answer. The opener checks nothing itself, so
 * prüfeÖffnen has to be asked before oeffnen. The message functions only join texts from settings
 * with the path and do not look at the file.
 */
#include "dateinameoeffnen.h"

#include "settings/module1.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QUrl>

namespace openwith {
namespace {

// Extensions of programs, scripts and launchers on either system.
const QSet<QString>& programmEndungen() {
    // Lower case and without the dot, because the lookups pass suffix().toLower(); an entry
    // written otherwise would never match.
    static const QSet<QString> endungen = {
        QStringLiteral("exe"),     QStringLiteral("com"),  QStringLiteral("bat"),
        QStringLiteral("cmd"),     QStringLiteral("msi"),  QStringLiteral("scr"),
        QStringLiteral("pif"),     QStringLiteral("vbs"),  QStringLiteral("vbe"),
        QStringLiteral("wsf"),     QStringLiteral("ps1"),  QStringLiteral("lnk"),
        QStringLiteral("sh"),      QStringLiteral("bash"), QStringLiteral("zsh"),
        QStringLiteral("csh"),     QStringLiteral("ksh"),  QStringLiteral("fish"),
        QStringLiteral("py"),      QStringLiteral("pyw"),  QStringLiteral("pl"),
        QStringLiteral("rb"),      QStringLiteral("php"),  QStringLiteral("jar"),
        QStringLiteral("run"),     QStringLiteral("bin"),  QStringLiteral("appimage"),
        QStringLiteral("desktop"), QStringLiteral("so"),   QStringLiteral("out")};
    return endungen;
}

// Types of programs and scripts, by content or name.
const char* const kProgrammTypen[] = {"application/x-executable",
                                      "application/x-sharedlib",
                                      "application/x-pie-executable",
                                      "application/x-shellscript",
                                      "application/x-desktop",
                                      "application/x-ms-dos-executable",
                                      "application/x-msdownload",
                                      "application/x-msi",
                                      "application/vnd.microsoft.portable-executable",
                                      "application/x-perl",
                                      "text/x-python",
                                      "text/x-python3",
                                      "application/x-ruby",
                                      "application/x-php",
                                      "application/x-java-archive",
                                      "application/x-executable-script"};

bool istProgrammTyp(const QMimeType& typ) {
    // inherits() is true for the type itself and for types derived from it, so a script type based
    // on a listed one is caught too.
    for (const char* name : kProgrammTypen) {
        if (typ.inherits(QLatin1String(name)))
            return true;
    }
    return false;
}

// Starts like a script or a binary program.
bool beginntWieProgramm(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    // Four bytes hold the longest signature tested; a shorter file just yields fewer bytes and
    // fails the longer comparisons.
    const QByteArray anfang = datei.read(4);
    // The ELF literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the E would become part of the number.
    return anfang.startsWith("#!") ||
           anfang.startsWith("\x7f"
                             "ELF") ||
           anfang.startsWith("MZ");
}

bool istMedium(const QMimeType& typ) {
    const QString name = typ.name();
    return name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("video/")) ||
           name.startsWith(QLatin1String("audio/"));
}

class DesktopÖffner final : public DateiÖffner {
public:
    bool oeffnen(const QString& pfad) override {
        // fromLocalFile keeps characters such as # and % as part of the file name; parsed as a
        // URL, they would have a meaning of their own.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
    }
};

} // namespace

Öffenbarkeit prüfeÖffnen(const QString& pfad) {
    const QFileInfo info(pfad);
    // exists() follows links, so a link whose target is gone counts as missing as well.
    if (!info.exists())
        return Öffenbarkeit::Fehlt;
    const QFileInfo ziel(info.canonicalFilePath());
    if (!ziel.isFile())
        return Öffenbarkeit::Fehlt;
    const QMimeDatabase mime;
    // By name alone, without reading the file; the content is looked at separately below.
    const QMimeType nachEndung = mime.mimeTypeForFile(ziel, QMimeDatabase::MatchExtension);
    // Both names count: a link "bild.jpg" to "start.sh" has the harmless suffix "jpg", but its
    // target's "sh" makes it a program. The file is opened last, after the cheaper tests by name.
    if (programmEndungen().contains(info.suffix().toLower()) ||
        programmEndungen().contains(ziel.suffix().toLower()) || istProgrammTyp(nachEndung) ||
        istProgrammTyp(mime.mimeTypeForFile(ziel)) || beginntWieProgramm(ziel.filePath()))
        return Öffenbarkeit::Programm;
    // A file with a permission to run is a program, unless it is a picture,
    // a video or a sound by name: files copied from Windows drives often
    // carry that permission on everything.
    const bool ausführbar = ziel.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                  QFileDevice::ExeOther | QFileDevice::ExeUser);
    if (ziel.isFile() && ausführbar && !istMedium(nachEndung))
        return Öffenbarkeit::Programm;
    // Comes after the program tests, so that a script without a known extension is reported as a
    // program and not as an unknown type.
    if (nachEndung.isDefault())
        return Öffenbarkeit::UnbekannterTyp;
    return Öffenbarkeit::Öffnen;
}

DateiÖffner& desktopÖffner() {
    // Built on the first call and kept until the program ends; callers get a reference and must
    // not delete it.
    static DesktopÖffner öffner;
    return öffner;
}

QString öffnenFehlerMeldung(const QString& pfad) {
    return öffnenFehlerMeldung(pfad, settings::text(2208));
}

QString öffnenFehlerMeldung(const QString& pfad, const QString& ursache) {
    const QString crlf = QStringLiteral("\r\n");
    // right(3) takes characters, not the suffix: "bild.jpg" gives "jpg", "bild.jpeg" gives "peg",
    // and a shorter path is used whole.
    return settings::text(1375) + crlf + pfad + crlf + settings::text(1376) + crlf + crlf +
           ursache + crlf + crlf + settings::text(1378) + crlf + settings::text(1379) +
           pfad.right(3) + settings::text(1380) + crlf + settings::text(2012) + crlf +
           settings::text(2013);
}

} // namespace openwith
