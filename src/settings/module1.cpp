/*
 * Reads the language and the export folder from vadud.ini, turns the language into the row offset
 * that text() adds, and writes single entries back. A read passes through shared members:
 * readField fills Puffer and Zeichen, KeywordFehler makes Zeile from them and resets StartPos, and
 * GetParameter cuts the field out. ReadVadudIniFile has to come before settleLanguage, which
 * decides from PublicLanguage, and before the writes, which need IniDatei.
 */
#include "module1.h"

#include "catalogue/textkatalog.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "files/ownfile.h"
#include "profile/profile.h"
#include "region/region.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace settings {

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

bool languageNumber(const QString& text, double& value) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

void Module1::ReadVadudIniFile() {
    // The path is set before the file is looked for, so a later write can create a missing file
    // under it.
    IniDatei = QDir(AppPath).filePath(QStringLiteral("vadud.ini"));
    const QFileInfo file(IniDatei);
    if (!file.exists() || !file.isFile())
        return;
    if (program == Program::Vadud)
        ReadExportTargetFolder();
    GlL();
}

bool Module1::readField(const QString& section, const QString& key, QString& field) {
    // Without an entry the default is an empty text, which ends as an empty field and not as an
    // error.
    Zeichen = qint16(
        platform::getPrivateProfileString(section, key, QString(), Puffer, BufferSize, IniDatei));
    KeywordFehler(Zeichen, key, section, IniDatei);
    return GetParameter(field, StartPos, Zeile, IniDatei);
}

void Module1::GlL() {
    QString value;
    if (!readField(QStringLiteral("Global"), QStringLiteral("Language"), value))
        return;
    double number = 0;
    if (!languageNumber(value, number))
        return; // neither Sprache nor PublicLanguage changes
    // Compared as numbers, so "1.0" selects English as "1" does. Another number, such as 2, leaves
    // Sprache alone but is still noted in PublicLanguage.
    if (number == 0)
        Sprache = 0;
    if (number == 1)
        Sprache = Textkatalog::EnglishOffset;
    PublicLanguage = value;
}

void Module1::ReadExportTargetFolder() {
    // A local variable takes the field, so the former folder stays when the read fails.
    QString value;
    if (readField(QStringLiteral("FolderNames"), QStringLiteral("ExportTargetFolder"), value))
        PublicExportTargetFolder = value;
}

void Module1::KeywordFehler(qint16& zeichen, const QString&, const QString&, const QString&) {
    // The comma added here gives GetParameter its end mark even for an empty value: "1" becomes
    // "1," and yields "1". The count is held at 0 or above because left() with a negative number
    // would take the whole buffer.
    Zeile = Puffer.left(qMax<qint16>(zeichen, 0)) + QLatin1Char(',');
    StartPos = 1;
}

bool Module1::GetParameter(QString& Parameter, qint16& startPos, const QString& zeile,
                           const QString& iniDatei) {
    // startPos counts from 1 and indexOf from 0, hence the shift by one.
    const qsizetype comma = zeile.indexOf(QLatin1Char(','), qMax<qint16>(startPos, 1) - 1);
    if (comma < 0) {
        platform::msgBox(text(2197) + iniDatei + CrLf + text(2198) + zeile + CrLf,
                         platform::Buttons::Ok, platform::Icon::Critical);
        platform::End();
        return false;
    }
    const QString field = zeile.mid(startPos - 1, comma - (startPos - 1));
    // Only blanks at both ends go; tabs and inner blanks stay.
    qsizetype first = 0;
    qsizetype last = field.size();
    while (first < last && field[first] == QLatin1Char(' '))
        ++first;
    while (last > first && field[last - 1] == QLatin1Char(' '))
        --last;
    Parameter = field.mid(first, last - first);
    // One step turns the index into a position counted from 1, the other passes the comma: in "1,"
    // the comma has index 1 and startPos becomes 3.
    startPos = qint16(comma + 2);
    return true;
}

void Module1::writeEntry(const QString& section, const QString& key, const QString& value) {
    // The file holds one line per entry: a value that would not read back as
    // it is is not written, and the user learns why.
    if (!platform::profileValueStorable(value)) {
        platform::msgBox(text(2037) + IniDatei + CrLf + value, platform::Buttons::Ok,
                         platform::Icon::Exclamation);
        return;
    }
    // Never written through a link planted under its name, nor into a FIFO
    // or folder; a missing file is made by the write.
    if (!platform::files::absentOrRegularFile(IniDatei)) {
        platform::msgBox(IniDatei + QLatin1Char(' ') + text(2474), platform::Buttons::Ok,
                         platform::Icon::Exclamation);
        return;
    }
    Zeichen = qint16(platform::writePrivateProfileString(section, key, value, IniDatei));
}

// Changes the file only: Sprache and PublicLanguage keep their values, so the running program
// stays in its language.
void Module1::WriteGlL(const QString& NeuerInhalt) {
    writeEntry(QStringLiteral("Global"), QStringLiteral("Language"), NeuerInhalt);
}

void Module1::WriteExportTargetFolder(const QString& value) {
    writeEntry(QStringLiteral("FolderNames"), QStringLiteral("ExportTargetFolder"), value);
}

void Module1::settleLanguage(const std::function<void()>& spracheAusDatenbank) {
    const int english = Textkatalog::EnglishOffset;
    switch (program) {
    case Program::Vadud:
        // With a value in the file but no callback, as startProgram calls it, the offset GlL chose
        // stays.
        if (PublicLanguage.isEmpty())
            Sprache = 0;
        else if (spracheAusDatenbank)
            spracheAusDatenbank();
        break;
    case Program::Pruvex:
    case Program::Umtaxo: {
        // Pruvex compares without case, Umtaxo exactly; the value is a number
        // either way, so both come to the same.
        const auto cs = program == Program::Pruvex ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // This compares text, not numbers: "1.0" matches neither branch and keeps the offset GlL
        // has already set.
        if (PublicLanguage.isEmpty() || PublicLanguage.compare(QLatin1String("0"), cs) == 0)
            Sprache = 0;
        else if (PublicLanguage.compare(QLatin1String("1"), cs) == 0)
            Sprache = english;
        break;
    }
    case Program::Vadidiz:
    case Program::Sonavox:
        if (PublicLanguage.isEmpty())
            Sprache = 0;
        break;
    }
    useProgramLanguage(Sprache);
}

void useProgramLanguage(int sprache) {
    platform::useLanguage(sprache == Textkatalog::EnglishOffset ? QLocale::English
                                                                : QLocale::German);
}

// Built at the first call with the default program, Vadud, until startProgram enters the real one.
Module1& module1() {
    static Module1 instance;
    return instance;
}

// For example, text(2411) reads row 2411 in German and row 5411 in English.
QString text(int n) {
    return Textkatalog::row(module1().Sprache + n);
}

} // namespace settings
