/*
 * Prepares module1() in a fixed order: the program and AppPath first, since ReadVadudIniFile uses
 * both, then the language rule, which needs the value read.
 */
#include "startup.h"

#include "dialogs/program.h"

#include <QCoreApplication>

namespace settings {

Module1& startProgram(Program program, const char* argv0) {
    Module1& m = module1();
    m.program = program;
    m.AppPath = platform::programFolder(QString::fromLocal8Bit(argv0),
                                        QCoreApplication::applicationFilePath());
    m.ReadVadudIniFile();
    m.settleLanguage();
    return m;
}

} // namespace settings
