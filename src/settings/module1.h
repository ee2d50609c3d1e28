#pragma once

#include <QString>

#include <functional>

namespace settings {

enum class Program { Vadud, Pruvex, Vadidiz, Umtaxo, Sonavox };

// The settings module: reads and writes vadud.ini in the program folder and
// keeps the language offset of the run. One instance per program
// (module1()); tests make their own.
class Module1 {
public:
    static constexpr int BufferSize = 300;

    explicit Module1(Program program = Program::Vadud) : program(program) {}

    Program program;

    // Results the rest of the program reads.
    QString AppPath;                  // program folder, no trailing separator
    int Sprache = 0;                  // language offset: 0 German, 3000 English
    QString PublicLanguage;           // [Global] Language as read
    QString PublicExportTargetFolder; // [FolderNames] ExportTargetFolder as read (Vadud)

    // Module state.
    QString IniDatei; // settings file path, built by ReadVadudIniFile
    QString Puffer;   // read buffer
    qint16 Zeichen = 0;
    QString Zeile;
    qint16 StartPos = 1;

    void ReadVadudIniFile();
    void GlL();
    void ReadExportTargetFolder();
    void WriteGlL(const QString& NeuerInhalt);
    void WriteExportTargetFolder(const QString& value);

    void KeywordFehler(qint16& zeichen, const QString& keyword, const QString& absch,
                       const QString& iniDatei);
    // False when no comma follows StartPos: the comma message was shown and
    // the program ended; the caller returns at once.
    bool GetParameter(QString& Parameter, qint16& startPos, const QString& zeile,
                      const QString& iniDatei);

    // Sprache from the language read, by the program's own rule. Vadud asks
    // the album (spracheAusDatenbank) when the file held a number. Every
    // program settles its language here once at start, so Qt's own texts and
    // the date form follow it here too (useProgramLanguage).
    void settleLanguage(const std::function<void()>& spracheAusDatenbank = {});

private:
    // Reads one key into Zeile and returns its first comma field; false when
    // the program ended on a comma error.
    bool readField(const QString& section, const QString& key, QString& field);
    void writeEntry(const QString& section, const QString& key, const QString& value);
};

// Whether text counts as a number for the language value, and its value.
bool languageNumber(const QString& text, double& value);

// Qt's own texts (the Yes, No and Cancel of every box) and the form of dates
// follow the language offset sprache.
void useProgramLanguage(int sprache);

// The run state of this program.
Module1& module1();

// Catalogue text N in the program's language: row Sprache + N.
QString text(int n);

} // namespace settings
