/*
 * Starts the maintenance form, filling in the shared settings here instead of through
 * startProgram. The program and its folder are settled before the form is built and loaded, and
 * the load decides whether a window appears.
 */
#include "common/smoketest.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "maintenance/form1.h"
#include "settings/module1.h"
#include "window/windowing.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::keepWindowsOnScreen();
    platform::setApplicationTitle(QStringLiteral("Pruvex"));
    const bool smoke = apps::smokeTestRequested();
    if (smoke)
        apps::installSmokeDialogs();

    settings::Module1& m = settings::module1();
    m.program = settings::Program::Pruvex;
    m.AppPath = platform::programFolder(QString::fromLocal8Bit(argv[0]),
                                        QCoreApplication::applicationFilePath());

    maintenance::Form1 window;
    // A refused load ends the program with 0, before the event loop and before a smoke report is
    // queued.
    if (!window.Form_Load())
        return 0;
    window.show();
    if (smoke)
        QTimer::singleShot(0, &app, [&] { apps::reportAndEnd(window.windowTitle(), m.Sprache); });
    return app.exec();
}
